// A schedule file whose load takes the window a while: slots on every day the window loads (today a year
// back and a year ahead), written by the test in one transaction. A few megabytes at most, made in the
// test's own folder.
#pragma once

#include "kvdatainfo.h"
#include "kvdefs.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

inline bool kvWriteLargeSchedule(const QString& path, int slotsPerDay, QString* error)
{
    const QString connection = QStringLiteral("large-schedule-") + path;
    bool written = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        written = KvDataInfo::verifyScheduleFile(db, error) && db.transaction();
        QSqlQuery query(db);
        written = written
            && query.prepare(QStringLiteral(
                "INSERT INTO schedule_tbl (version, updatetime, user, date, date_type, name, start_time, "
                "end_time, type, url, extra) VALUES ('3.0.0.0', '2026-01-01 00:00:00', 'unknown', :date, "
                ":date_type, :name, :start, :end, :type, :url, '')"));
        const QDate today = QDate::currentDate();
        const double length = 1440.0 / slotsPerDay;
        for (QDate day = today.addYears(-1).addDays(-7); written && day <= today.addYears(1).addDays(7);
             day = day.addDays(1)) {
            for (int slot = 0; written && slot < slotsPerDay; ++slot) {
                query.bindValue(QStringLiteral(":date"), day.toString(Qt::ISODate));
                query.bindValue(QStringLiteral(":date_type"), int(KvDefs::DIT_Date));
                query.bindValue(QStringLiteral(":name"), QStringLiteral("slot %1").arg(slot));
                query.bindValue(QStringLiteral(":start"), slot * length);
                query.bindValue(QStringLiteral(":end"), slot * length + length * 0.8);
                query.bindValue(QStringLiteral(":type"), int(KvDefs::TIT_Url));
                query.bindValue(QStringLiteral(":url"), QStringLiteral("/shows/folder%1").arg(slot));
                written = query.exec();
            }
        }
        if (!written && error && error->isEmpty())
            *error = query.lastError().text();
        written = written && db.commit();
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return written;
}
