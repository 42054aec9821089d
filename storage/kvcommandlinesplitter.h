#pragma once
// Splits a command line into arguments by the rules of the Windows shell function CommandLineToArgvW,
// in portable code: the stand-in for that function on other systems, and testable everywhere.

#include <QStringList>

namespace KvCommandLineSplitter {

// The first token is a program name (no backslash or quote processing); later arguments follow the
// system function's backslash and quote rules, including its handling of doubled quotes inside quotes.
// The empty text gives the empty list.
QStringList split(const QString& commandLine);

} // namespace KvCommandLineSplitter
