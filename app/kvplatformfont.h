#pragma once
// The interface font family that an English locale given on the command line selects: the system's
// own interface font where the program was designed for it, an installed look-alike elsewhere.

#include <QString>

namespace KvPlatformFont {
QString englishInterfaceFamily();
}
