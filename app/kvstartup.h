#pragma once
// The steps of start-up that come before any window: reading the command line, fixing the default
// locale and the application font, installing the program's translations, and the run of the first
// or a later process.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include <QTranslator>

struct KvCommandLine {
    QString locale; // given with --locale or -lc; empty means the system locale
    QStringList files; // every other argument, one leading and one trailing quote removed
};

// Reads the arguments after the first (the program itself).
KvCommandLine kvParseArguments(const QStringList& arguments);

// The default locale from the option (or the system locale's name) and the application font: an "en_"
// locale given on the command line takes the platform's English interface family; 9 points always.
void kvApplyLocaleAndFont(const QString& localeOption);

// Loads "qt_", "app_" and "OrvalumeScd_" + the default locale's name and installs each that loads, in
// that order. The translators stay installed while the returned objects live.
std::vector<std::unique_ptr<QTranslator>> kvInstallTranslators();

// The whole program: what main() runs. Returns the exit code.
int kvRunApplication(int argc, char* argv[]);
