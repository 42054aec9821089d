// The calendar manager of a window, driven through a stand-in main window and its root document on real
// schedule files: opening, saving, Save As, remove-all, the edit states, the action wiring, the nested
// Yes/No wait, the view jump and the start-up holiday import.
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvdatainfo.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvholidayimportholidaysus.h"
#include "kvholidayimportholidaysjp.h"
#include "kvholidayconfig.h"
#include "kvholidaytesthelpers.h"
#include "kvloadwatch.h"
#include "kvtesthostwindow.h"
#include "kvtesthttpserver.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoCommand>
#include <QWindow>

namespace {
// Pushing this on the undo stack changes no data, yet it leaves the stack with something to undo.
// The cases use it to put a window into the unsaved state, since slots added straight to a model
// through addSlot do not pass through the undo stack.
class NoOpCommand : public QUndoCommand {
public:
    void redo() override { }
    void undo() override { }
};

// Rows written into a schedule file through a connection of the test's own.
class ScheduleFile {
public:
    // The path is part of the connection name, so fixtures for two files can be open side by side,
    // as the open tests do with first and second. Two objects for the same path at the same time
    // would share one name, and the second addDatabase would replace the connection of the first.
    // End one before creating the next.
    explicit ScheduleFile(const QString& path)
        : m_name(QStringLiteral("fixture-") + path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // A failed check is only warned about here, because a constructor cannot leave the calling
        // test. The addRow and rows calls that follow then report their own SQL errors.
        QString error;
        if (!KvDataInfo::verifyScheduleFile(db, &error))
            qWarning() << "fixture" << error;
    }
    // The handle is a temporary that is gone at the end of its statement, so none refers to the
    // connection when removeDatabase runs; Qt warns about a connection still in use otherwise.
    // Passing false fetches the handle without opening a closed connection again.
    ~ScheduleFile()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Times are minutes from midnight: 540 to 600 is read back by a window as a slot starting at
    // 9:00. A start of -1 writes a whole-day row. QVERIFY2 records a failed insert and leaves only
    // this method, so the calling test still runs on.
    void addRow(int dateType, QDate date, double start, double end, const QString& url)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        query.prepare(QStringLiteral("INSERT INTO schedule_tbl (version, updatetime, user, date, date_type, "
                                     "name, start_time, end_time, type, url, extra) VALUES ('3.0.0.0', "
                                     "'2026-01-01 00:00:00', 'unknown', :date, :date_type, '', :start, :end, "
                                     ":type, :url, '')"));
        query.bindValue(QStringLiteral(":date"), date.toString(QStringLiteral("yyyy-MM-dd")));
        query.bindValue(QStringLiteral(":date_type"), dateType);
        query.bindValue(QStringLiteral(":start"), start);
        query.bindValue(QStringLiteral(":end"), end);
        // The sign of the start decides the type: -1 gives 0, the whole-day schedule that a load
        // offers as defaultTimeInfo, while 0 is midnight and gives 1, a slot with times.
        query.bindValue(QStringLiteral(":type"), start < 0 ? 0 : 1);
        query.bindValue(QStringLiteral(":url"), url);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    // "kind|date|url" of every row, sorted.
    QStringList rows() const
    {
        // An SQL error comes back as a single "error: ..." line, so the comparison in the test
        // fails and shows the message. The query is local, so it is gone before the destructor
        // removes the connection.
        QStringList rows;
        QSqlQuery query(QSqlDatabase::database(m_name));
        if (!query.exec(QStringLiteral("SELECT date_type, date, url FROM schedule_tbl")))
            return { QStringLiteral("error: ") + query.lastError().text() };
        while (query.next())
            rows.append(QStringLiteral("%1|%2|%3")
                            .arg(query.value(0).toInt())
                            .arg(query.value(1).toString(), query.value(2).toString()));
        // The SELECT names no order. Sorting makes the result comparable, and expected lists with
        // more than one row must be sorted the same way, as saveAsCopiesRowsTheWindowDoesNotHold
        // does.
        rows.sort();
        return rows;
    }

private:
    // Only the name is kept, not a QSqlDatabase. Each method fetches a handle by name, so no
    // member handle is alive when the destructor removes the connection.
    QString m_name;
};

// Builds one line in the format of ScheduleFile::rows, for example "1|2000-01-05|/far" for the
// Date kind. The two formats must change together, and the id keys in
// saveAsFailingInTheWriteKeepsTheRowsOfTheWindowsFile follow the same pattern.
QString row(int kind, QDate date, const QString& url)
{
    return QStringLiteral("%1|%2|%3").arg(kind).arg(date.toString(QStringLiteral("yyyy-MM-dd")), url);
}

KvDateInfoContainer* container(KvCalendarManager* manager, KvDefs::DateInfoTypes type)
{
    return manager->getDateInfoContainer(type);
}

// A URL slot added to a date of a kind, selected or not.
KvTimeInfo* addSlot(KvCalendarManager* manager, KvDefs::DateInfoTypes type, QDate date, int fromHour,
    const QString& url, bool selected = false)
{
    // Null means that the window holds no date info for this date, so the host must be loaded
    // first. The slot runs for 30 minutes from the full hour, so consecutive hours give slots that
    // do not overlap.
    KvDateInfo* info = container(manager, type)->dateInfo(date);
    if (!info)
        return nullptr;
    KvTimeInfo slot(date, QTime(fromHour, 0), QTime(fromHour, 30), KvDefs::TIT_Url, type);
    slot.setUrl(url);
    if (!info->timeModel()->addTimeInfo(slot, true))
        return nullptr;
    // The model's own object is returned, not the local slot, which ends with this function. It is
    // read back as the last entry of the list. Callers may compare the pointer with what signals
    // carry, but a reload replaces the date infos and their slots.
    KvTimeInfo* added = info->timeModel()->timeInfoList().constLast();
    added->setSelected(selected);
    return added;
}

// Opens the host on a file and waits for the first load and its follow-ups.
void loadHost(KvTestHostWindow& host)
{
    // QVERIFY returns from this helper only. After a failed load the test is marked as failed, yet
    // its remaining lines still run.
    QVERIFY(kvLoadAndWaitForToday(host.manager()));
}

// Rows at this date lie far before the current day. Save As must carry them into the new file, and
// a remove-all of the Date kind must delete them along with today's rows.
const QDate kFarDate(2000, 1, 5);

// An iCalendar text with every date of `fromYear` moved to `toYear` (and the years around it alike), so that
// holidays written for one year fall inside the dates a load makes on any day.
QByteArray movedToYear(const QByteArray& ics, int fromYear, int toYear)
{
    // Matches runs of exactly eight digits. In "20250101T120000Z" the date is found, because T is
    // no digit, and the six-digit time is left alone. The look-around keeps longer numbers from
    // being cut into a false date.
    static const QRegularExpression date(QStringLiteral("(?<![0-9])(\\d{4})(\\d{2})(\\d{2})(?![0-9])"));
    const QString text = QString::fromUtf8(ics);
    QString moved;
    qsizetype done = 0;
    // Each round copies the text between the previous match and this one unchanged, then the moved
    // date. `done` marks the end of what has been copied, and the tail after the last match is
    // added behind the loop.
    for (QRegularExpressionMatchIterator it = date.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The year is shifted, not replaced: from 2025 to 2026, 20251225 becomes 20261225 and
        // 20241231 becomes 20251231. Events that cross a year's end therefore keep their length.
        const QDate day(m.captured(1).toInt() + toYear - fromYear, m.captured(2).toInt(), m.captured(3).toInt());
        moved += text.mid(done, m.capturedStart() - done);
        // Digits that give no valid date after the shift stay as they were written. For example
        // 20240229 moved by one year would be 29 February 2025, so the text keeps 20240229.
        moved += day.isValid() ? day.toString(QStringLiteral("yyyyMMdd")) : m.captured();
        done = m.capturedEnd();
    }
    moved += text.mid(done);
    return moved.toUtf8();
}
} // namespace

