#pragma once
// What the single-instance channel needs of the system: a key that tells users apart, so that every
// user of a machine has a first process of their own.

#include <QString>

namespace KvSingleInstancePlatform {
// A short text made of letters, digits, "-" and "_" only; the same for every process of one user.
QString userKey();
} // namespace KvSingleInstancePlatform
