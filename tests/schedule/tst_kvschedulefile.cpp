// Loading and saving a whole schedule through the calendar model: round trips, ids, the trigger inside a URL
// slot, all-or-nothing saves (failures, a killed process) and loads whose statements fail.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdatainfo.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

namespace {

// One row of schedule_tbl as it stands in the file, read without the program's own loading code,
// so the tests see what a save really wrote. The columns version, updatetime and user are left
// out, so a save that merely renews them still compares equal.
struct StoredRow {
    qint64 id;
    QString date;
    int dateType;
    QString name;
    double start;
    double end;
    int type;
    QString url;
    // Kept as raw bytes, so even a different spelling of the same JSON counts as a change.
    QByteArray extra;
    bool operator==(const StoredRow& o) const
    {
        return id == o.id && date == o.date && dateType == o.dateType && name == o.name && start == o.start
            && end == o.end && type == o.type && url == o.url && extra == o.extra;
    }
};

// Reads the file through a connection of its own, apart from the one the saves use. The order by
// id lets two results be compared index by index. A file that can't be opened or read gives an
// empty list.
QList<StoredRow> storedRows(const QString& path)
{
    QList<StoredRow> rows;
    {
        // The database and the query live in this block because removeDatabase needs both gone;
        // otherwise Qt warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral(
                "SELECT id, date, date_type, name, start_time, end_time, type, url, extra FROM "
                "schedule_tbl ORDER BY id"));
            while (q.next())
                rows.append({ q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(),
                    q.value(3).toString(), q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toInt(),
                    q.value(7).toString(), q.value(8).toByteArray() });
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return rows;
}

// Stands for the file's exact content: equal hashes before and after a failed save show that not
// one byte changed. A file that can't be opened gives an empty array.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A window's data side: the manager with its four containers, loaded from the file.
std::unique_ptr<KvCalendarManager> openWindow(const QString& path, QString* error = nullptr)
{
    // The order is fixed: the containers first, then the check of the file, which creates missing
    // tables, and then the load that fills the containers from those tables.
    auto manager = std::make_unique<KvCalendarManager>(nullptr, path);
    manager->createDateInfoContainers();
    QString verifyError;
    manager->getCalendarModel()->verifyScheduleFile(&verifyError);
    const bool loaded = manager->getCalendarModel()->resetDateRange(true);
    // Reports the outcome of the load. An empty text means success, so a caller can test it with
    // isEmpty.
    if (error)
        *error = loaded ? QString() : manager->getCalendarModel()->errorString();
    return manager;
}

// The kind picks the container and the date picks the day inside it. A date outside the container
// can give null, which runChildSave skips.
KvDateInfo* dateInfoOf(KvCalendarManager& manager, KvDefs::DateInfoTypes type, QDate date)
{
    return manager.getDateInfoContainer(type)->dateInfo(date);
}

KvTimeInfo slot(
    double from, double to, KvDefs::TimeInfoTypes type, const QString& name, const QString& url = {})
{
    // The date is invalid and the kind is DIT_Date even for weekly or default slots. The day whose
    // model takes the slot decides where it is stored, as the reloads show.
    KvTimeInfo info(QDate(), from, to, type, KvDefs::DIT_Date);
    info.setName(name);
    info.setUrl(url);
    return info;
}

// These fixed dates are the keys under which a weekday, a holiday and the default day are looked
// up and stored, so they don't depend on the day the tests run.
const QDate kMonday(2006, 7, 10);
const QDate kHoliday(2006, 7, 2);
const QDate kDefault(2006, 7, 1);

} // namespace

class TestKvScheduleFile : public QObject {
    Q_OBJECT
private:
    // Shared by the tests, which each use their own file names, so one test never meets another's
    // rows or SQL triggers.
    QTemporaryDir m_dir;
    // Three days ahead, inside the loaded range. It is set once, so a run across midnight keeps
    // using the same day.
    QDate m_day;

    QString newPath(const QString& name) { return m_dir.filePath(name); }