// QtTest runs the private slots in the order of their declaration, in one process. KvConfig, the
// default QLocale, the window counter, the folder chooser and the holiday folder are shared by all
// cases, so one that changes them sets them back before the next starts. Each slot ending in _data
// supplies the rows for the slot of the same name.
class TestKvCalendarController : public QObject {
    Q_OBJECT
private:
    // One folder for all cases, deleted with this object. A fixture adds rows to a file that is
    // already there, so cases that write fixtures need file names of their own.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // No test reaches the web: only the import test turns the start-up import on, against its own server.
        KvConfig::instance()->setAutoImportHolidays(false, false);
    }

    // The source starts with four rows. The window adds a default slot and a whole-day schedule
    // for today, so the new file must hold six rows, including the one at kFarDate, while the
    // source stays at four.
    void saveAsCopiesRowsTheWindowDoesNotHold()
    {
        const QDate today = QDate::currentDate();
        const QString source = path("saveas-source.orvad");
        {
            ScheduleFile file(source);
            file.addRow(KvDefs::DIT_Date, kFarDate, 60, 120, "/far");
            file.addRow(KvDefs::DIT_Date, today, 60, 120, "/today");
            // Kinds other than Date are stored under fixed days of July 2006. Here a user-defined
            // row sits on the 3rd and a weekly one on the 10th, which was a Monday; the default
            // kind is used at the 1st below.
            file.addRow(KvDefs::DIT_UserDefined, QDate(2006, 7, 3), 0, 30, "/user");
            file.addRow(KvDefs::DIT_DayOfWeek, QDate(2006, 7, 10), 0, 30, "/monday");
        }
        KvTestHostWindow host(source);
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        QVERIFY(addSlot(manager, KvDefs::DIT_Default, QDate(2006, 7, 1), 5, "/default"));
        QVERIFY(container(manager, KvDefs::DIT_Date)->dateInfo(today)->createDefaultTimeInfo("/whole", false));
        // Gives the window something unsaved, so that the check after saveAs shows that a
        // successful save clears that state.
        manager->pushUndoCommand(new NoOpCommand);

        const QString target = path("saveas-target.orvad");
        QSignalSpy urls(manager, &KvCalendarManager::scheduleUrlChanged);
        QVERIFY(manager->saveAs(target));
        QCOMPARE(manager->scheduleUrl(), target);
        // A successful Save As announces the new path once. A failing one announces it twice, as
        // failedSaveAsKeepsTheWindowOnItsFile shows.
        QCOMPARE(urls.count(), 1);
        QVERIFY(!manager->hasUnsavedChanges());
        // The first number is the stored date_type: 1 is Date, 8 day of week, 32 default and 128
        // user-defined. "/default" and "/whole" come from the window's memory, the other four from
        // the source file.
        QStringList expected { row(1, kFarDate, "/far"), row(1, today, "/today"), row(1, today, "/whole"),
            row(128, QDate(2006, 7, 3), "/user"), row(8, QDate(2006, 7, 10), "/monday"),
            row(32, QDate(2006, 7, 1), "/default") };
        expected.sort();
        // The temporary fixture opens a connection of its own and drops it at the end of the
        // statement, so the same path can be read again further down under the same connection
        // name.
        QCOMPARE(ScheduleFile(target).rows(), expected);
        // The source is untouched.
        QCOMPARE(ScheduleFile(source).rows().size(), 4);

        // A round trip: the new file opens in another window with everything the window held.
        KvTestHostWindow second(target);
        loadHost(second);
        KvDateInfo* todayInfo = container(second.manager(), KvDefs::DIT_Date)->dateInfo(today);
        // Two rows are stored for today, but the whole-day schedule is not part of timeInfoCount.
        // It is reached through defaultTimeInfoUrl instead.
        QCOMPARE(todayInfo->timeInfoCount(), 1);
        QCOMPARE(todayInfo->defaultTimeInfoUrl(), QStringLiteral("/whole"));
        QCOMPARE(container(second.manager(), KvDefs::DIT_Default)->dateInfo(QDate(2006, 7, 1))->timeInfoCount(), 1);
        // Saving a freshly opened window must not add its rows a second time: the file still holds
        // the same six.
        QVERIFY(second.manager()->saveAll());
        QCOMPARE(ScheduleFile(target).rows(), expected);
    }

    // Each spelling leads to the file that the window has open. The first two contain the file's
    // own name; the third is the name of a link that the test creates itself.
    void samePathSpelledOtherwiseIsTheOpenFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spelling");
        QTest::newRow("dot segment") << "same-dot.orvad" << "./same-dot.orvad";
        QTest::newRow("parent segment") << "same-parent.orvad" << "sub/../same-parent.orvad";
        QTest::newRow("symbolic link") << "same-link.orvad" << "link.orvad";
    }
    void samePathSpelledOtherwiseIsTheOpenFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, spelling);
        const QString file = path(name);
        const QDate today = QDate::currentDate();
        // The folder has to exist for "sub/.." to lead anywhere on the file system.
        QDir(m_dir.path()).mkpath("sub");
        {
            ScheduleFile fixture(file);
            fixture.addRow(KvDefs::DIT_Date, today, 60, 120, "/kept");
        }
        // Only the link row gets here: "./same-dot.orvad" contains "same-dot.orvad", but
        // "link.orvad" does not contain "same-link.orvad". The link must point at an existing file
        // for its target to be resolved, so it is made after the fixture.
        if (!spelling.contains(name))
            QVERIFY(QFile::link(file, path(spelling)));
        KvTestHostWindow host(file);
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        const QString other = m_dir.path() + QLatin1Char('/') + spelling;
        QSignalSpy waiting(manager, &KvCalendarManager::requestToOpenWaitingScreen);
        QSignalSpy urls(manager, &KvCalendarManager::scheduleUrlChanged);
        // Both calls must turn the path down before they do anything visible. No waiting screen
        // opens, no path is announced, and the stored row stays single; a Save As onto its own
        // source could otherwise damage the rows it copies from.
        QVERIFY(!manager->openSchedule(other));
        QVERIFY(!manager->saveAs(other));
        QCOMPARE(waiting.count(), 0);
        QCOMPARE(urls.count(), 0);
        QCOMPARE(ScheduleFile(file).rows(), QStringList { row(1, today, "/kept") });
    }

    void failedSaveAsKeepsTheWindowOnItsFile()
    {
        const QString file = path("unwritable-source.orvad");
        const QDate today = QDate::currentDate();
        {
            ScheduleFile fixture(file);
            fixture.addRow(KvDefs::DIT_Date, today, 60, 120, "/kept");
        }
        // A folder that cannot exist (its parent is a regular file): even root cannot write there.
        QFile blocker(path("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        KvTestHostWindow host(file);
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        // The pushed command is the unsaved state that must survive the failure. A window that
        // looked saved after a failed Save As would close without asking.
        manager->pushUndoCommand(new NoOpCommand);
        QSignalSpy urls(manager, &KvCalendarManager::scheduleUrlChanged);
        const QString target = path("blocker/sub/new.orvad");
        QVERIFY(!manager->saveAs(target));
        QCOMPARE(manager->scheduleUrl(), file);
        // Two signals are expected: the manager announces the target, then its own file again once
        // the save has failed. A listener that follows the signal therefore ends on the right
        // path.
        QCOMPARE(urls.count(), 2);
        QCOMPARE(urls.at(0).at(0).toString(), target);
        QCOMPARE(urls.at(1).at(0).toString(), file);
        QVERIFY(manager->hasUnsavedChanges());
        QVERIFY(!manager->lastSaveError().isEmpty());
        // The window still saves into its own file.
        addSlot(manager, KvDefs::DIT_Date, today, 5, "/added");
        QVERIFY(manager->saveAll());
        // One row from the fixture and one from the slot added after the failure.
        QCOMPARE(ScheduleFile(file).rows().size(), 2);
    }

    // Save As that fails while the new file is written: the slots had to lose their ids for that file, and
    // the window goes on with its own. Its next save updates the rows that file holds, not new ones.
    void saveAsFailingInTheWriteKeepsTheRowsOfTheWindowsFile_data()
    {
        QTest::addColumn<QString>("refusedUrl"); // the row the target refuses; empty: every row
        QTest::newRow("every row refused") << QString();
        QTest::newRow("a row refused after others were written") << QStringLiteral("/tomorrow");
    }
    void saveAsFailingInTheWriteKeepsTheRowsOfTheWindowsFile()
    {
        QFETCH(QString, refusedUrl);
        const QDate today = QDate::currentDate();
        const QDate tomorrow = today.addDays(1);
        // Both data rows run this body, and fixtures add to existing files, so the tag gives each
        // of them a source and a target of its own.
        const QString tag = refusedUrl.isEmpty() ? QStringLiteral("all") : QStringLiteral("one");
        const QString file = path("ids-source-" + tag + ".orvad");
        const QString target = path("ids-target-" + tag + ".orvad");
        {
            ScheduleFile fixture(file);
            // A start and end of -1 make this the whole-day schedule of today. The set thus covers
            // a whole-day row, a slot, a second date and a second kind.
            fixture.addRow(KvDefs::DIT_Date, today, -1, -1, "/whole");
            fixture.addRow(KvDefs::DIT_Date, today, 60, 120, "/today");
            fixture.addRow(KvDefs::DIT_Date, tomorrow, 600, 660, "/tomorrow");
            fixture.addRow(KvDefs::DIT_DayOfWeek, QDate(2006, 7, 10), 0, 30, "/monday");
        }
        // A schedule file that takes the first statements of the save and refuses a row.
        {
            ScheduleFile fixture(target);
        }
        {
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refusing"));
            db.setDatabaseName(target);
            QVERIFY(db.open());
            QSqlQuery refuse(db);
            // For "/tomorrow" the clause becomes " WHEN NEW.url = '/tomorrow'", so other rows go
            // in before the refusal. For the empty url there is no clause, and the first insert
            // already fails.
            const QString when
                = refusedUrl.isEmpty() ? QString() : QStringLiteral(" WHEN NEW.url = '%1'").arg(refusedUrl);
            // RAISE(ABORT) makes SQLite reject the insert with the text 'refused'. That word is
            // looked for in lastSaveError below, which shows that the save failed here and not for
            // another reason.
            QVERIFY2(refuse.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON schedule_tbl%1 "
                                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                     .arg(when)),
                qPrintable(refuse.lastError().text()));
            db.close();
        }
        // The handle and the query lived in the block above and are gone by now, as removeDatabase
        // needs.
        QSqlDatabase::removeDatabase(QStringLiteral("refusing"));
        // The id of every row, by "kind|date|url".
        auto storedIds = [](const QString& path) {
            QMultiMap<QString, qint64> ids;
            const QString name = QStringLiteral("ids-") + path;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(path);
                QSqlQuery query(db);
                if (db.open()
                    && query.exec(QStringLiteral("SELECT date_type, date, url, id FROM schedule_tbl"))) {
                    while (query.next())
                        ids.insert(QStringLiteral("%1|%2|%3")
                                       .arg(query.value(0).toInt())
                                       .arg(query.value(1).toString(), query.value(2).toString()),
                            query.value(3).toLongLong());
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
            return ids;
        };
        const QMultiMap<QString, qint64> idsBefore = storedIds(file);
        // The fixture wrote four rows. This also shows that the reader works before an empty
        // result is expected from the target.
        QCOMPARE(idsBefore.size(), 4);

        KvTestHostWindow host(file);
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        KvDateInfo* todayInfo = container(manager, KvDefs::DIT_Date)->dateInfo(today);
        QVERIFY(todayInfo && todayInfo->defaultTimeInfo());
        // Only "/today" is counted; "/whole" is the default time info checked just above.
        QCOMPARE(todayInfo->timeInfoCount(), 1);
        // An edit the file does not hold yet.
        QVERIFY(addSlot(manager, KvDefs::DIT_Date, today, 5, "/added"));
        manager->pushUndoCommand(new NoOpCommand);

        QVERIFY(!manager->saveAs(target));
        QCOMPARE(manager->scheduleUrl(), file);
        QVERIFY(manager->lastSaveError().contains(QStringLiteral("refused")));
        QVERIFY(manager->hasUnsavedChanges());
        // Empty in both cases, also when other rows were accepted before "/tomorrow" was refused.
        // The rows of a save must therefore be written as one unit that is undone as a whole.
        QCOMPARE(storedIds(target), (QMultiMap<QString, qint64>()));
        QCOMPARE(storedIds(file), idsBefore);

        // Saved into its own file: the rows it held keep their ids, the new slot is one row more.
        QVERIFY(manager->saveAll());
        // Taking out the one new row must leave exactly the map from before, ids included. Equal
        // ids mean that the old rows were updated in place; deleting and inserting them again, or
        // adding copies, would change the map.
        QMultiMap<QString, qint64> idsAfter = storedIds(file);
        QCOMPARE(idsAfter.count(row(1, today, "/added")), 1);
        idsAfter.remove(row(1, today, "/added"));
        QCOMPARE(idsAfter, idsBefore);
        // A second save finds every row as the window shows it.
        QVERIFY(manager->saveAll());
        // The four rows of the fixture and "/added". More than five would mean that a save had
        // added rows it should have found.
        QCOMPARE(storedIds(file).size(), 5);
    }

    void removeAllThenSaveDeletesTheKindsEverywhere_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("save") << false;
        QTest::newRow("save as") << true;
    }
    void removeAllThenSaveDeletesTheKindsEverywhere()
    {
        QFETCH(bool, saveAs);
        const QDate today = QDate::currentDate();
        const QString file = path(saveAs ? "removeall-as.orvad" : "removeall.orvad");
        {
            ScheduleFile fixture(file);
            fixture.addRow(KvDefs::DIT_Date, kFarDate, 60, 120, "/far");
            fixture.addRow(KvDefs::DIT_Date, today, 60, 120, "/today");
            fixture.addRow(KvDefs::DIT_DayOfWeek, QDate(2006, 7, 10), 0, 30, "/monday");
        }
        KvTestHostWindow host(file);
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        manager->pushUndoCommand(new NoOpCommand);
        QSignalSpy proceeded(manager, &KvCalendarManager::removeAllProceededChanged);
        QSignalSpy unsaved(manager, &KvCalendarManager::unsavedChangesChanged);
        QSignalSpy menuBar(manager, &KvCalendarManager::changeMenuBarEnabled);
        // With Yes given at once, the question is answered inside the removeAllScheduleByType
        // call. That is why the disabled states can be checked directly after it, while the
        // waiting screen is still up.
        host.setDialogAutoAnswer(QDialogButtonBox::YesRole);
        // Both actions are switched on by hand first, so that finding them off later proves that
        // the waiting screen disabled them.
        host.action(KvDefs::Act_Paste)->setEnabled(true);
        host.action(KvDefs::Act_Remove)->setEnabled(true);
        QSignalSpy pasteStates(manager, &KvCalendarManager::canPasteChanged);
        manager->removeAllScheduleByType(KvDefs::DIT_Date);
        QCOMPARE(host.dialogCount(), 1);
        QCOMPARE(host.lastDialogTitle(), QStringLiteral("Confirm Deletion"));
        QVERIFY(host.lastDialogMessage().contains(QStringLiteral("schedule of date")));
        // Behind the waiting screen the actions stay off, whatever the containers recompute meanwhile.
        QVERIFY(!host.menuBarEnabled());
        QVERIFY(!host.action(KvDefs::Act_Paste)->isEnabled());
        QVERIFY(!host.action(KvDefs::Act_Remove)->isEnabled());
        QVERIFY(host.action(KvDefs::Act_Quit)->isEnabled());
        // Turns the event loop until the removal is over. What follows describes the window after
        // the waiting screen has closed.
        QTRY_VERIFY(host.menuBarEnabled());
        // Afterwards Paste shows the state it had, or the one computed meanwhile (the clipboard holds nothing).
        const bool pasteExpected = pasteStates.isEmpty() || pasteStates.last().at(0).toBool();
        QCOMPARE(host.action(KvDefs::Act_Paste)->isEnabled(), pasteExpected);
        QVERIFY(!manager->isModalDialogOpen());
        QVERIFY(manager->removeAllProceeded());
        QCOMPARE(proceeded.count(), 1);
        // Nothing can undo the deletion, and the file still holds the rows: the window has unsaved changes.
        QVERIFY(!manager->undoStack()->canUndo());
        QVERIFY(manager->hasUnsavedChanges());
        QVERIFY(!unsaved.isEmpty() && unsaved.last().at(0).toBool());
        // One signal switches the menu bar off and one switches it on again.
        QCOMPARE(menuBar.count(), 2);

        QString stored = file;
        if (saveAs) {
            stored = path("removeall-copy.orvad");
            QVERIFY(manager->saveAs(stored));
        } else {
            QVERIFY(manager->saveAll());
        }
        // Saving carries out the deletion in the file, which ends both the removal flag and the
        // unsaved state.
        QVERIFY(!manager->removeAllProceeded());
        QVERIFY(!manager->hasUnsavedChanges());
        QVERIFY(!unsaved.last().at(0).toBool());
        // Only the weekly row is left, whether the window saves into its own file or into a copy.
        // The row at kFarDate goes too, so Save As must not bring rows of a removed kind over from
        // the source.
        QCOMPARE(ScheduleFile(stored).rows(), QStringList { row(8, QDate(2006, 7, 10), "/monday") });
    }

    void removeAllSubjects_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("subject");
        QTest::newRow("all") << int(KvDefs::DIT_All) << QStringLiteral("all schedules");
        // A mask may join several kinds: 24 is 16 + 8, holiday and day of week. The wording
        // changes with the number of kinds, from "schedule of" for one to "schedules of" with a
        // list for several, and "all schedules" for the full mask.
        QTest::newRow("two kinds") << 24 << QStringLiteral("schedules of holiday, day of week");
        QTest::newRow("default") << 32 << QStringLiteral("schedule of default");
    }
    void removeAllSubjects()
    {
        QFETCH(int, mask);
        QFETCH(QString, subject);
        KvTestHostWindow host(path("subjects.orvad"));
        loadHost(host);
        QSignalSpy waiting(host.manager(), &KvCalendarManager::requestToOpenWaitingScreen);
        host.manager()->removeAllScheduleByType(static_cast<KvDefs::DateInfoTypes>(mask));
        QVERIFY(host.manager()->isModalDialogOpen());
        QVERIFY(host.lastDialogMessage().startsWith(QStringLiteral("The %1 will be deleted.").arg(subject)));
        // The same question is asked twice in a row. After the rejection nothing may have started;
        // after the Yes exactly one waiting screen opens, with the same subject in its text.
        host.answerLastDialog(QDialogButtonBox::RejectRole);
        QVERIFY(!host.manager()->isModalDialogOpen());
        QCOMPARE(waiting.count(), 0);
        host.manager()->removeAllScheduleByType(static_cast<KvDefs::DateInfoTypes>(mask));
        host.answerLastDialog(QDialogButtonBox::YesRole);
        QCOMPARE(waiting.count(), 1);
        QCOMPARE(waiting.first().at(0).toString(), QStringLiteral("Deleting %1...").arg(subject));
        QTRY_VERIFY(!host.manager()->isModalDialogOpen());
        QVERIFY(!host.manager()->removeAllProceeded()); // nothing was there to remove
    }

    // The four paths fail at different points: a file that is no SQLite database, a folder, a path
    // whose parent is a regular file, and a valid database whose schedule_tbl has other columns.
    // The last one opens without trouble and is only found out by a check of its table.
    void failingOpenKeepsDataPathAndUndo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a database") << QStringLiteral("text");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("under a regular file") << QStringLiteral("under-file");
        QTest::newRow("foreign schedule table") << QStringLiteral("foreign");
    }
    void failingOpenKeepsDataPathAndUndo()
    {
        QFETCH(QString, kind);
        const QString file = path("keep-" + kind + ".orvad");
        const QDate today = QDate::currentDate();
        {
            ScheduleFile fixture(file);
            fixture.addRow(KvDefs::DIT_Date, today, 60, 120, "/kept");
        }
        QString bad = path("bad-" + kind);
        if (kind == "text") {
            QFile text(bad);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write(QByteArray(4096, 'x'));
        } else if (kind == "folder") {
            QVERIFY(QDir(m_dir.path()).mkpath("bad-folder"));
        } else if (kind == "under-file") {
            QFile text(bad);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.close();
            bad += "/inside.orvad";
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
            db.setDatabaseName(bad);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("CREATE TABLE schedule_tbl (something TEXT)"));
            db.close();
            // The handle lives in the same scope as the removeDatabase call, so it is replaced by
            // an empty one first. Otherwise the connection would still be in use when it is
            // removed.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("foreign");
        }
        KvTestHostWindow host(file);
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        // The entry on the undo stack must still count as unsaved after the failure. An open that
        // cleared the stack before it knew that the new file loads would lose it.
        manager->pushUndoCommand(new NoOpCommand);
        QSignalSpy failed(manager, &KvCalendarManager::openingScheduleFailed);
        QSignalSpy urls(manager, &KvCalendarManager::scheduleUrlChanged);
        QSignalSpy waiting(manager, &KvCalendarManager::requestToOpenWaitingScreen);
        QSignalSpy closing(manager, &KvCalendarManager::requestToCloseWaitingScreen);
        QVERIFY(!manager->openSchedule(bad));
        QCOMPARE(failed.count(), 1);
        QVERIFY(!failed.first().at(0).toString().isEmpty());
        QCOMPARE(manager->scheduleUrl(), file);
        // As with a failed Save As, the new path is announced and then the old one again. The
        // waiting screen likewise opens once and closes once, so no failing open leaves it
        // standing.
        QCOMPARE(urls.count(), 2);
        QCOMPARE(waiting.count(), 1);
        QCOMPARE(closing.count(), 1);
        QVERIFY(manager->hasUnsavedChanges());
        QCOMPARE(container(manager, KvDefs::DIT_Date)->dateInfo(today)->timeInfoCount(), 1);
        QVERIFY(host.menuBarEnabled());
        // The window must still be able to write into its own file, so the failed open may not
        // leave it attached to the bad path.
        QVERIFY(manager->saveAll());
    }

    void openingAnotherFileReplacesDataAndClearsUndo()
    {
        const QString first = path("open-first.orvad");
        const QString second = path("open-second.orvad");
        const QDate today = QDate::currentDate();
        {
            ScheduleFile a(first);
            a.addRow(KvDefs::DIT_Date, today, 60, 120, "/first");
            ScheduleFile b(second);
            b.addRow(KvDefs::DIT_Date, today, 60, 120, "/second");
            b.addRow(KvDefs::DIT_Date, today, 200, 220, "/second-2");
        }
        KvTestHostWindow host(first);
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        // Kept to check after the open that the container is the same object. Views and models may
        // hold on to it, so an open has to change its contents rather than replace it.
        KvDateInfoContainer* dates = container(manager, KvDefs::DIT_Date);
        manager->pushUndoCommand(new NoOpCommand);
        // While the load runs behind the waiting screen the actions and the menu bar are off.
        QAction* remove = host.action(KvDefs::Act_Remove);
        remove->setEnabled(true);
        bool disabledMeanwhile = false;
        // openSchedule returns only when the load is done but turns the event loop in between, so
        // a timer can look at the states during the load. The flag stays true once a tick has seen
        // Delete and the menu bar off together.
        QTimer probe;
        connect(&probe, &QTimer::timeout, this,
            [&] { disabledMeanwhile = disabledMeanwhile || (!remove->isEnabled() && !host.menuBarEnabled()); });
        probe.start(20);
        QAction* find = host.action(KvDefs::Act_Find);
        find->setEnabled(true);
        QVERIFY(manager->openSchedule(second));
        probe.stop();
        QVERIFY(disabledMeanwhile);
        // An action no selection decides gets its state back; Delete has that of the loaded data, where
        // nothing is selected.
        QVERIFY(find->isEnabled());
        QVERIFY(!remove->isEnabled());
        QVERIFY(host.menuBarEnabled());
        QCOMPARE(manager->getDateInfoContainer(KvDefs::DIT_Date), dates);
        QCOMPARE(dates->dateInfo(today)->timeInfoCount(), 2);
        QVERIFY(!manager->hasUnsavedChanges());
        QCOMPARE(manager->scheduleUrl(), second);
    }

    void editStatesAndShownDateAfterAnOpen_data()
    {
        QTest::addColumn<QString>("activated"); // in the main view before the open, with a slot selected
        QTest::addColumn<int>("loadedSlots"); // of the focused date in the file opened
        // Edit Selected Item, Delete, Cut, Copy, Deselect All
        QTest::addColumn<QList<bool>>("expected");
        QTest::newRow("slot activated, the date loaded with slots")
            << "TimeItem" << 2 << QList<bool> { false, false, false, false, false };
        QTest::newRow("slot activated, the date loaded empty")
            << "TimeItem" << 0 << QList<bool> { false, false, false, false, false };
        // No slot of the loaded date is selected, yet Delete, Cut and Copy are expected on, since
        // the activated item is the day column and the date has slots. Edit and Deselect All stay
        // off.
        QTest::newRow("day column activated, the date loaded with slots")
            << "WeekCalendarItem" << 2 << QList<bool> { false, true, true, true, false };
    }

    // After File > Open the date focused before is focused and selected in the loaded data; the side
    // panel's date (the calendar model's current date info) is that date of the loaded data, and the edit
    // commands have the states of what is selected there, not those from before the open.
    void editStatesAndShownDateAfterAnOpen()
    {
        QFETCH(QString, activated);
        QFETCH(int, loadedSlots);
        QFETCH(QList<bool>, expected);
        // The counter gives each data row its own pair of files. With shared names the fixtures
        // would add to the rows of the run before, and loadedSlots would no longer match.
        static int files = 0;
        ++files;
        const QString first = path(QStringLiteral("states-first-%1.orvad").arg(files));
        const QString second = path(QStringLiteral("states-second-%1.orvad").arg(files));
        const QDate today = QDate::currentDate();
        const QDate day = today.addDays(3);
        {
            ScheduleFile a(first);
            a.addRow(KvDefs::DIT_Date, day, 60, 120, "/first");
            ScheduleFile b(second);
            // The slots run from minute 200 to 220 and from 260 to 280, so they do not overlap.
            // With a count of 0 the second file has no row for the day.
            for (int i = 0; i < loadedSlots; ++i)
                b.addRow(KvDefs::DIT_Date, day, 200 + 60 * i, 220 + 60 * i, "/second");
        }
        KvTestHostWindow host(first);
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        KvDateInfoContainer* dates = container(manager, KvDefs::DIT_Date);
        // The slot is called by its name as text, so a rename or another parameter type shows up
        // only at run time, when invokeMethod returns false.
        QVERIFY(QMetaObject::invokeMethod(manager, "setLastPressedViewId", Q_ARG(QString, "mainView")));
        manager->getCalendarModel()->focus(day);
        manager->getCalendarModel()->select(day);
        dates->timeModel(day)->timeInfo(0)->setSelected(true);
        // A bare item with dynamic properties takes the place of a QML delegate; the manager reads
        // these property names when an item is activated. It is declared after the host and so is
        // destroyed before it.
        QQuickItem item;
        item.setProperty("itemType", activated);
        item.setProperty("dateProp", day);
        item.setProperty("indexProp", 0);
        item.setProperty("minutesAtLastPressed", 120.0);
        QVERIFY(QMetaObject::invokeMethod(manager, "onItemActivated", Q_ARG(QQuickItem*, &item)));
        const QList<KvDefs::Actions> ids { KvDefs::Act_EditTimeSchedule, KvDefs::Act_Remove, KvDefs::Act_Cut,
            KvDefs::Act_Copy, KvDefs::Act_DeselectAll };
        const auto states = [&host, &ids] {
            QList<bool> enabled;
            for (KvDefs::Actions id : ids)
                enabled << host.action(id)->isEnabled();
            return enabled;
        };
        // All five commands are on before the open. Any state carried over from the old data would
        // therefore differ from the expected lists, which hold at least two false values each.
        QCOMPARE(states(), (QList<bool> { true, true, true, true, true }));

        QSignalSpy shown(manager->getCalendarModel(), &KvCalendarModel::currentDateInfoChanged);
        QVERIFY(manager->openSchedule(second));
        // Looked up again after the open, because the date infos are replaced by those of the new
        // file even though the container stays.
        KvDateInfo* info = dates->dateInfo(day);
        QVERIFY(info);
        QCOMPARE(info->timeInfoCount(), qsizetype(loadedSlots));
        QCOMPARE(dates->focusedDate(), day);
        QVERIFY(info->focused());
        QVERIFY(info->selected());
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().first().value<KvDateInfo*>(), info);
        QCOMPARE(states(), expected);
    }

    void secondResetReloadsTheSameContainers()
    {
        const QString file = path("reset-twice.orvad");
        const QDate today = QDate::currentDate();
        {
            ScheduleFile fixture(file);
            fixture.addRow(KvDefs::DIT_Date, today, 60, 120, "/stored");
        }
        KvTestHostWindow host(file);
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        KvDateInfoContainer* dates = container(manager, KvDefs::DIT_Date);
        addSlot(manager, KvDefs::DIT_Date, today, 5, "/unsaved");
        manager->pushUndoCommand(new NoOpCommand);
        host.setDialogAutoAnswer(QDialogButtonBox::YesRole);
        // This removal runs behind the waiting screen, and another slot is added before the wait
        // for its end. The reset then has several kinds of unsaved change to drop: two slots, an
        // undo entry and a removed kind.
        manager->removeAllScheduleByType(KvDefs::DIT_DayOfWeek);
        addSlot(manager, KvDefs::DIT_Date, today, 6, "/unsaved-2");
        QTRY_VERIFY(!manager->isModalDialogOpen());
        manager->reset();
        QTest::qWait(250);
        QCOMPARE(container(manager, KvDefs::DIT_Date), dates);
        // The containers are children of the manager, and there are still four of them. A reset
        // that built a new set would leave more behind.
        const QList<KvDateInfoContainer*> containers = manager->findChildren<KvDateInfoContainer*>();
        QCOMPARE(containers.size(), 4);
        QVERIFY(!manager->hasUnsavedChanges());
        QVERIFY(!manager->removeAllProceeded());
        // Only "/stored" is left. Both unsaved slots are gone, because the reset reads the file
        // again.
        QCOMPARE(dates->dateInfo(today)->timeInfoCount(), 1);
    }

    void modelsStayConsistentWhileALoadRuns()
    {
        const QString first = path("tester-first.orvad");
        const QString second = path("tester-second.orvad");
        const QDate today = QDate::currentDate();
        {
            ScheduleFile a(first);
            ScheduleFile b(second);
            // Sixty days from 30 before today to 29 after it, with one slot each. The poked dates
            // below run from today to 19 days later and stay inside that range.
            for (int i = -30; i < 30; ++i)
                b.addRow(KvDefs::DIT_Date, today.addDays(i), 60, 120, "/x");
        }
        KvTestHostWindow host(first);
        // The testers are attached before the first load, so they also check the row signals of
        // that load. In QtTest mode a broken model contract counts as a failure of this test.
        QAbstractItemModelTester calendar(
            host.manager()->getCalendarModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester history(
            host.manager()->urlHistoryModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        // Timers that touch the containers and the models fire while the load turns the event loop.
        int ticks = 0;
        QTimer poke;
        // The lambda refers to local variables, so it must not fire after this function ends; the
        // timer is stopped before the checks and is itself a local. It combines moving, focusing,
        // fresh holiday names and a menu check, all while containers are being refilled.
        connect(&poke, &QTimer::timeout, this, [&] {
            ++ticks;
            const QDate day = today.addDays(ticks % 20);
            manager->onMoveToDate(day);
            emit manager->holidayNamesUpdated();
            manager->getCalendarModel()->focus(day);
            manager->checkMenuEnabled();
        });
        poke.start(1);
        QVERIFY(manager->openSchedule(second));
        manager->reset();
        QTest::qWait(50);
        poke.stop();
        // Without a single tick the load would not have been disturbed at all, and the case would
        // have shown nothing.
        QVERIFY(ticks > 0);
        QCOMPARE(container(manager, KvDefs::DIT_Date)->dateInfo(today)->timeInfoCount(), 1);
    }

    void editStates_data()
    {
        QTest::addColumn<QString>("pressedView");
        QTest::addColumn<int>("slotCount");
        QTest::addColumn<int>("selectedSlots");
        QTest::addColumn<bool>("wholeDay");
        QTest::addColumn<bool>("wholeDaySelected");
        // copy/cut/remove, select all, deselect all, move to selected time, edit
        QTest::addColumn<QList<bool>>("expected");
        // The rows spell out the rules. Copy, Cut and Delete, like Deselect All, need something
        // selected; Select All needs something not yet selected; Move to Selected Time needs a
        // selected slot with times. Edit needs exactly one selected schedule, where the whole day
        // counts as one.
        QTest::newRow("no schedule") << "" << 0 << 0 << false << false
                                     << QList<bool> { false, false, false, false, false };
        // One slot and the whole day make two selected schedules, so Edit is off, while Select All
        // stays on because of the second slot.
        QTest::newRow("slot and whole day selected")
            << "sideView" << 2 << 1 << true << true << QList<bool> { true, true, true, true, false };
        QTest::newRow("only the whole day selected")
            << "sideView" << 2 << 0 << true << true << QList<bool> { true, true, true, false, true };
        QTest::newRow("all slots selected")
            << "mainView" << 2 << 2 << false << false << QList<bool> { true, false, true, true, false };
        QTest::newRow("one slot selected")
            << "mainView" << 2 << 1 << false << false << QList<bool> { true, true, true, true, true };
        QTest::newRow("nothing selected, whole day there")
            << "" << 0 << 0 << true << false << QList<bool> { false, true, false, false, false };
    }
    void editStates()
    {
        QFETCH(QString, pressedView);
        QFETCH(int, slotCount);
        QFETCH(int, selectedSlots);
        QFETCH(bool, wholeDay);
        QFETCH(bool, wholeDaySelected);
        QFETCH(QList<bool>, expected);
        KvTestHostWindow host(path("states.orvad"));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        const QDate today = QDate::currentDate();
        KvDateInfoContainer* dates = container(manager, KvDefs::DIT_Date);
        // Today starts without slots, so the number of slots is exactly slotCount.
        dates->dateInfo(today)->timeModel()->clearTimeInfoList();
        dates->selectDate(today);
        dates->focusDate(today);
        // The slots begin at 8:00, 9:00 and so on for half an hour each. The first selectedSlots
        // of them are selected: with 2 slots and 1 selected, the one at 8:00.
        for (int i = 0; i < slotCount; ++i)
            QVERIFY(addSlot(manager, KvDefs::DIT_Date, today, 8 + i, "/s", i < selectedSlots));
        if (wholeDay)
            dates->dateInfo(today)->createDefaultTimeInfo("/whole", wholeDaySelected);
        if (!pressedView.isEmpty()) {
            QQuickItem* view = host.item(pressedView);
            QVERIFY(view);
            // Centred only from left to right; the point lies 5 pixels above the lower edge of the
            // view. The root document fills the widget's scene, so scene coordinates serve as
            // widget coordinates for the simulated click.
            const QPointF centre = view->mapToScene(QPointF(view->width() / 2, view->height() - 5));
            QTest::mousePress(host.quickWidget(), Qt::LeftButton, {}, centre.toPoint());
            QTest::mouseRelease(host.quickWidget(), Qt::LeftButton, {}, centre.toPoint());
            QCOMPARE(manager->lastPressedViewId(), pressedView);
        }
        // The spies start after the press, so the count of 1 below belongs to the activation
        // alone: one activation reports each state once.
        QSignalSpy copy(manager, &KvCalendarManager::canCopyChanged);
        QSignalSpy remove(manager, &KvCalendarManager::canRemoveChanged);
        QSignalSpy selectAll(manager, &KvCalendarManager::canSelectAllChanged);
        QSignalSpy deselectAll(manager, &KvCalendarManager::canDeselectAllChanged);
        QSignalSpy moveTo(manager, &KvCalendarManager::canMoveToSelectedTimeChanged);
        QSignalSpy edit(manager, &KvCalendarManager::canEditSchdueleChanged);
        manager->onItemActivated(host.item("dayColumn"));
        QCOMPARE(copy.count(), 1);
        const QList<bool> got { copy.last().at(0).toBool(), selectAll.last().at(0).toBool(),
            deselectAll.last().at(0).toBool(), moveTo.last().at(0).toBool(), edit.last().at(0).toBool() };
        QCOMPARE(got, expected);
        // Delete follows the same rule as Copy, which is why both are compared with the first
        // entry.
        QCOMPARE(remove.last().at(0).toBool(), expected.first());
        // The actions follow their signals.
        QCOMPARE(host.action(KvDefs::Act_Copy)->isEnabled(), expected.at(0));
        QCOMPARE(host.action(KvDefs::Act_EditTimeSchedule)->isEnabled(), expected.at(4));
    }

    void activationReadsItemPropertiesOrZeroValues_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("controlType");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("minutes");
        QTest::newRow("time item") << "timeItem" << "" << "TimeItem" << 630.0;
        QTest::newRow("day column") << "dayColumn" << "" << "WeekCalendarItem" << 600.0;
        QTest::newRow("whole-day bar") << "wholeDayBar" << "" << "DefaultTimeItem" << 0.0;
        QTest::newRow("month cell") << "monthCell" << "" << "MonthCellItem" << 0.0;
        QTest::newRow("editor field") << "editorInput" << "TimeItemEditor" << "" << 0.0;
        QTest::newRow("time input") << "timeInput" << "TimeItemEditor" << "TimeInput" << 0.0;
        QTest::newRow("no item properties") << "sideViewItem" << "" << "" << 0.0;
    }
    // An item without the expected properties must still give a complete map of six entries, with
    // empty texts and 0 minutes. Readers of activatedItem can thus rely on the keys being there.
    void activationReadsItemPropertiesOrZeroValues()
    {
        QFETCH(QString, id);
        QFETCH(QString, controlType);
        QFETCH(QString, type);
        QFETCH(double, minutes);
        KvTestHostWindow host(path("activation.orvad"));
        loadHost(host);
        // Both minute values are set for each data row, so a row that expects 0.0 also shows that
        // no value of another item slips in.
        host.item("timeItem")->setProperty("minutesAtLastPressed", 630.0);
        host.item("dayColumn")->setProperty("minutesAtLastPressed", 600.0);
        QQuickItem* item = host.item(id);
        QVERIFY(item);
        host.manager()->onItemActivated(item);
        const QVariantMap activated = host.manager()->activatedItem();
        QCOMPARE(activated.size(), 6);
        QCOMPARE(activated.value("controlType").toString(), controlType);
        QCOMPARE(activated.value("type").toString(), type);
        QCOMPARE(activated.value("minutesAtPressed").toDouble(), minutes);
        QCOMPARE(activated.value("object").value<QQuickItem*>(), item);
        QCOMPARE(host.manager()->isEditorActive(), controlType == "TimeItemEditor");
        // The activated object is guarded: once the item is gone nothing points at it.
        delete item;
        QVERIFY(!host.manager()->activatedItem().value("object").value<QQuickItem*>());
        // Works out the menu states once more after the item is gone. The manager has to cope with
        // an activated item that has no object any longer.
        host.manager()->checkMenuEnabled();
    }

    // A view's date comes from a date of the manager through QML, where it becomes a JS date at UTC
    // midnight; the activation reads back the same day in every zone (this case runs west of UTC too).
    void activationReadsTheDateAViewGotFromTheManager()
    {
        KvTestHostWindow host(path("activation-date.orvad"));
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        const QDate day = QDate::currentDate().addDays(3);
        container(manager, KvDefs::DIT_Date)->focusDate(day);
        QCOMPARE(manager->getFocusedDate(), day);
        QQuickItem* column = host.item("dayColumn");
        // The expression runs in the root document's context, where the item ids and kvcmgr can be
        // resolved. It takes the same way as a binding of a view, so the date is converted to
        // JavaScript and back.
        QQmlExpression assign(qmlContext(host.rootItem()), host.rootItem(),
            QStringLiteral("dayColumn.dateProp = kvcmgr.getFocusedDate()"));
        assign.evaluate();
        // A QML error does not throw in C++; evaluate would just leave dateProp unchanged. The
        // check keeps such an error from looking like a wrong date.
        QVERIFY2(!assign.hasError(), qPrintable(assign.error().toString()));
        manager->onItemActivated(column);
        QCOMPARE(manager->activatedItem().value("date").toDate(), day);
    }

    void editorInputsReportTheirOwnStates()
    {
        KvTestHostWindow host(path("editor.orvad"));
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        QQuickItem* field = host.item("editorInput");
        QQuickItem* timeInput = host.item("timeInput");
        // These properties stand for what a text field knows about itself. While the field is
        // activated, the Undo and Copy states come from it and not from the window.
        field->setProperty("canCopy", true);
        field->setProperty("canUndo", true);
        QSignalSpy undo(manager, &KvCalendarManager::canUndoChanged);
        QSignalSpy copy(manager, &KvCalendarManager::canCopyChanged);
        QSignalSpy pasteAsIs(manager, &KvCalendarManager::canPasteAsIsChanged);
        QSignalSpy remove(manager, &KvCalendarManager::canRemoveChanged);
        manager->onItemActivated(field);
        QCOMPARE(undo.last().at(0).toBool(), true);
        QCOMPARE(copy.last().at(0).toBool(), true);
        QCOMPARE(pasteAsIs.last().at(0).toBool(), false);
        QCOMPARE(remove.last().at(0).toBool(), false);
        // Another input's report and the window's stack are not shown while the field is activated.
        const int copies = copy.count();
        manager->setCanCopy(timeInput, false);
        QCOMPARE(copy.count(), copies);
        const int undos = undo.count();
        manager->pushUndoCommand(new NoOpCommand);
        QCOMPARE(undo.count(), undos);
        manager->setCanCopy(field, false);
        QCOMPARE(copy.last().at(0).toBool(), false);
        // A time input shows the window's stack.
        manager->onItemActivated(timeInput);
        // The command pushed while the field was active was not reported then, but it is on the
        // window's stack. Activating the time input brings that state up.
        QCOMPARE(undo.last().at(0).toBool(), true);
    }

    void editorShownDisablesAllButWindowActions()
    {
        KvTestHostWindow host(path("editor-actions.orvad"));
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        for (QAction* action : *host.actions())
            action->setEnabled(true);
        // One action is off before the editor appears. Afterwards it must still be off, so the
        // states have to be remembered one by one; switching everything on again would fail here.
        host.action(KvDefs::Act_Find)->setEnabled(false);
        manager->setTimeItemEditorIsShown(true);
        for (auto it = host.actions()->cbegin(); it != host.actions()->cend(); ++it) {
            const bool kept = it.key() == KvDefs::Act_Quit || it.key() == KvDefs::Act_About
                || it.key() == KvDefs::Act_MinWindow || it.key() == KvDefs::Act_MaxWindow
                || it.key() == KvDefs::Act_FullScreen;
            QCOMPARE(it.value()->isEnabled(), kept);
        }
        manager->onTimeInfoEditorOpened();
        QVERIFY(!host.action(KvDefs::Act_EditTimeSchedule)->isEnabled());
        manager->setTimeItemEditorIsShown(false);
        for (auto it = host.actions()->cbegin(); it != host.actions()->cend(); ++it)
            QCOMPARE(it.value()->isEnabled(), it.key() != KvDefs::Act_Find);
        QSignalSpy closeAgain(manager, &KvCalendarManager::requestToCloseMainWindow);
        // A close that was asked for while the editor was open is repeated once the editor is
        // closed: with the closing flag set, onTimeInfoEditorClosed asks the main window to close
        // one more time.
        manager->setClosing(true);
        manager->onTimeInfoEditorClosed();
        QCOMPARE(closeAgain.count(), 1);
    }

    void wiringSkipsMissingIds()
    {
        // Copy, Undo and one of the removal commands are not in the table. The wiring has to pass
        // over them and still connect the others, which the next lines check for Delete, Redo and
        // Return to Original Schedule.
        const QSet<int> missing { KvDefs::Act_Copy, KvDefs::Act_Undo, KvDefs::Act_RemoveAllSchedules };
        KvTestHostWindow host(path("wiring.orvad"), missing);
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        QVERIFY(!host.action(KvDefs::Act_Copy));
        QVERIFY(!host.action(KvDefs::Act_ReturnToOriginalSchedule)->isEnabled());
        // The signals are emitted directly, without any change of data, so only the connection
        // from signal to action is tested here.
        emit manager->canRemoveChanged(false);
        QVERIFY(!host.action(KvDefs::Act_Remove)->isEnabled());
        emit manager->canRemoveChanged(true);
        QVERIFY(host.action(KvDefs::Act_Remove)->isEnabled());
        emit manager->canRedoChanged(true);
        QVERIFY(host.action(KvDefs::Act_Redo)->isEnabled());
        emit manager->canReturnToOriginalScheduleView(true);
        QVERIFY(host.action(KvDefs::Act_ReturnToOriginalSchedule)->isEnabled());
        // The removal question opens once the menu is gone: from the event loop.
        host.action(KvDefs::Act_RemoveDateSpecificSchedules)->trigger();
        QCOMPARE(host.dialogCount(), 0);
        QTRY_COMPARE(host.dialogCount(), 1);
        QVERIFY(host.lastDialogMessage().contains("schedule of date"));
        host.answerLastDialog(QDialogButtonBox::RejectRole);
        // Edit Time Schedule opens the editor for the focused date's one selected slot.
        const QDate today = QDate::currentDate();
        KvDateInfoContainer* dates = container(manager, KvDefs::DIT_Date);
        dates->selectDate(today);
        dates->focusDate(today);
        // One selected slot on the focused and selected date is what the edit command needs. The
        // returned pointer must be the very object that the editor request carries.
        KvTimeInfo* slot = addSlot(manager, KvDefs::DIT_Date, today, 9, "/edit", true);
        QSignalSpy editor(manager, &KvCalendarManager::showTimeItemEditorRequested);
        host.action(KvDefs::Act_EditTimeSchedule)->setEnabled(true);
        host.action(KvDefs::Act_EditTimeSchedule)->trigger();
        QCOMPARE(editor.count(), 1);
        QCOMPARE(editor.first().at(0).value<KvTimeInfo*>(), slot);
        QCOMPARE(editor.first().at(2).toBool(), false);
    }

    void contextMenuAndPressesFollowTheViews()
    {
        KvTestHostWindow host(path("presses.orvad"));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        QSignalSpy pressed(manager, &KvCalendarManager::lastPressedViewIdChanged);
        QSignalSpy menu(manager, &KvCalendarManager::contextMenuRequested);
        // Clicks on an item and then sends a context menu event for the same spot, since a left
        // click alone brings none. The manager learns about both through the widget, so the press
        // decides which view the menu request is for.
        auto pressOn = [&](QQuickItem* item) {
            const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() - 3)).toPoint();
            QTest::mousePress(host.quickWidget(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(host.quickWidget(), Qt::LeftButton, {}, at);
            QContextMenuEvent context(QContextMenuEvent::Mouse, at, host.quickWidget()->mapToGlobal(at));
            QCoreApplication::sendEvent(host.quickWidget(), &context);
        };
        pressOn(host.item("monthView"));
        QCOMPARE(manager->lastPressedViewId(), QStringLiteral("monthView"));
        // The month view gets no context menu while the side view does. The event is the same in
        // both cases; only the view pressed before it differs.
        QCOMPARE(menu.count(), 0);
        pressOn(host.item("sideView"));
        QCOMPARE(manager->lastPressedViewId(), QStringLiteral("sideView"));
        QCOMPARE(menu.count(), 1);
        QVERIFY(manager->contextMenuRequestPending());
        QCOMPARE(pressed.count(), 2);
    }

    void modifierKeysNotifyOnChangeOnly()
    {
        // The host is built without document, actions and event filter, because the key handling
        // under test needs only the manager.
        KvTestHostWindow host(path("keys.orvad"), {}, false);
        KvCalendarManager* manager = host.manager();
        // Holding a key sends repeated presses. Three of them may raise one signal only, and the
        // release raises the second.
        QSignalSpy alt(manager, &KvCalendarManager::altKeyPressingChanged);
        manager->onAltKeyPressed();
        manager->onAltKeyPressed();
        manager->onAltKeyPressed();
        QCOMPARE(alt.count(), 1);
        QVERIFY(manager->altKeyPressing());
        manager->onAltKeyReleased();
        QCOMPARE(alt.count(), 2);
        QVERIFY(!manager->altKeyPressing());
    }

    void nestedWaitEndsWithTheAnswerOrTheWindow_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << "yes" << 1;
        QTest::newRow("no") << "no" << 0;
        QTest::newRow("window closed") << "close" << 0;
        QTest::newRow("document gone") << "document" << 0;
    }
    // openMessageDialog waits in a nested event loop, so each way out has to end that loop: an
    // answer, the closing of the window or the loss of the document. Without an answer the result
    // is 0, the same as No.
    void nestedWaitEndsWithTheAnswerOrTheWindow()
    {
        QFETCH(QString, ending);
        QFETCH(int, result);
        KvTestHostWindow host(path("nested.orvad"));
        host.show();
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        QSignalSpy menuBar(manager, &KvCalendarManager::changeMenuBarEnabled);
        bool openMeanwhile = false;
        if (ending == "yes" || ending == "no") {
            host.setMessageAutoAnswer(ending == "yes" ? 1 : 0);
        } else {
            // The timer fires inside the nested loop, 50 ms after the question has been asked. At
            // that moment the dialog must count as open, which is checked after the return.
            QTimer::singleShot(50, &host, [&] {
                openMeanwhile = manager->isModalDialogOpen();
                if (ending == "close")
                    host.close();
                else
                    delete host.rootItem();
            });
        }
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(manager->openMessageDialog("Title", "Question?"), result);
        // The limit shows that the wait was ended by the event and did not run on until some later
        // one.
        QVERIFY(elapsed.elapsed() < 5000);
        QCOMPARE(host.messageDialogCount() > 0 || ending == "document", true);
        // The menu bar goes off for the question and on again afterwards, also when no answer
        // came.
        QCOMPARE(menuBar.count(), 2);
        QCOMPARE(menuBar.at(0).at(0).toBool(), false);
        QCOMPARE(menuBar.at(1).at(0).toBool(), true);
        QVERIFY(!manager->isModalDialogOpen());
        if (ending == "close" || ending == "document")
            QVERIFY(openMeanwhile);
    }

    // The overlap question of a paste runs the event loop: the Yes pastes into the date it was asked for.
    // A reload asked for meanwhile waits until the question has returned, then replaces the date with the
    // file's, the paste with it.
    void pasteAfterTheOverlapQuestionPastesOrGivesUp_data()
    {
        QTest::addColumn<bool>("reload");
        QTest::newRow("nothing meanwhile") << false;
        QTest::newRow("reload meanwhile") << true;
    }
    void pasteAfterTheOverlapQuestionPastesOrGivesUp()
    {
        QFETCH(bool, reload);
        const QDate today = QDate::currentDate();
        const QString file = path(reload ? "paste-reload.orvad" : "paste-plain.orvad");
        {
            ScheduleFile fixture(file);
            fixture.addRow(KvDefs::DIT_Date, today, 540, 600, "/stored");
        }
        KvTestHostWindow host(file);
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        KvDateInfoContainer* dates = container(manager, KvDefs::DIT_Date);
        QVERIFY(QMetaObject::invokeMethod(manager, "setLastPressedViewId", Q_ARG(QString, "mainView")));
        dates->focusDate(today);
        dates->selectDate(today);
        dates->timeModel(today)->selectAllTimeItem();
        manager->copy();
        // The copy pasted at 9:30 of the same date overlaps the stored slot.
        QQuickItem pressed;
        // The item says where to paste: today, at minute 570, which is 9:30. The copied slot is 60
        // minutes long, so it would run from 9:30 to 10:30 and meet the stored one from 9:00 to
        // 10:00.
        pressed.setProperty("itemType", QStringLiteral("WeekCalendarItem"));
        pressed.setProperty("dateProp", today);
        pressed.setProperty("indexProp", 0);
        pressed.setProperty("minutesAtLastPressed", 570.0);
        QVERIFY(QMetaObject::invokeMethod(manager, "onItemActivated", Q_ARG(QQuickItem*, &pressed)));
        const KvDateInfo* before = dates->dateInfo(today);
        // The answer comes after 300 ms and the reload is asked for after 50 ms, so the reload
        // falls into the time when paste is still waiting for the answer.
        host.setMessageAutoAnswer(1, 300);
        if (reload)
            QTimer::singleShot(50, manager, [manager] { manager->reset(); });
        manager->paste();
        QCOMPARE(host.messageDialogCount(), 1);
        KvTimeModel* model = dates->timeModel(today);
        QVERIFY(model);
        // There is one slot, not two: after the Yes the pasted slot takes the place of the one it
        // overlaps.
        QCOMPARE(model->rowCount(), 1);
        if (reload) {
            // When paste returns, the date info is still the old one, so the reload has not taken
            // the date away from under the running paste. The replacement follows from the event
            // loop. The pointer is only compared here, not used.
            QVERIFY(dates->dateInfo(today) == before);
            QTRY_VERIFY(dates->dateInfo(today) != before);
            model = dates->timeModel(today);
            QVERIFY(model);
            QCOMPARE(model->rowCount(), 1);
            // The file still holds the slot at 9:00, since the paste was not saved. The reload
            // brings it back and drops the paste together with its unsaved state.
            QCOMPARE(model->timeInfo(0)->from(), QTime(9, 0));
            QVERIFY(!manager->hasUnsavedChanges());
        } else {
            QCOMPARE(model->timeInfo(0)->from(), QTime(9, 30));
            QCOMPARE(model->timeInfo(0)->to(), QTime(10, 30));
            QVERIFY(manager->hasUnsavedChanges());
        }
    }

    void effectiveScheduleJumpAndReturn()
    {
        KvTestHostWindow host(path("jump.orvad"));
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        KvCalendarModel* model = manager->getCalendarModel();
        // A Wednesday of the loaded range borrows the Wednesday template's schedule.
        QDate wednesday = QDate::currentDate();
        while (wednesday.dayOfWeek() != Qt::Wednesday)
            wednesday = wednesday.addDays(1);
        // 12 July 2006 was a Wednesday and stands for that weekday in the weekly kind. The date
        // itself has no slots, so its schedule type becomes day of week.
        QVERIFY(addSlot(manager, KvDefs::DIT_DayOfWeek, QDate(2006, 7, 12), 9, "/wednesday"));
        KvDateInfoContainer* dates = container(manager, KvDefs::DIT_Date);
        dates->selectDate(wednesday);
        dates->focusDate(wednesday);
        QCOMPARE(dates->dateInfo(wednesday)->scheduleType(), KvDefs::SCT_DayOfWeek);
        QSignalSpy canReturn(manager, &KvCalendarManager::canReturnToOriginalScheduleView);
        QSignalSpy moved(manager, &KvCalendarManager::moveToDate);
        manager->changeMainViewModelByCurrentTarget();
        // The jump puts the view it leaves on a stack, so that going back can return to the same
        // kind and date. A count of 1 means there is one step to go back.
        QCOMPARE(manager->mainViewStackCount(), 1);
        QCOMPARE(model->dateType(), KvDefs::DIT_DayOfWeek);
        QTRY_VERIFY(!moved.isEmpty());
        QCOMPARE(moved.last().at(0).toDate(), QDate(2006, 7, 12));
        // Moving to the focused date while the weekly kind is shown goes to the Date kind's date.
        moved.clear();
        manager->moveToFocusedDate();
        QCOMPARE(moved.last().at(0).toDate(), wednesday);
        moved.clear();
        manager->changeMainViewModelByStackBack();
        QCOMPARE(model->dateType(), KvDefs::DIT_Date);
        QCOMPARE(manager->mainViewStackCount(), 0);
        QCOMPARE(canReturn.last().at(0).toBool(), false);
        QCOMPARE(dates->focusedDate(), wednesday);
        QVERIFY(dates->dateInfo(wednesday)->selected());
        QTRY_VERIFY(!moved.isEmpty());
        QCOMPARE(moved.last().at(0).toDate(), wednesday);
        // A date with its own schedule does not jump.
        addSlot(manager, KvDefs::DIT_Date, wednesday, 10, "/own");
        manager->changeMainViewModelByCurrentTarget();
        // Once the date has a slot of its own, it no longer borrows from the weekly kind. There is
        // nothing to jump to, and the stack stays empty.
        QCOMPARE(manager->mainViewStackCount(), 0);
    }

    void viewTypeMovesToTheWeekStart_data()
    {
        // The number of days from the first day of the week to the Wednesday: 3 from Sunday, 2
        // from Monday, and 0 when the week begins on Wednesday itself.
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<int>("back");
        QTest::newRow("week from Sunday") << 7 << 3;
        QTest::newRow("week from Monday") << 1 << 2;
        QTest::newRow("week from Wednesday") << 3 << 0;
    }
    void viewTypeMovesToTheWeekStart()
    {
        QFETCH(int, firstDay);
        QFETCH(int, back);
        // Set before the host exists, so its first load already uses this week start and no
        // rebuild gets mixed into the signals counted below.
        KvConfig::instance()->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>(firstDay), false);
        KvTestHostWindow host(path("viewtype.orvad"));
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        QDate wednesday = QDate::currentDate();
        while (wednesday.dayOfWeek() != Qt::Wednesday)
            wednesday = wednesday.addDays(1);
        manager->getCalendarModel()->focus(wednesday);
        // Starts from the day view, so that the first change to the week view is a real one. The
        // second call with the same type must send nothing.
        manager->setViewType(KvDefs::View_Day);
        QSignalSpy index(manager, &KvCalendarManager::requestToChangeCurrentIndex);
        QSignalSpy changed(manager, &KvCalendarManager::viewTypeChanged);
        manager->setViewType(KvDefs::View_Week);
        manager->setViewType(KvDefs::View_Week);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(index.count(), 1);
        // The week view goes to the row of the week's first day. Rows are days, so for a week from
        // Monday this is the row of the Wednesday minus 2.
        QCOMPARE(index.first().at(0).toInt(), manager->getCalendarModel()->indexOf(wednesday) - back);
        KvConfig::instance()->setFirstDayOfWeek(Qt::Sunday, false);
    }

    void changingTheFirstDayOfWeekRebuildsTheWeeks()
    {
        KvConfig::instance()->setFirstDayOfWeek(Qt::Sunday, false);
        KvTestHostWindow host(path("firstday.orvad"));
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        KvDateInfoContainer* dates = container(manager, KvDefs::DIT_Date);
        const QDate today = QDate::currentDate();
        dates->selectDate(today);
        dates->focusDate(today);
        QSignalSpy waiting(manager, &KvCalendarManager::requestToOpenWaitingScreen);
        QSignalSpy closing(manager, &KvCalendarManager::requestToCloseWaitingScreen);
        QSignalSpy first(manager, &KvCalendarManager::firstDayOfWeekChanged);
        QSignalSpy last(manager, &KvCalendarManager::lastDayOfWeekChanged);
        QSignalSpy moved(manager, &KvCalendarManager::moveToDate);
        // Sunday is already in force, so the call must not start a rebuild; no waiting screen
        // appears.
        manager->changeFirstDayOfWeek(Qt::Sunday);
        QCOMPARE(waiting.count(), 0);
        // Only the configuration is changed here. The manager hears of it and opens the waiting
        // screen before the call returns, while the rebuild ends later, which is why the closing
        // is waited for.
        KvConfig::instance()->setFirstDayOfWeek(Qt::Monday, false);
        QCOMPARE(waiting.count(), 1);
        QTRY_COMPARE(closing.count(), 1);
        QCOMPARE(first.count(), 1);
        QCOMPARE(first.first().at(0).value<Qt::DayOfWeek>(), Qt::Monday);
        QCOMPARE(last.first().at(0).value<Qt::DayOfWeek>(), Qt::Sunday);
        QCOMPARE(manager->lastDayOfWeek(), Qt::Sunday);
        QCOMPARE(manager->getDayOfWeekSequenceNumber(Qt::Monday), 1);
        // The numbers count from the configured first day: with Monday as 1, Sunday becomes 7.
        QCOMPARE(manager->getDayOfWeekSequenceNumber(Qt::Sunday), 7);
        // The weeks start on Monday now, and the views go back to the date that was focused.
        QCOMPARE(dates->firstDate().dayOfWeek(), int(Qt::Monday));
        // The weekly kind moves its range too. It now begins on 10 July 2006, a Monday, so that
        // its columns match those of the dated weeks.
        QCOMPARE(container(manager, KvDefs::DIT_DayOfWeek)->firstDate(), QDate(2006, 7, 10));
        QVERIFY(!moved.isEmpty());
        QCOMPARE(moved.last().at(0).toDate(), today);
        // Setting Sunday again starts a second rebuild in the host that is still alive. The wait
        // lets it finish before the host is destroyed and the next case begins.
        KvConfig::instance()->setFirstDayOfWeek(Qt::Sunday, false);
        QTRY_COMPARE(closing.count(), 2);
    }

    void toolWindowsGetTheMainWindowAsOwner()
    {
        KvTestHostWindow host(path("owner.orvad"));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Declared after the host, so the tool window goes first and does not outlive its
        // transient parent.
        QWindow tool;
        tool.create();
        host.manager()->setMainWindowAsParent(&tool);
        QCOMPARE(tool.transientParent(), host.windowHandle());
        QCOMPARE(host.manager()->getMainWindowHandle(), host.windowHandle());
        // A null window must be accepted without effect. A manager without a main window, created
        // next, in turn has no handle to offer.
        host.manager()->setMainWindowAsParent(nullptr);
        KvCalendarManager alone(nullptr, path("alone.orvad"));
        QVERIFY(!alone.getMainWindowHandle());
        QSignalSpy shown(host.manager(), &KvCalendarManager::showFilePathRequested);
        host.manager()->showFilePath();
        QCOMPARE(shown.first().at(0).toString(), QDir::toNativeSeparators(path("owner.orvad")));
    }

    void headerTexts()
    {
        KvTestHostWindow host(path("texts.orvad"), {}, false);
        KvCalendarManager* manager = host.manager();
        manager->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        // The month counts from 0, as in JavaScript dates: 0 is January.
        QCOMPARE(manager->getCalenderHeaderString(2025, 0), QStringLiteral("January 2025"));
        QCOMPARE(manager->weekString(), QStringLiteral("Week"));
        manager->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
        QCOMPARE(manager->getCalenderHeaderString(2025, 0), QStringLiteral("2025年 1月"));
        QCOMPARE(manager->toTodayString(), QStringLiteral("今日"));
    }

    // The start-up import: the system locale picks the web source (en_US here, the loopback server).
    void startUpImportRunsOnceForTheFirstWindow()
    {
        if (QLocale::system().territory() != QLocale::UnitedStates)
            QSKIP("this run checks the import of a locale with a web source");
        KvTestHttpServer server;
        QVERIFY(server.listen());
        KvHoliday::ImportHolidaysUS::setBaseUrl(server.baseUrl());
        // The fixture's holidays lie in 2025: they are served as this year's.
        const QDate today = QDate::currentDate();
        const QByteArray ics = movedToYear(KvHolidayTest::fixtureBytes("federal_holidays.ics"), 2025, today.year());
        // New Year's Day of the current year must be in the moved text. This catches a fixture or
        // a shift that would leave the import without a holiday of this year.
        QVERIFY(ics.contains(today.toString(QStringLiteral("yyyy0101")).toUtf8()));
        server.setRoute("/policy-data-oversight/pay-leave/federal-holidays/holidays.ics", serve(ics));
        // Whatever check fails, the later cases find no import switched on and no holiday file.
        const auto restore = qScopeGuard([] {
            KvMainWindowInterface::setOpenWindowCounter({});
            KvConfig::instance()->setAutoImportHolidays(false, false);
            QDir(KvHoliday::Config::holidaysDirPath()).removeRecursively();
        });
        KvConfig::instance()->setAutoImportHolidays(true, false);
        {
            // A second window open: no import.
            KvMainWindowInterface::setOpenWindowCounter([] { return qsizetype(2); });
            KvTestHostWindow second(path("import-second.orvad"));
            loadHost(second);
            QTest::qWait(300);
            QCOMPARE(server.requests().size(), 0);
            KvMainWindowInterface::setOpenWindowCounter({});
        }
        KvTestHostWindow host(path("import.orvad"));
        // The spy is set before the load, because the import is started by the first load and its
        // result may arrive soon after.
        QSignalSpy updated(host.manager(), &KvCalendarManager::holidayNamesUpdated);
        loadHost(host);
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 10000);
        QCOMPARE(server.requests().size(), 1);
        // The Date kind fetched the names; a reset or another file never imports again.
        QTRY_VERIFY(!container(host.manager(), KvDefs::DIT_Date)->holidayNames().isEmpty());
        host.manager()->reset();
        // Long enough for a wrongly repeated import to reach the server. The failure notice of an
        // import comes about a second later, so the check that no dialog appeared is covered too.
        QTest::qWait(1500);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(host.dialogCount(), 0);
        QDir(KvHoliday::Config::holidaysDirPath()).removeRecursively();
        // A window closed while its import still downloads: the import ends without reaching it.
        KvTestHttpServer::Route stall;
        // The server takes the request and leaves it without a finished answer. The request count
        // of 2 shows that the download is under way when the window is destroyed at the end of the
        // block.
        stall.mode = KvTestHttpServer::Mode::Stall;
        server.setRoute("/policy-data-oversight/pay-leave/federal-holidays/holidays.ics", stall);
        {
            KvTestHostWindow doomed(path("import-doomed.orvad"));
            loadHost(doomed);
            QTRY_COMPARE(server.requests().size(), 2);
        }
        // Gives late replies and timers of the destroyed window time to fire while this case is
        // still running, so that a use of the dead window would show here.
        QTest::qWait(1500);
    }

    // Run with a system locale that has no web source: one failure notice about a second after the import.
    void unsupportedLocaleShowsOneFailureNotice()
    {
        if (QLocale::system().territory() == QLocale::UnitedStates
            || QLocale::system().territory() == QLocale::Japan)
            QSKIP("this run checks a locale without a web source");
        const auto restore = qScopeGuard([] { KvConfig::instance()->setAutoImportHolidays(false, false); });
        KvConfig::instance()->setAutoImportHolidays(true, false);
        KvTestHostWindow host(path("import-unsupported.orvad"));
        loadHost(host);
        QTRY_COMPARE_WITH_TIMEOUT(host.dialogCount(), 1, 5000);
        QCOMPARE(host.lastDialogTitle(), QStringLiteral("Holiday Retrieval Failed"));
        QCOMPARE(host.lastDialogId(), 0ull);
        // The wait is longer than the delay of the notice, so a second one would have come by
        // then.
        QTest::qWait(1500);
        QCOMPARE(host.dialogCount(), 1);
    }

    void holidayNamesFromTheTerritoryFile()
    {
        KvTestHostWindow host(path("holiday-names.orvad"));
        loadHost(host);
        KvCalendarManager* manager = host.manager();
        KvHoliday::Database& db = manager->holidayDatabase();
        if (db.holidaysTableName().isEmpty())
            QSKIP("the system locale has no holiday table");
        QVERIFY(db.open());
        QSqlQuery insert(db.database());
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO \"%1\" (date, title) VALUES (:date, :title)")
                                   .arg(db.holidaysTableName())));
        // Four rows in two years, one with an empty title. The checks below expect that row not to
        // count as a holiday.
        const QList<QPair<QString, QString>> rows { { "2024-01-05", "Fifth" }, { "2024-12-25", "Christmas" },
            { "2025-03-01", "" }, { "2025-07-04", "Independence" } };
        for (const auto& r : rows) {
            insert.bindValue(":date", r.first);
            insert.bindValue(":title", r.second);
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }
        // Closed on purpose, so that the manager has to open the database for its own lookup. The
        // check two lines down then requires it to be closed again afterwards.
        db.database().close();
        QCOMPARE(manager->getHolidayName(QDate(2024, 1, 5)), QStringLiteral("Fifth"));
        QVERIFY(!db.database().isOpen()); // left as it was found
        QCOMPARE(manager->getHolidayName(QDate(2025, 3, 1)), QString());
        QCOMPARE(manager->getHolidayName(QDate(2024, 1, 6)), QString());
        QCOMPARE(manager->getHolidayNames(QDate(2024, 12, 1), QDate(2025, 1, 31)).size(), 3);
        QVERIFY(manager->getHolidayNames(QDate(2025, 3, 1), QDate(2024, 3, 1)).isEmpty());
        // From 25 December 2024 on, the titled holidays are that day and 4 July 2025; the row of 1
        // March has no title. With false the given day itself is left out, so one remains.
        QCOMPARE(manager->getHolidayNamesAfterDate(QDate(2024, 12, 25)).size(), 2);
        QCOMPARE(manager->getHolidayNamesAfterDate(QDate(2024, 12, 25), false).size(), 1);
        QCOMPARE(manager->getHolidayNamesbeforeDate(QDate(2024, 12, 25)).size(), 2);
        QVERIFY(!manager->hasHolidaysOfThisAndNextYear());

        // The file's holiday copy and its information change together or not at all: with the information
        // table refusing writes, the holidays stay as they were.
        const QDate soon = QDate::currentDate().addDays(10);
        QVERIFY(db.open());
        {
            // The block ends the query before the database is closed; a living query could keep
            // the connection busy.
            QSqlQuery later(db.database());
            QVERIFY(later.prepare(QStringLiteral("INSERT INTO \"%1\" (date, title) VALUES (:date, :title)")
                                      .arg(db.holidaysTableName())));
            later.bindValue(":date", soon.toString(QStringLiteral("yyyy-MM-dd")));
            later.bindValue(":title", QStringLiteral("Soon"));
            QVERIFY2(later.exec(), qPrintable(later.lastError().text()));
        }
        db.database().close();
        const QString file = path("holiday-names.orvad");
        const QString blocker = QStringLiteral("info-blocker");
        // Reads the copy inside the schedule file through the separate connection, not through the
        // manager, so it shows what is really stored. An SQL error is returned as a line of its
        // own and makes the comparison fail.
        auto storedHolidays = [&] {
            QStringList dates;
            QSqlQuery query(QSqlDatabase::database(blocker));
            if (!query.exec(QStringLiteral("SELECT date, name FROM holidays_tbl ORDER BY date")))
                return QStringList { QStringLiteral("error: ") + query.lastError().text() };
            while (query.next())
                dates.append(query.value(0).toString() + QLatin1Char('|') + query.value(1).toString());
            return dates;
        };
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), blocker);
            raw.setDatabaseName(file);
            QVERIFY(raw.open());
        }
        const QStringList before = storedHolidays();
        // The new holiday must not be in the file yet; otherwise finding it at the end would prove
        // nothing.
        QVERIFY(!before.contains(soon.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("|Soon")));
        // Inserts and updates are both blocked, so the write to info_tbl fails whether the row is
        // already there or not. holidays_tbl has no trigger and accepts its rows.
        for (const char* event : { "INSERT", "UPDATE" }) {
            QSqlQuery block(QSqlDatabase::database(blocker));
            QVERIFY2(block.exec(QStringLiteral("CREATE TRIGGER kv_block_%1 BEFORE %1 ON info_tbl "
                                               "BEGIN SELECT RAISE(ABORT, 'blocked'); END")
                                    .arg(QLatin1String(event))),
                qPrintable(block.lastError().text()));
        }
        QSignalSpy failed(manager, &KvCalendarManager::updatingHolidaysFailed);
        QVERIFY(!manager->updateHolidays());
        QCOMPARE(failed.count(), 1);
        QVERIFY(failed.first().at(0).toString().contains(QStringLiteral("blocked")));
        // The holiday rows could be written, but the information could not. That the old rows are
        // still there means that both belong to one transaction, which was rolled back.
        QCOMPARE(storedHolidays(), before);
        for (const char* event : { "INSERT", "UPDATE" }) {
            QSqlQuery unblock(QSqlDatabase::database(blocker));
            QVERIFY(unblock.exec(QStringLiteral("DROP TRIGGER kv_block_%1").arg(QLatin1String(event))));
        }
        // With the triggers gone the same call succeeds, so the failure before came from the block
        // alone and left nothing behind that stands in the way.
        QVERIFY(manager->updateHolidays());
        QVERIFY(storedHolidays().contains(soon.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("|Soon")));
        QSqlDatabase::database(blocker).close();
        QSqlDatabase::removeDatabase(blocker);
        QDir(KvHoliday::Config::holidaysDirPath()).removeRecursively();
    }

    // A window may show another locale than the system's (a start with --locale); the holidays it shows
    // come from the holiday file of the system's territory and language all the same. The schedule file
    // keeps its copy under that file's pair, so a later start in the other locale finds the copy current
    // and asks nothing, and a second copy replaces the first instead of adding to it.
    // The name of the slot the stored schedule plays at 9:30 on `day`, with the holidays copied into the file.
    static QString playedOn(KvCalendarManager* manager, const QDate& day)
    {
        // The time 9:30 lies inside the holiday slot from minute 540 to 600. An error is returned
        // as text so that the comparison shows it; when nothing is played, the missing entries of
        // the map give an empty name.
        const QVariantMap answer = manager->getScheduleInfo(QDateTime(day, QTime(9, 30)), true);
        if (answer.contains(QStringLiteral("error")))
            return QStringLiteral("error: ") + answer.value(QStringLiteral("error")).toString();
        return answer.value(QStringLiteral("url")).toMap().value(QStringLiteral("name")).toString();
    }

    void holidayCopyKeepsTheHolidayFilesPair_data()
    {
        QTest::addColumn<QStringList>("locales");
        const QString system = QLocale::system().name();
        // The other locale must differ from the system's in language. English is therefore chosen
        // on a Japanese system and Japanese on any other.
        const QString other = QLocale::system().language() == QLocale::Japanese ? QStringLiteral("en_US")
                                                                                : QStringLiteral("ja_JP");
        QTest::newRow("other locale first") << QStringList { other, system };
        QTest::newRow("system locale first") << QStringList { system, other };
    }

    void holidayCopyKeepsTheHolidayFilesPair()
    {
        QFETCH(QStringList, locales);
        const QLocale system = QLocale::system();
        const QString territory = QLocale::territoryToCode(system.territory());
        const QString language = QLocale::languageToCode(system.language());
        QVERIFY(!territory.isEmpty() && !language.isEmpty());
        // A default-constructed QLocale is a copy of the current default. It is taken before the
        // first setDefault, so that the guard can restore it.
        const QLocale before;
        auto restore = qScopeGuard([before] {
            QLocale::setDefault(before);
            QDir(KvHoliday::Config::holidaysDirPath()).removeRecursively();
        });

        // The holiday file of the system's pair holds exactly these holidays.
        const QDate today = QDate::currentDate();
        const QDate first = today.addDays(15);
        const QDate second = today.addDays(45);
        // Replaces the contents of the holiday table with two rows, one fixed and one with the
        // given name. Calling it again with another name acts as a renamed holiday. It returns
        // false as soon as one statement fails, and later ones are then not executed.
        auto storeHolidays = [&](const QString& secondName) {
            KvHoliday::Database db;
            db.setLanguage(system.language());
            db.setTerritory(system.territory());
            if (!db.verify() || !db.open())
                return false;
            QSqlQuery query(db.database());
            bool done = query.exec(QStringLiteral("DELETE FROM \"%1\"").arg(db.holidaysTableName()));
            for (const auto& [date, title] : { std::pair { first, QStringLiteral("Copy Day") },
                     std::pair { second, secondName } }) {
                done = done
                    && query.prepare(QStringLiteral("INSERT INTO \"%1\" (date, title) VALUES (:date, :title)")
                                         .arg(db.holidaysTableName()));
                query.bindValue(QStringLiteral(":date"), date.toString(Qt::ISODate));
                query.bindValue(QStringLiteral(":title"), title);
                done = done && query.exec();
            }
            // Ends the statement before the connection is closed, since the query object is still
            // alive at that point.
            query.finish();
            db.database().close();
            return done;
        };
        QVERIFY(storeHolidays(QStringLiteral("Pair Day")));

        const QString file = path(QStringLiteral("holiday-pair-%1-first.orvad").arg(locales.first()));
        // The codes are part of each line and there is no filter on them. A second copy stored
        // under another pair would appear as additional lines instead of going unnoticed.
        auto storedRows = [&file] {
            const QString name = QStringLiteral("holiday-pair-reader");
            QStringList rows;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                QSqlQuery query(db);
                if (!db.open()
                    || !query.exec(QStringLiteral("SELECT date, name, territory_code, language_code "
                                                  "FROM holidays_tbl ORDER BY date, territory_code")))
                    rows << QStringLiteral("error: ") + query.lastError().text();
                while (query.next())
                    rows << QStringList { query.value(0).toString(), query.value(1).toString(),
                        query.value(2).toString(), query.value(3).toString() }
                                .join(QLatin1Char('|'));
            }
            QSqlDatabase::removeDatabase(name);
            return rows;
        };
        const auto row = [&](QDate date, const QString& title) {
            return QStringList { date.toString(Qt::ISODate), title, territory, language }.join(QLatin1Char('|'));
        };

        // First start: a new file holds no copy, and the user agrees to store one on closing.
        QLocale::setDefault(QLocale(locales.at(0)));
        {
            KvTestHostWindow host(file);
            loadHost(host);
            KvCalendarManager* manager = host.manager();
            QCOMPARE(manager->locale().name(), locales.at(0));
            // A new file has no holiday copy, so it does not match the holiday file.
            // updateHolidays writes the copy and the match follows.
            QVERIFY(!manager->isMatchHolidays());
            QVERIFY(manager->updateHolidays());
            QVERIFY(manager->isMatchHolidays());
            // A holiday schedule, played on the copied holidays whichever language the window speaks.
            KvTimeModel* holidayModel = manager->getTimeModel(QDate(2006, 7, 2), KvDefs::DIT_Holiday);
            QVERIFY(holidayModel);
            // Holiday schedules are kept under 2 July 2006. The slot runs from minute 540 to 600,
            // which is 9:00 to 10:00, so playedOn finds it when it asks for 9:30.
            KvTimeInfo slot(QDate(2006, 7, 2), 540, 600, KvDefs::TIT_Url, KvDefs::DIT_Holiday);
            slot.setName(QStringLiteral("Holiday Loop"));
            slot.setUrl(QStringLiteral("/media/holiday"));
            QVERIFY(holidayModel->insertInStartOrder(slot));
            QVERIFY(manager->saveAll());
            QCOMPARE(playedOn(manager, first), QStringLiteral("Holiday Loop"));
        }
        // Read after the host has ended, so this is what a later start finds. The codes are the
        // system's, whichever locale the window had.
        QCOMPARE(storedRows(), QStringList({ row(first, "Copy Day"), row(second, "Pair Day") }));

        // Second start in the other locale: nothing changed, nothing to ask. A renamed holiday then
        // replaces the stored one.
        QLocale::setDefault(QLocale(locales.at(1)));
        {
            KvTestHostWindow host(file);
            loadHost(host);
            KvCalendarManager* manager = host.manager();
            QCOMPARE(manager->locale().name(), locales.at(1));
            // The first check of the second start: although the window speaks another language,
            // the stored copy counts as current, and the user would not be asked again.
            QVERIFY(manager->isMatchHolidays());
            QCOMPARE(playedOn(manager, first), QStringLiteral("Holiday Loop"));
            // Only the name changes, not the date, and that must be enough to end the match. The
            // update then leaves two rows, not three, because the renamed holiday replaces the old
            // entry.
            QVERIFY(storeHolidays(QStringLiteral("Renamed Day")));
            QVERIFY(!manager->isMatchHolidays());
            QVERIFY(manager->updateHolidays());
            QVERIFY(manager->isMatchHolidays());
        }
        QCOMPARE(storedRows(), QStringList({ row(first, "Copy Day"), row(second, "Renamed Day") }));
    }

    void folderChoosersGoThroughTheSeam()
    {
        KvTestHostWindow host(path("folders.orvad"));
        KvCalendarManager* manager = host.manager();
        QStringList starts;
        QList<QWidget*> parents;
        // The chooser is shared by all managers, and this one captures local variables by
        // reference. It is taken out again right after the two calls, before those variables go
        // out of scope.
        KvCalendarManager::setFolderChooser([&](QWidget* parent, const QString& title, const QString& start) {
            starts.append(title + "|" + start);
            parents.append(parent);
            return QStringLiteral("/chosen");
        });
        QCOMPARE(manager->showDirectoryDialog(path("missing-folder")), QStringLiteral("/chosen"));
        QCOMPARE(manager->showFolderDialog("/any/start"), QStringLiteral("/chosen"));
        KvCalendarManager::setFolderChooser({});
        // The folder asked for does not exist, so the dialog starts in the default data folder.
        // showFolderDialog, in contrast, passes its start path on unchecked.
        QCOMPARE(starts.at(0), "Choose the Data Folder|" + manager->defaultDataFolderPath());
        QCOMPARE(starts.at(1), QStringLiteral("Select Data Folder|/any/start"));
        // The dialog's parent is a widget made for it inside the host, not the host itself; its
        // own parent must be the main window.
        QVERIFY(parents.at(0) && parents.at(0)->parentWidget() == &host);
        QString message;
        QVERIFY(!manager->openPathWithFileBrowser(path("nothing-here"), &message));
        QCOMPARE(message, QStringLiteral("The specified path does not exist."));
        QCOMPARE(manager->removePrefix("FILE:///Tmp/X", "file://"), QStringLiteral("/tmp/x"));
        QCOMPARE(manager->removePrefix("FILE:///Tmp/X", "file://", false), QStringLiteral("FILE:///Tmp/X"));
    }
};

// Creates the application object that the widgets need and runs the private slots. The moc file is
// included below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestKvCalendarController)
#include "tst_kvcalendarcontroller.moc"
