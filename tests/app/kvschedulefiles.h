#pragma once
// Schedule files of the tests' own, written and read apart from the window under test: a file written by a
// manager of its own, and the bytes and rows a file holds, the rows read through a connection of their own.

#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace KvScheduleFiles {
// The bytes of a file; empty when it cannot be read.
inline QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "id|url" of every row of a schedule file, sorted; read through a connection of its own.
inline QStringList rowsOf(const QString& path)
{
    QStringList rows;
    const QString name = QStringLiteral("rows-of-") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(db);
        if (!db.open() || !query.exec(QStringLiteral("SELECT id, url FROM schedule_tbl")))
            rows << QStringLiteral("error: ") + query.lastError().text();
        while (query.next())
            rows << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    rows.sort();
    return rows;
}

// The urls of the rows of a schedule file, sorted.
inline QStringList urlsOf(const QString& path)
{
    QStringList urls;
    for (const QString& row : rowsOf(path))
        urls << row.section(QLatin1Char('|'), 1);
    urls.sort();
    return urls;
}

// A schedule file at `path` whose only row is a whole-day slot of `date` showing `url`.
inline bool writeWholeDaySchedule(const QString& path, QDate date, const QString& url)
{
    KvCalendarManager writer(nullptr, path);
    writer.createDateInfoContainers();
    QString error;
    if (!writer.getCalendarModel()->verifyScheduleFile(&error)
        || !writer.getCalendarModel()->resetDateRange(true))
        return false;
    KvDateInfo* day = writer.getDateInfoContainer(KvDefs::DIT_Date)->dateInfo(date);
    return day && day->createDefaultTimeInfo(url) && writer.getCalendarModel()->saveAll();
}
} // namespace KvScheduleFiles
