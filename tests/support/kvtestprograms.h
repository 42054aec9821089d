#pragma once
// Trigger programs for the slots that tests and screenshot programs make.

#include "kvexecutableinfo.h"

#include <QList>
#include <QStringList>

// One user-defined program for each name, in order.
QList<KvExecutableInfo> kvUserDefinedPrograms(const QStringList& names);
