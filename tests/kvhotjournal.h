#pragma once
// Test support: leaves an SQLite file the way a writer killed mid-transaction does, with a hot rollback
// journal beside it and changed pages already in the file. The test program runs itself as the writer:
// call kvHotJournalChildMain() first thing in main(), then kvMakeHotJournal() from a test.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QThread>
#include <cstdio>

namespace KvHotJournal {
inline const char PathVariable[] = "KV_HOT_JOURNAL_PATH";
inline const char StatementVariable[] = "KV_HOT_JOURNAL_SQL";
inline const char Ready[] = "writing";
} // namespace KvHotJournal

// In the writer process (the environment names the file and the change): opens a transaction, runs the
// change, adds enough data that SQLite must spill changed pages into the file before the commit, says
// so on stdout and waits to be killed. Returns -1 in any other process.
inline int kvHotJournalChildMain()
{
    const QString path = qEnvironmentVariable(KvHotJournal::PathVariable);
    if (path.isEmpty())
        return -1;
    const QString statement = qEnvironmentVariable(KvHotJournal::StatementVariable);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
    db.setDatabaseName(path);
    if (!db.open())
        return 2;
    QSqlQuery query(db);
    const auto run = [&query](const QString& sql) {
        if (query.exec(sql))
            return true;
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(query.lastError().text()));
        return false;
    };
    if (!run(QStringLiteral("PRAGMA journal_mode = DELETE")) || !run(QStringLiteral("PRAGMA cache_size = 10"))
        || !run(QStringLiteral("BEGIN IMMEDIATE")) || (!statement.isEmpty() && !run(statement))
        || !run(QStringLiteral("CREATE TABLE kv_spill (data BLOB)"))
        || !run(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO kv_spill SELECT randomblob(1000) FROM n")))
        return 3;
    std::printf("%s\n", KvHotJournal::Ready);
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

// Runs the writer on path with statement inside its transaction and kills it there. True when the file
// was left with a journal and with pages of the unfinished transaction in it.
inline bool kvMakeHotJournal(const QString& path, const QString& statement, QString* why)
{
    QFile original(path);
    if (!original.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    const QByteArray before = original.readAll();
    original.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(KvHotJournal::PathVariable), path);
    env.insert(QString::fromLatin1(KvHotJournal::StatementVariable), statement);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForStarted()) {
        *why = QStringLiteral("the writer did not start");
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    QByteArray said;
    while (!said.contains(KvHotJournal::Ready) && child.state() == QProcess::Running
        && waited.elapsed() < 60000) {
        child.waitForReadyRead(100);
        said += child.readAllStandardOutput();
    }
    const bool ready = said.contains(KvHotJournal::Ready);
    child.kill();
    child.waitForFinished();
    if (!ready) {
        *why = QStringLiteral("the writer failed: %1")
                   .arg(QString::fromLocal8Bit(child.readAllStandardError()));
        return false;
    }
    const QFileInfo journal(path + QStringLiteral("-journal"));
    if (!journal.exists() || journal.size() == 0) {
        *why = QStringLiteral("no journal was left");
        return false;
    }
    QFile changed(path);
    if (!changed.open(QIODevice::ReadOnly) || changed.readAll() == before) {
        *why = QStringLiteral("the file holds nothing of the unfinished transaction");
        return false;
    }
    return true;
}

// Copies the file and its journal to copyPath (a file with a hot journal, as the writer left it).
inline bool kvCopyWithJournal(const QString& path, const QString& copyPath)
{
    return QFile::copy(path, copyPath)
        && QFile::copy(path + QStringLiteral("-journal"), copyPath + QStringLiteral("-journal"));
}
