#pragma once
// Shared pieces of the holiday import tests: running an importer to its end while recording its
// signals, and reading back what a holiday file holds through a connection of the test's own.

#include <QByteArray>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>

namespace KvHoliday {
class AbstractImportHolidays;
}

namespace KvHolidayTest {

struct ImportRun {
    QStringList signalNames; // "started", "aborted", "errorOccurred", "completed", "finished" in order
    QStringList errors;
    qsizetype completedCount = -1;
    bool finished = false;
};

// Connects to the importer's five signals (direct), calls start() in the current thread and runs the
// event loop until finished (or `timeoutMs`).
ImportRun runImport(KvHoliday::AbstractImportHolidays* importer, int timeoutMs = 10000);
// Records the signals of an importer that is started elsewhere (a worker thread); the recording is
// filled through queued calls on the current thread.
void recordSignals(KvHoliday::AbstractImportHolidays* importer, ImportRun* run);

// The path and the content of a file of the holiday test data.
QString fixture(const char* name);
QByteArray fixtureBytes(const char* name);

// Sets the importer up to read `path` into the territory's table of the language.
void configureFileImport(KvHoliday::AbstractImportHolidays* importer, const QString& path,
    QLocale::Territory territory, QLocale::Language language, bool overwrite = false);

// date -> title of the language's holidays table in the territory's holiday file.
QMap<QString, QString> readHolidays(QLocale::Territory territory, QLocale::Language language);
// One column of the table's rows, by date.
QMap<QString, QString> readColumn(
    QLocale::Territory territory, QLocale::Language language, const QString& column);
// The language codes registered in the territory's holiday file, in row order.
QStringList registeredLanguages(QLocale::Territory territory);
// Runs one statement on the territory's holiday file; false on failure.
bool execute(QLocale::Territory territory, const QString& statement);
// The SQLite file change counter (bumped once per write transaction).
quint32 fileChangeCounter(const QString& databasePath);
// Names of the download files left in the temporary folder.
QStringList temporaryDownloadFiles();

} // namespace KvHolidayTest
