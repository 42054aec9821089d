#pragma once
// Test helpers for holiday files: a fresh data folder per test, holiday files made through the
// database object, and a raw connection of the test's own to look at (or tamper with) a file.

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <atomic>

#include "kvholidayconfig.h"
#include "kvholidaydatabase.h"

namespace HolidayTest {

// A raw SQLite connection of its own to one file, removed again when the object goes.
class RawFile {
public:
    explicit RawFile(const QString& path)
    {
        static std::atomic<int> counter { 0 };
        m_name = QStringLiteral("test_raw_%1").arg(++counter);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        m_open = db.open();
    }
    ~RawFile()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    bool isOpen() const { return m_open; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    // Runs statements one by one; false (with a warning) at the first failure.
    bool exec(const QStringList& statements)
    {
        for (const QString& statement : statements) {
            QSqlQuery query(db());
            if (!query.exec(statement)) {
                qWarning() << "statement failed:" << statement << query.lastError().text();
                return false;
            }
        }
        return true;
    }
    bool exec(const QString& statement) { return exec(QStringList { statement }); }

    // Every row of a query, each row's fields joined with "|" (NULL shows as "<null>").
    QStringList rows(const QString& statement)
    {
        QStringList result;
        QSqlQuery query(db());
        if (!query.exec(statement)) {
            qWarning() << "query failed:" << statement << query.lastError().text();
            return { QStringLiteral("<query failed>") };
        }
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields << (query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }
    QStringList tables()
    {
        return rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    }
    QStringList indexes()
    {
        return rows(QStringLiteral(
            "SELECT name || ':' || tbl_name FROM sqlite_master WHERE type='index' AND name NOT "
            "LIKE 'sqlite_autoindex%' ORDER BY name"));
    }

private:
    QString m_name;
    bool m_open = false;
};

// A fresh data folder for one test; the holiday files lie in its "holidays" folder.
class DataFolder {
public:
    DataFolder() { KvHoliday::Config::setDirPath(m_dir.path()); }
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString holidaysPath() const { return m_dir.path() + QStringLiteral("/holidays"); }
    QString file(const QString& territoryCode) const
    {
        return holidaysPath() + QStringLiteral("/holidays_%1.db").arg(territoryCode);
    }
    QStringList holidayFolderEntries() const
    {
        return QDir(holidaysPath())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

private:
    QTemporaryDir m_dir;
};

// Makes (or completes) a territory's file with its languages, the first one as the default.
inline bool makeHolidayFile(QLocale::Territory territory, const QList<QLocale::Language>& languages)
{
    KvHoliday::Database db;
    db.setLanguage(languages.value(0, QLocale::English));
    db.setTerritory(territory);
    if (!db.verify()) {
        qWarning() << "verify failed:" << db.errorString();
        return false;
    }
    for (qsizetype i = 1; i < languages.size(); ++i) {
        if (!db.addLanguage(languages.at(i), false)) {
            qWarning() << "addLanguage failed:" << db.errorString();
            return false;
        }
    }
    return true;
}

// Rows as "date|title|sub_title|note", ordered by date.
inline QStringList holidayRows(RawFile& file, const QString& table)
{
    return file.rows(
        QStringLiteral("SELECT date, title, sub_title, note FROM \"%1\" ORDER BY date").arg(table));
}

} // namespace HolidayTest
