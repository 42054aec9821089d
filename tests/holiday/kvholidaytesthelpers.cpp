/*
 * Drives an importer through one run and then inspects the SQLite file it wrote. runImport() hooks
 * up recordSignals() before it starts the importer, so that no early signal is lost. The readers
 * and execute() go through withConnection(), which opens a connection under one fixed name and
 * removes it before returning, so these calls must not be nested or run in parallel. A file that
 * cannot be opened and a query that fails give an empty result or false, not an error.
 */
#include "kvholidaytesthelpers.h"
#include "kvholidayabstractimportholidays.h"
#include "kvholidaydatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtEndian>
#include <utility>

namespace KvHolidayTest {

namespace {

    // The result type is taken from the function and value-initialised, so a failed open returns
    // an empty map, an empty list or false. The function must return plain data, not a query or a
    // connection, as the connection is gone afterwards.
    template <typename Function> auto withConnection(QLocale::Territory territory, Function function)
    {
        const QString name = QStringLiteral("holiday_test_reader");
        decltype(function(std::declval<QSqlDatabase&>())) result {};
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(KvHoliday::Database::filePath(territory));
            if (db.open())
                result = function(db);
            db.close();
        }
        // Must come after the inner scope has destroyed `db`; Qt warns about a connection still in
        // use if a handle to it is alive.
        QSqlDatabase::removeDatabase(name);
        return result;
    }

} // namespace

QString fixture(const char* name)
{
    return QStringLiteral(KV_TEST_DATA "/holiday/") + QLatin1String(name);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray fixtureBytes(const char* name)
{
    QFile file(fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void configureFileImport(KvHoliday::AbstractImportHolidays* importer, const QString& path,
    QLocale::Territory territory, QLocale::Language language, bool overwrite)
{
    importer->setTerritory(territory);
    importer->setLanguage(language);
    importer->setFromFile(true);
    importer->setFilePath(path);
    importer->setOverwrite(overwrite);
}

// The handlers keep the raw pointer, so `run` has to stay alive for as long as the importer can
// emit.
void recordSignals(KvHoliday::AbstractImportHolidays* importer, ImportRun* run)
{
    using KvHoliday::AbstractImportHolidays;
    // Handlers run on the test's thread, also for an importer on a worker thread.
    QObject* context = QCoreApplication::instance();
    QObject::connect(importer, &AbstractImportHolidays::started, context,
        [run]() { run->signalNames << QStringLiteral("started"); });
    QObject::connect(importer, &AbstractImportHolidays::aborted, context,
        [run]() { run->signalNames << QStringLiteral("aborted"); });
    QObject::connect(
        importer, &AbstractImportHolidays::errorOccurred, context, [run](const QString& message) {
            run->signalNames << QStringLiteral("errorOccurred");
            run->errors << message;
        });
    QObject::connect(importer, &AbstractImportHolidays::completed, context, [run](qsizetype count) {
        run->signalNames << QStringLiteral("completed");
        run->completedCount = count;
    });
    QObject::connect(importer, &AbstractImportHolidays::finished, context, [run]() {
        run->signalNames << QStringLiteral("finished");
        run->finished = true;
    });
}

ImportRun runImport(KvHoliday::AbstractImportHolidays* importer, int timeoutMs)
{
    ImportRun run;
    recordSignals(importer, &run);
    // Connected before start(), since the importer may finish inside that call.
    QSignalSpy finishedSpy(importer, &KvHoliday::AbstractImportHolidays::finished);
    importer->start();
    // wait() only notices a new emission; after an early finish it would sit out the whole
    // timeout. If the time runs out, `finished` stays false in the result.
    if (finishedSpy.isEmpty())
        finishedSpy.wait(timeoutMs);
    // Delivers handler calls that are still queued before the record is returned.
    QCoreApplication::processEvents();
    return run;
}

QMap<QString, QString> readColumn(
    QLocale::Territory territory, QLocale::Language language, const QString& column)
{
    KvHoliday::Database names;
    const QString table = names.holidaysTableName(language);
    return withConnection(territory, [&](QSqlDatabase& db) {
        QMap<QString, QString> rows;
        QSqlQuery query(db);
        // The column goes in unquoted, so it must be valid SQL as it stands. If a date occurs
        // twice, the later row replaces the earlier one in the map.
        if (query.exec(QStringLiteral("SELECT date, %1 FROM \"%2\"").arg(column, table))) {
            while (query.next())
                rows.insert(query.value(0).toString(), query.value(1).toString());
        }
        return rows;
    });
}

QMap<QString, QString> readHolidays(QLocale::Territory territory, QLocale::Language language)
{
    return readColumn(territory, language, QStringLiteral("title"));
}

QStringList registeredLanguages(QLocale::Territory territory)
{
    return withConnection(territory, [](QSqlDatabase& db) {
        QStringList codes;
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT language_code FROM tables_tbl ORDER BY id"))) {
            while (query.next())
                codes << query.value(0).toString();
        }
        return codes;
    });
}

bool execute(QLocale::Territory territory, const QString& statement)
{
    return withConnection(territory, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        return query.exec(statement);
    });
}

quint32 fileChangeCounter(const QString& databasePath)
{
    QFile file(databasePath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(100);
    // The counter is a big-endian 32-bit number at offset 24 of the SQLite header, so at least 24
    // + 4 = 28 bytes are needed. The bytes 00 00 01 02 read as 258. A missing or shorter file
    // gives 0.
    if (header.size() < 28)
        return 0;
    return qFromBigEndian<quint32>(header.constData() + 24);
}

QStringList temporaryDownloadFiles()
{
    return QDir::temp().entryList(
        { QStringLiteral("kvholiday_tmp_*") }, QDir::Files | QDir::System | QDir::Hidden);
}

} // namespace KvHolidayTest