    // Every kind of day with a URL slot, a trigger inside it (with its programs), a whole-day slot and a
    // template date.
    void fillSchedule(KvCalendarManager& manager)
    {
        // In all this makes seven stored rows: three slots and a whole-day slot on m_day, one
        // weekly slot, one holiday slot and one default slot. The row counts in the tests build on
        // that number.
        KvDateInfo* day = dateInfoOf(manager, KvDefs::DIT_Date, m_day);
        QVERIFY(day);
        QVERIFY(
            day->timeModel()->insertInStartOrder(slot(540, 600, KvDefs::TIT_Url, "morning", "D:\\shows\\m")));
        // 570 lies inside the URL slot from 540 to 600, which is allowed because the two types
        // differ.
        KvTimeInfo trigger = slot(570, 570, KvDefs::TIT_Trigger, "restart");
        trigger.setExecutableInfo({ KvExecutableInfo::predefinedInfo(KvDefs::TRG_Restart) });
        QVERIFY(day->timeModel()->insertInStartOrder(trigger));
        // The slot runs to the end of the day. QTime has no 24:00, so 1440 is held as 23:59:59.999
        // and turned back when minutes are asked for.
        QVERIFY(day->timeModel()->insertInStartOrder(slot(1380, 1440, KvDefs::TIT_Url, "late", "/late")));
        day->createDefaultTimeInfo(QStringLiteral("/all-day"), false);
        KvDateInfo* monday = dateInfoOf(manager, KvDefs::DIT_DayOfWeek, kMonday);
        QVERIFY(monday);
        QVERIFY(monday->timeModel()->insertInStartOrder(slot(60, 120, KvDefs::TIT_Url, "weekly", "/w")));
        KvDateInfo* holiday = dateInfoOf(manager, KvDefs::DIT_Holiday, kHoliday);
        QVERIFY(holiday);
        holiday->createDefaultTimeInfo(QStringLiteral("/holiday"), false);
        KvDateInfo* fallback = dateInfoOf(manager, KvDefs::DIT_Default, kDefault);
        QVERIFY(fallback);
        QVERIFY(fallback->timeModel()->insertInStartOrder(slot(0, 1440, KvDefs::TIT_Url, "all", "/d")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_day = QDate::currentDate().addDays(3);
    }

    void roundTripKeepsRowsIdsWholeDaySlotsTriggersAndTemplates()
    {
        const QString path = newPath("roundtrip.orvad");
        auto first = openWindow(path);
        fillSchedule(*first);
        QVERIFY2(first->getCalendarModel()->saveAll(), qPrintable(first->getCalendarModel()->errorString()));
        KvDateInfo* day = dateInfoOf(*first, KvDefs::DIT_Date, m_day);
        // Ids in row order with the whole-day slot last. The second window gathers them in the
        // same order, so the lists compare directly.
        QList<qint64> ids;
        for (const KvTimeInfo* info : day->timeModel()->timeInfoList())
            ids.append(info->id());
        ids.append(day->defaultTimeInfo()->id());
        // A slot that was never stored has the id -1, so a value from 0 up shows that the save
        // handed its new id back to the slot.
        for (qint64 id : ids)
            QVERIFY(id >= 0);
        const QList<StoredRow> afterFirstSave = storedRows(path);
        // The four kinds together, as fillSchedule creates them.
        QCOMPARE(afterFirstSave.size(), 7);

        auto second = openWindow(path);
        KvDateInfo* loaded = dateInfoOf(*second, KvDefs::DIT_Date, m_day);
        // The whole-day slot belongs to the date but is no row of its model, so four stored rows
        // give three here.
        QCOMPARE(loaded->timeModel()->rowCount(), 3);
        QList<qint64> loadedIds;
        for (const KvTimeInfo* info : loaded->timeModel()->timeInfoList())
            loadedIds.append(info->id());
        loadedIds.append(loaded->defaultTimeInfo()->id());
        QCOMPARE(loadedIds, ids);
        const KvTimeInfo* trigger = loaded->timeModel()->timeInfo(1);
        QCOMPARE(trigger->type(), KvDefs::TIT_Trigger);
        QCOMPARE(trigger->executableInfo(),
            QList<KvExecutableInfo>({ KvExecutableInfo::predefinedInfo(KvDefs::TRG_Restart) }));
        // The URL was given with backslashes and comes back with forward slashes.
        QCOMPARE(loaded->timeModel()->timeInfo(0)->url(), QStringLiteral("D:/shows/m"));
        QCOMPARE(loaded->timeModel()->timeInfo(2)->to(), QTime(23, 59, 59, 999));
        QCOMPARE(loaded->defaultTimeInfoUrl(), QStringLiteral("/all-day"));
        QCOMPARE(dateInfoOf(*second, KvDefs::DIT_DayOfWeek, kMonday)->timeModel()->rowCount(), 1);
        QCOMPARE(dateInfoOf(*second, KvDefs::DIT_Holiday, kHoliday)->defaultTimeInfoUrl(),
            QStringLiteral("/holiday"));
        QCOMPARE(
            dateInfoOf(*second, KvDefs::DIT_Default, kDefault)->timeModel()->timeInfo(0)->toTimeToMinutes(),
            1440.0);

        // Saving what was loaded changes no id and no row.
        QVERIFY(second->getCalendarModel()->saveAll());
        // The second save should update the rows in place. If it deleted and inserted them again,
        // the ids would differ from the first list.
        const QList<StoredRow> afterSecondSave = storedRows(path);
        QCOMPARE(afterSecondSave.size(), afterFirstSave.size());
        for (qsizetype i = 0; i < afterFirstSave.size(); ++i) {
            StoredRow a = afterFirstSave.at(i);
            const StoredRow& b = afterSecondSave.at(i);
            // The main columns are compared one by one first, so a failure names the column. The
            // comparison of the whole rows then covers the others.
            QCOMPARE(b.id, a.id);
            QCOMPARE(b.date, a.date);
            QCOMPARE(b.start, a.start);
            QCOMPARE(b.extra, a.extra);
            QVERIFY(a == b);
        }
        const auto wholeDay = std::find_if(afterSecondSave.cbegin(), afterSecondSave.cend(),
            [](const StoredRow& r) { return r.url == QLatin1String("/holiday"); });
        QVERIFY(wholeDay != afterSecondSave.cend());
        // A whole-day slot has no times, and both columns hold -1 to say so.
        QCOMPARE(wholeDay->start, -1.0);
        QCOMPARE(wholeDay->end, -1.0);
        QCOMPARE(wholeDay->date, QStringLiteral("2006-07-02"));
        QCOMPARE(wholeDay->dateType, int(KvDefs::DIT_Holiday));
    }

    void removingARowDeletesExactlyThatRow()
    {
        const QString path = newPath("remove.orvad");
        auto window = openWindow(path);
        fillSchedule(*window);
        QVERIFY(window->getCalendarModel()->saveAll());
        KvTimeModel* model = dateInfoOf(*window, KvDefs::DIT_Date, m_day)->timeModel();
        // The id has to be read before the removal, as the slot can't be asked for it afterwards.
        const qint64 removedId = model->timeInfo(2)->id();
        QVERIFY(model->removeTimeInfoAt(2));
        QVERIFY(window->getCalendarModel()->saveAll());
        const QList<StoredRow> rows = storedRows(path);
        // Seven rows less the removed one. Together with the loop this shows that the right row
        // went and no other did.
        QCOMPARE(rows.size(), 6);
        for (const StoredRow& row : rows)
            QVERIFY(row.id != removedId);
    }

    void rowsThatAreNoSlotAreSkippedAndKeptBySaves()
    {
        // Rows another program (or a damaged disk) left: kinds and times this program has no meaning for.
        // They are skipped while loading and never updated or deleted by a save of their date.
        const QString path = newPath("foreign.orvad");
        {
            // The window is closed before rows are written behind its back, so the next window has
            // to read them from the file.
            auto window = openWindow(path);
            fillSchedule(*window);
            QVERIFY(window->getCalendarModel()->saveAll());
        }
        const QString day = m_day.toString(Qt::ISODate);
        // Each text fills the columns date, date_type, name, start_time, end_time and type of the
        // INSERT below, in that order. 1e999 is too large for a double, so SQLite stores infinity.
        // The last text names the weekly date itself and therefore has no place for m_day.
        const QStringList foreign {
            QStringLiteral("'%1', 1, 'foreign type', 300, 360, 9").arg(day),
            QStringLiteral("'%1', 1, 'foreign negative type', 300, 360, -3").arg(day),
            QStringLiteral("'%1', 1, 'foreign NaN start', 'nan', 360, 1").arg(day),
            QStringLiteral("'%1', 1, 'foreign infinite end', 300, 1e999, 1").arg(day),
            QStringLiteral("'%1', 77, 'foreign kind', 300, 360, 1").arg(day),
            QStringLiteral("'2006-07-10', 8, 'foreign weekly type', 300, 360, 42"),
        };
        // Writes the columns as SQL literals, which keeps the text 'nan' apart from a number.
        // updatetime is included because a save that wrote the same values again would renew it,
        // and that has to show up as a change too.
        const auto foreignRows = [&path]() {
            QStringList rows;
            {
                QSqlDatabase db
                    = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
                db.setDatabaseName(path);
                if (db.open()) {
                    QSqlQuery q(db);
                    q.exec(
                        QStringLiteral("SELECT id || '|' || quote(date) || '|' || quote(date_type) || '|' || "
                                       "name || '|' || quote(start_time) || '|' || quote(end_time) || '|' "
                                       "|| quote(type) || '|' || quote(updatetime) FROM schedule_tbl WHERE "
                                       "name LIKE 'foreign%' ORDER BY id"));
                    while (q.next())
                        rows.append(q.value(0).toString());
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
            return rows;
        };
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The text goes into the statement as it stands, because its values differ in type
            // from row to row.
            for (const QString& values : foreign) {
                QVERIFY2(q.exec(QStringLiteral("INSERT INTO schedule_tbl (version, updatetime, user, date, "
                                               "date_type, name, start_time, end_time, type, url, extra) "
                                               "VALUES ('9.0', '2020-01-01 00:00:00', '', %1, '/f', '')")
                                    .arg(values)),
                    qPrintable(q.lastError().text()));
            }
            // The query and the connection are closed before the connection is removed and the
            // window opens the file.
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("maker"));
        const QStringList before = foreignRows();
        // Makes sure that the rows are really there; otherwise the later comparison could succeed
        // on two empty lists.
        QCOMPARE(before.size(), foreign.size());

        QString error;
        auto window = openWindow(path, &error);
        // Skipping a row is not a failed load: no error is reported, and the date stays free to be
        // saved.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        KvDateInfo* loaded = dateInfoOf(*window, KvDefs::DIT_Date, m_day);
        QCOMPARE(loaded->timeModel()->rowCount(), 3);
        QVERIFY(!loaded->loadFailed());
        for (const KvTimeInfo* info : loaded->timeModel()->timeInfoList())
            QVERIFY2(!info->name().startsWith(QLatin1String("foreign")), qPrintable(info->name()));
        QCOMPARE(dateInfoOf(*window, KvDefs::DIT_DayOfWeek, kMonday)->timeModel()->rowCount(), 1);

        // Edit both dates that hold foreign rows and save.
        QVERIFY(loaded->timeModel()->removeTimeInfoAt(2));
        // The weekly date gets a new slot and the other date loses one, so the save has both
        // something to insert and something to delete right next to the foreign rows.
        QVERIFY(dateInfoOf(*window, KvDefs::DIT_DayOfWeek, kMonday)
                    ->timeModel()
                    ->insertInStartOrder(slot(600, 660, KvDefs::TIT_Url, "added", "/a")));
        QVERIFY2(
            window->getCalendarModel()->saveAll(), qPrintable(window->getCalendarModel()->errorString()));
        QCOMPARE(foreignRows(), before);
        // Seven rows less the removed one, plus the added one and the six foreign rows, make 13.
        QCOMPARE(storedRows(path).size(), 7 - 1 + 1 + foreign.size());
    }

    void triggerInsideUrlSlotSurvivesLoadingAndSaving()
    {
        const QString path = newPath("trigger.orvad");
        {
            auto window = openWindow(path); // creates the tables
        }
        {
            // Takes the connection the program keeps for this file, so it may be open already.
            QSqlDatabase db = KvDataInfo::databaseForFile(path);
            QVERIFY(db.isOpen() || db.open());
            QSqlQuery q(db);
            const QString day = m_day.toString(Qt::ISODate);
            // "inside" fires at 630 within "url" from 600 to 660. "overlap" is a URL slot from 640
            // to 650, so it collides with "url".
            for (const QString& values : { QStringLiteral("'%1', 1, 'url', 600, 660, 1, '/a'"),
                     QStringLiteral("'%1', 1, 'inside', 630, 630, 2, ''"),
                     QStringLiteral("'%1', 1, 'overlap', 640, 650, 1, '/b'") }) {
                QVERIFY2(q.exec(QStringLiteral(
                             "INSERT INTO schedule_tbl (version, updatetime, user, date, date_type, "
                             "name, start_time, end_time, type, url) VALUES ('3.0.0.0', '', '', %1)")
                                    .arg(values.arg(day))),
                    qPrintable(q.lastError().text()));
            }
        }
        auto window = openWindow(path);
        KvTimeModel* model = dateInfoOf(*window, KvDefs::DIT_Date, m_day)->timeModel();
        // The second URL slot is skipped while loading, and the trigger stays because it is of the
        // other type. A check that ignored the type would lose both.
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->timeInfo(1)->name(), QStringLiteral("inside"));
        QCOMPARE(model->timeInfo(1)->type(), KvDefs::TIT_Trigger);
        QVERIFY(window->getCalendarModel()->saveAll());
        QStringList names;
        // Reads the file again, as a trigger missing from the model would be missed just at the
        // next load.
        for (const StoredRow& row : storedRows(path))
            names.append(row.name);
        QVERIFY2(names.contains(QStringLiteral("inside")), qPrintable(names.join(',')));
    }

    // A new Restart trigger stores the preset's description as shown; one stored earlier with the old
    // misspelt description keeps it, on loading and through saves.
    void restartDescriptionIsStoredAsShownAndOldOnesStay()
    {
        // The misspelling is test data and must stay, since the test is about keeping exactly this
        // text.
        const QString oldDescription = QStringLiteral("Restarts the computer complitely");
        const QString path = newPath("restart.orvad");
        {
            auto window = openWindow(path); // creates the tables
        }
        // A day of its own keeps the stored trigger apart from the new one.
        const QDate oldDay = m_day.addDays(1);
        {
            QSqlDatabase db = KvDataInfo::databaseForFile(path);
            QVERIFY(db.isOpen() || db.open());
            QSqlQuery q(db);
            QVERIFY(q.prepare(QStringLiteral(
                "INSERT INTO schedule_tbl (version, updatetime, user, date, date_type, name, start_time, "
                "end_time, type, url, extra) VALUES ('3.0.0.0', '', '', :date, 1, 'old', 600, 600, 2, '', "
                ":extra)")));
            q.bindValue(QStringLiteral(":date"), oldDay.toString(Qt::ISODate));
            // The JSON is bound as bytes, the same form in which storedRows reads the column back.
            q.bindValue(QStringLiteral(":extra"),
                QStringLiteral("{\"executableInfo\":[{\"type\":2,\"name\":\"Restart\",\"path\":\"p\","
                               "\"description\":\"%1\",\"innerFunction\":true}]}")
                    .arg(oldDescription)
                    .toUtf8());
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        // This window loads the old trigger, gets the new one beside it and saves both, so the old
        // row goes through a save as well.
        auto window = openWindow(path);
        KvTimeInfo trigger = slot(570, 570, KvDefs::TIT_Trigger, "new");
        trigger.setExecutableInfo({ KvExecutableInfo::predefinedInfo(KvDefs::TRG_Restart) });
        QVERIFY(dateInfoOf(*window, KvDefs::DIT_Date, m_day)->timeModel()->insertInStartOrder(trigger));
        QVERIFY2(
            window->getCalendarModel()->saveAll(), qPrintable(window->getCalendarModel()->errorString()));

        QHash<QString, QString> storedDescriptions;
        for (const StoredRow& row : storedRows(path)) {
            const QJsonArray infos
                = QJsonDocument::fromJson(row.extra).object().value("executableInfo").toArray();
            // A row without programs gives an empty text here instead of an error, because reading
            // outside a QJsonArray returns an undefined value.
            storedDescriptions.insert(row.name, infos.at(0).toObject().value("description").toString());
        }
        QCOMPARE(storedDescriptions.value("new"), QStringLiteral("Restarts the computer completely"));
        QCOMPARE(storedDescriptions.value("old"), oldDescription);

        // A fresh load from the saved file shows that the old text also survives being read again,
        // and is not replaced by that of the preset.
        auto again = openWindow(path);
        const KvTimeModel* oldModel = dateInfoOf(*again, KvDefs::DIT_Date, oldDay)->timeModel();
        QCOMPARE(oldModel->rowCount(), 1);
        QCOMPARE(oldModel->timeInfo(0)->executableInfo().value(0).description(), oldDescription);
    }

    void staleIdIsInsertedInsteadOfOverwritingAnotherDate()
    {
        const QString path = newPath("stale.orvad");
        auto window = openWindow(path);
        fillSchedule(*window);
        QVERIFY(window->getCalendarModel()->saveAll());
        const qint64 weeklyId
            = dateInfoOf(*window, KvDefs::DIT_DayOfWeek, kMonday)->timeModel()->timeInfo(0)->id();
        // A slot that carries the id of another date's row, as a copy of that date's slot does.
        KvDateInfo* other = dateInfoOf(*window, KvDefs::DIT_Date, m_day.addDays(1));
        QVERIFY(other->timeModel()->insertInStartOrder(slot(300, 360, KvDefs::TIT_Url, "copy", "/c")));
        // The id makes the new slot look stored already. A save that went by the id alone would
        // overwrite the weekly row with the copy.
        other->timeModel()->timeInfo(0)->setId(weeklyId);
        QVERIFY(window->getCalendarModel()->saveAll());
        // The save noticed that the row belongs to another date, inserted the slot and gave it the
        // id of its own row.
        const qint64 newId = other->timeModel()->timeInfo(0)->id();
        QVERIFY(newId != weeklyId);
        // Without this flag the loop would also succeed if the weekly row had vanished altogether.
        bool weeklyKept = false;
        for (const StoredRow& row : storedRows(path)) {
            if (row.id == weeklyId) {
                QCOMPARE(row.name, QStringLiteral("weekly"));
                weeklyKept = true;
            }
        }
        QVERIFY(weeklyKept);
    }

    void failedSaveLeavesFileAndIdsAsTheyWere_data()
    {
        QTest::addColumn<bool>("fullDisk");
        // The two rows fail for different reasons: in the first a statement is refused by a
        // trigger in the database, in the second the file can't grow any further.
        QTest::newRow("constraint violation") << false;
        QTest::newRow("full disk") << true;
    }

    void failedSaveLeavesFileAndIdsAsTheyWere()
    {
        QFETCH(bool, fullDisk);
        const QString path = newPath(fullDisk ? "full.orvad" : "constraint.orvad");
        auto window = openWindow(path);
        fillSchedule(*window);
        QVERIFY(window->getCalendarModel()->saveAll());
        // This must be the connection the save uses, because the page limit set further down holds
        // for one connection and is not stored in the file.
        QSqlDatabase db = KvDataInfo::databaseForFile(path);
        QSqlQuery q(db);
        if (!fullDisk) {
            // The default kind is written last: every other kind has written its rows when this one fails.
            QVERIFY(
                q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON schedule_tbl WHEN NEW.name = "
                                      "'boom' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
            // Shows that the trigger lets the ordinary rows through, so the failure later comes
            // from "boom" alone.
            QVERIFY(window->getCalendarModel()->saveAll());
        }
        // Taken after the trigger was created, since creating it changes the file as well.
        const QByteArray before = fileHash(path);
        const QList<StoredRow> rowsBefore = storedRows(path);

        KvDateInfo* day = dateInfoOf(*window, KvDefs::DIT_Date, m_day);
        const qint64 storedId = day->timeModel()->timeInfo(0)->id();
        // Changes a row that is already stored, so the failed save also has an update to take
        // back, not just inserts.
        day->timeModel()->timeInfo(0)->setName(QStringLiteral("renamed"));
        // 40 days with 20 slots each are 800 new rows, and their names of 200 characters alone
        // need about 160 KB. That is more than the free space inside the existing pages, so the
        // save with limited pages must run out of room.
        for (int i = 0; i < 40; ++i) {
            KvDateInfo* info = dateInfoOf(*window, KvDefs::DIT_Date, m_day.addDays(-i - 1));
            for (int s = 0; s < 20; ++s)
                QVERIFY(info->timeModel()->insertInStartOrder(
                    slot(s * 60, s * 60 + 30, KvDefs::TIT_Url, QString(200, QLatin1Char('x')), "/many")));
        }
        KvTimeModel* fallback = dateInfoOf(*window, KvDefs::DIT_Default, kDefault)->timeModel();
        // The default slot covers the whole day, so the new one from 0 to 60 would overlap it and
        // could not be inserted.
        fallback->removeAllTimeInfo();
        QVERIFY(fallback->insertInStartOrder(slot(0, 60, KvDefs::TIT_Url, "boom", "/x")));
        if (fullDisk) {
            // Limiting the file to the pages it has now acts like a full disk: rewriting a page
            // still works, but adding one fails.
            QVERIFY(q.exec(QStringLiteral("PRAGMA page_count")) && q.next());
            const int pages = q.value(0).toInt();
            // Ends the SELECT, so no open statement on this connection gets in the way of what
            // follows.
            q.finish();
            QVERIFY(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
            q.finish();
        }
        QVERIFY(!window->getCalendarModel()->saveAll());
        QVERIFY(!window->getCalendarModel()->errorString().isEmpty());
        if (fullDisk) {
            // Lifts the limit again, so that the save at the end can succeed.
            QVERIFY(q.exec(QStringLiteral("PRAGMA max_page_count = 1073741823")));
            q.finish();
        }
        // The rollback has to bring back every byte, even though many rows were written before the
        // failure.
        QCOMPARE(fileHash(path), before);
        QCOMPARE(storedRows(path).size(), rowsBefore.size());
        // A slot that was stored before keeps its id, because its row is still in the file.
        QCOMPARE(day->timeModel()->timeInfo(0)->id(), storedId);
        // New slots must be back at -1. An id left over from the undone insert would name a row
        // that doesn't exist, and the next save would take the slot for a stored one.
        QCOMPARE(fallback->timeInfo(0)->id(), -1);
        for (int i = 0; i < 40; ++i) {
            for (const KvTimeInfo* info :
                dateInfoOf(*window, KvDefs::DIT_Date, m_day.addDays(-i - 1))->timeModel()->timeInfoList())
                QCOMPARE(info->id(), -1);
        }
        if (!fullDisk)
            QVERIFY(q.exec(QStringLiteral("DROP TRIGGER refuse")));
        // Once the cause is gone the same schedule saves, inserting the new rows anew.
        QVERIFY2(
            window->getCalendarModel()->saveAll(), qPrintable(window->getCalendarModel()->errorString()));
        // The seven rows lose the old default slot and gain "boom" and the 800 new ones, which
        // makes 807.
        QCOMPARE(storedRows(path).size(), rowsBefore.size() - 1 + 1 + 40 * 20);
    }

    void failingDateEndsOnlyItsKindAndEveryFailureAddsItsMessage()
    {
        const QString path = newPath("messages.orvad");
        auto window = openWindow(path);
        fillSchedule(*window);
        QVERIFY(window->getCalendarModel()->saveAll());
        QSqlQuery q(KvDataInfo::databaseForFile(path));
        QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON schedule_tbl WHEN NEW.name = "
                                      "'boom' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // Both a dated day and the default day get a slot that the trigger refuses, so two kinds
        // fail in one save.
        for (KvDefs::DateInfoTypes type : { KvDefs::DIT_Date, KvDefs::DIT_Default }) {
            const QDate date = type == KvDefs::DIT_Date ? m_day.addDays(-5) : kDefault;
            KvTimeModel* model = dateInfoOf(*window, type, date)->timeModel();
            // Clears the default day, whose slot would otherwise overlap the new one.
            model->removeAllTimeInfo();
            QVERIFY(model->insertInStartOrder(slot(0, 60, KvDefs::TIT_Url, "boom", "/x")));
        }
        QVERIFY(!window->getCalendarModel()->saveAll());
        // Two messages show that the save went on to the other kinds after the first failure and
        // added to the error text instead of replacing it.
        QCOMPARE(window->getCalendarModel()->errorString().count(
                     QStringLiteral("An error occurred while saving the schedule.")),
            2);
        // The text given by the database is passed on as well, so the reason can be seen.
        QVERIFY(window->getCalendarModel()->errorString().contains(QStringLiteral("refused")));
    }

    // A table of another version that lacks columns a slot can do without still loads its rows; the
    // columns it lacks read as empty.
    void rowsOfATableLackingOptionalColumnsLoad()
    {
        const QString path = newPath("older.orvad");
        {
            // The table is made by hand before a window opens the file, so opening it finds this
            // table instead of creating the full one.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // There are no columns for name, extra, version, updatetime and user. What is left is
            // enough to place a slot: its date, kind, times, type and URL.
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE schedule_tbl (id INTEGER PRIMARY KEY, date TEXT, "
                                          "date_type INTEGER, start_time REAL, end_time REAL, type INTEGER, "
                                          "url TEXT)")));
            QVERIFY(
                q.prepare(QStringLiteral("INSERT INTO schedule_tbl (date, date_type, start_time, end_time, "
                                         "type, url) VALUES (:date, 1, 540, 600, 1, '/older')")));
            q.bindValue(QStringLiteral(":date"), m_day.toString(Qt::ISODate));
            QVERIFY(q.exec());
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("maker"));
        QString error;
        auto window = openWindow(path, &error);
        // The missing columns must not count as a failed load, or the whole schedule would be lost
        // to the user.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        KvDateInfo* day = dateInfoOf(*window, KvDefs::DIT_Date, m_day);
        QVERIFY(day);
        QCOMPARE(day->timeModel()->rowCount(), 1);
        const KvTimeInfo* loaded = day->timeModel()->timeInfo(0);
        QCOMPARE(loaded->url(), QStringLiteral("/older"));
        QCOMPARE(loaded->name(), QString());
        // 540 and 600 minutes shown as clock times; without a stored name the range still gives
        // the row a readable text.
        QCOMPARE(loaded->timeRangeText(), QStringLiteral("9:00 - 10:00"));
        QVERIFY(loaded->executableInfo().isEmpty());
    }

    void loadWhoseStatementsFailIsReportedAndNeverSavedOver()
    {
        const QString path = newPath("broken.orvad");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // A schedule table without start_time: reading by start fails.
            QVERIFY(q.exec(
                QStringLiteral("CREATE TABLE schedule_tbl (id INTEGER PRIMARY KEY, version TEXT, updatetime "
                               "TEXT, user TEXT, date TEXT, date_type INTEGER, name TEXT, end_time REAL, "
                               "type INTEGER, url TEXT, extra TEXT)")));
            // The row sits on the default date, so loading that day has something to lose if the
            // failure went unnoticed.
            QVERIFY(q.exec(
                QStringLiteral("INSERT INTO schedule_tbl (date, date_type, name) VALUES ('2006-07-01', 32, "
                               "'kept')")));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("maker"));
        QString error;
        auto window = openWindow(path, &error);
        QVERIFY2(!error.isEmpty(), "a load that could not read the rows must be reported");
        // The date remembers that its rows could not be read. Its empty model then means "unknown"
        // and not "no slots".
        QVERIFY(dateInfoOf(*window, KvDefs::DIT_Default, kDefault)->loadFailed());
        // The return value is not looked at: what counts is the table afterwards. A save that took
        // the empty model at its word would delete the row.
        window->getCalendarModel()->saveAll();
        QStringList names;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("names"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT name FROM schedule_tbl")));
            while (q.next())
                names.append(q.value(0).toString());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("names"));
        QCOMPARE(names, QStringList { QStringLiteral("kept") });
    }

    void saveAllReplacingClearsTheTargetInTheSameTransaction()
    {
        const QString source = newPath("source.orvad");
        auto window = openWindow(source);
        fillSchedule(*window);
        QVERIFY(window->getCalendarModel()->saveAll());
        const QString target = newPath("target.orvad");
        {
            // Gives the target a row of its own, which the replacing save has to remove. The
            // window is closed before the other one turns to this file.
            auto other = openWindow(target);
            QVERIFY(dateInfoOf(*other, KvDefs::DIT_Date, m_day)
                        ->timeModel()
                        ->insertInStartOrder(slot(0, 30, KvDefs::TIT_Url, "old", "/o")));
            QVERIFY(other->getCalendarModel()->saveAll());
        }
        // From here on the first window writes to the target: its URL is switched first, the
        // tables are checked next, then the ids are cleared, and only then is it saved.
        window->setScheduleUrl(target);
        QVERIFY(window->getCalendarModel()->verifyScheduleFile(nullptr));
        // The ids belong to rows of the source file. In the target the same numbers may belong to
        // other rows, so the slots have to count as new.
        window->getCalendarModel()->resetTimeInfoIds();
        QVERIFY(window->getCalendarModel()->saveAllReplacing());
        const QList<StoredRow> rows = storedRows(target);
        // Exactly the seven slots of the source; an eighth row would be the old one of the target.
        QCOMPARE(rows.size(), 7);
        for (const StoredRow& row : rows)
            QVERIFY(row.name != QLatin1String("old"));
    }

    void oneDateSavedAloneIsOneTransaction()
    {
        const QString path = newPath("alone.orvad");
        QSqlDatabase db = KvDataInfo::databaseForFile(path);
        // No window is opened in this test, so the tables have to be created here before the first
        // save.
        QVERIFY(KvDataInfo::verifyScheduleFile(db, nullptr));
        // A date without a manager is enough, because the model is given the connection directly.
        KvDateInfo info(QDate(2026, 4, 1));
        KvTimeModel* model = info.timeModel();
        QVERIFY(model->save(db)); // nothing stored, nothing to write
        QVERIFY(storedRows(path).isEmpty());
        QVERIFY(model->insertInStartOrder(slot(60, 90, KvDefs::TIT_Url, "a", "/a")));
        QVERIFY(model->insertInStartOrder(slot(120, 150, KvDefs::TIT_Url, "b", "/b")));
        QVERIFY(model->save(db));
        // Kept to show that the next save updates this row instead of storing the slot a second
        // time.
        const qint64 firstId = model->timeInfo(0)->id();
        QVERIFY(firstId >= 0);
        QVERIFY(model->save(db)); // updates, no new rows
        QCOMPARE(storedRows(path).size(), 2);
        QCOMPARE(model->timeInfo(0)->id(), firstId);

        // A failure after an insert of the same call: the insert is undone and its slot gets -1 again.
        QSqlQuery q(db);
        // The trigger refuses updates and lets inserts pass, so the new slot is written before
        // "boom" fails.
        QVERIFY(q.exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON schedule_tbl WHEN NEW.name = 'boom' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // Starting at 0, the new slot becomes row 0 and moves the others down, so "b" is now row 2
        // and "a" row 1.
        QVERIFY(model->insertInStartOrder(slot(0, 30, KvDefs::TIT_Url, "new", "/n")));
        model->timeInfo(2)->setName(QStringLiteral("boom"));
        const QByteArray before = fileHash(path);
        QVERIFY(!model->save(db));
        // The insert was undone with the rest, so its id is taken back, while the slot stored
        // earlier keeps its own.
        QCOMPARE(model->timeInfo(0)->id(), -1);
        QCOMPARE(model->timeInfo(1)->id(), firstId);
        QCOMPARE(fileHash(path), before);
        QVERIFY(q.exec(QStringLiteral("DROP TRIGGER refuse")));
        QVERIFY(model->save(db));
        // The same model saves once the trigger is gone: the new slot is inserted and the other
        // two are updated.
        QCOMPARE(storedRows(path).size(), 3);

        // Emptying the date deletes its rows and leaves other dates alone.
        KvDateInfo other(QDate(2026, 4, 2));
        // A neighbouring day in the same table, there to show that the deletion below is limited
        // to one date.
        QVERIFY(other.timeModel()->insertInStartOrder(slot(60, 90, KvDefs::TIT_Url, "other", "/o")));
        QVERIFY(other.timeModel()->save(db));
        model->removeAllTimeInfo();
        // An empty model whose date was stored means that its rows have to go.
        QVERIFY(model->save(db));
        const QList<StoredRow> rows = storedRows(path);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().name, QStringLiteral("other"));
    }

    void killedSaveLeavesTheOldScheduleIntact()
    {
        const QString path = newPath("killed.orvad");
        {
            // The window is closed before the child starts, so the child alone has the file open
            // when it writes.
            auto window = openWindow(path);
            fillSchedule(*window);
            QVERIFY(window->getCalendarModel()->saveAll());
        }
        const QList<StoredRow> before = storedRows(path);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // main looks for this variable and saves in a loop instead of running the tests, so the
        // test program itself serves as the writer.
        env.insert(QStringLiteral("KV_CHILD_SAVE"), path);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        // The journal exists only while the save's transaction is open: kill the writer right then.
        const QString journal = path + QStringLiteral("-journal");
        QElapsedTimer waited;
        waited.start();
        // Ends when the journal appears, when the child stops by itself or after a minute. The
        // short sleep keeps the time between the start of the transaction and the kill small.
        while (!QFile::exists(journal) && child.state() == QProcess::Running && waited.elapsed() < 60000)
            QThread::usleep(200);
        QVERIFY2(QFile::exists(journal), "the child never began writing");
        // kill ends the process at once, so the child can neither commit nor roll back.
        child.kill();
        // The child must be gone before the file is opened again, or its locks could still be in
        // the way.
        QVERIFY(child.waitForFinished());
        {
            // The first access after the kill makes SQLite find the leftover journal and use it to
            // restore the old pages, so the integrity check looks at the repaired file.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        const QList<StoredRow> after = storedRows(path);
        // The child was adding thousands of rows, so even a partly kept save would show in the
        // count.
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            QVERIFY(after.at(i) == before.at(i));
    }
};

// The child of killedSaveLeavesTheOldScheduleIntact: loads the file, adds many rows and saves until killed.
static int runChildSave(const QString& path)
{
    auto window = openWindow(path);
    // The added days begin ten days ago and run backwards, which keeps them away from m_day and
    // its slots.
    const QDate today = QDate::currentDate();
    // Up to 300 days with 60 slots each are 18000 rows, enough to keep the transaction open while
    // the parent looks for the journal.
    for (int d = 0; d < 300; ++d) {
        KvDateInfo* info = dateInfoOf(*window, KvDefs::DIT_Date, today.addDays(-d - 10));
        // Not every one of these days has to lie in the loaded range; one that doesn't is left
        // out.
        if (!info)
            continue;
        for (int s = 0; s < 60; ++s)
            info->timeModel()->insertInStartOrder(
                slot(s * 20, s * 20 + 10, KvDefs::TIT_Url, "child", "/child"));
    }
    // There is no way out of this loop: the parent ends it by killing the process.
    for (;;) {
        // After a completed save the slots have ids. Clearing them makes the next round insert the
        // rows again, so each round has plenty to write.
        window->getCalendarModel()->resetTimeInfoIds();
        window->getCalendarModel()->saveAll();
    }
    return 0;
}

// Written by hand instead of using QTEST_MAIN, because the choice between the child and the tests
// has to be made before the tests start.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString childPath = qEnvironmentVariable("KV_CHILD_SAVE");
    // The child returns from here without reaching the tests, so it can't start children of its
    // own.
    if (!childPath.isEmpty())
        return runChildSave(childPath);
    TestKvScheduleFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kvschedulefile.moc"
