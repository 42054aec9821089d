// The stored-schedule checker in its real floating window over a calendar manager whose schedule was
// saved by the data model: what it shows for a table of moments (exclusive end, all-day slot, a trigger at
// its minute and one minute later, 24:00, nothing anywhere), edits not yet saved, a missing file, a name
// with markup that must read as typed and load nothing, two quick checks, the layout of the holiday box,
// and its keys and Dismiss.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvexecutableinfo.h"
#include "kvfloatingwindow.h"
#include "kvholidayconfig.h"
#include "kvholidaydatabase.h"
#include "kvloadwatch.h"
#include "kvtesthostwindow.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QDir>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QQuickItem>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Checks what the schedule checker reports for a given day and minute. The checker answers from
// the saved schedule file and not from the manager's data in memory, so each test's slots are
// added and saved before it can see them. The check() helper fills in the inputs, starts the QML
// function and waits until its refresh is over, then returns the rows as plain strings. A local
// server counts connections, to show that markup in a name loads nothing.
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)

using KorvantaControl::KvFloatingWindow;

class TestKvScheduleChecker : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<KvTestHostWindow> m_host;
    // Ten days after today. The days at 0, 1 and 3 from here hold slots; those at 4 to 7 start
    // free, and several tests rely on that.
    QDate m_day;
    // Kept so that a test can delete the file under the running manager.
    QString m_file;
    QTcpServer m_server; // stands in for a remote picture host
    // Counts over the whole run and is not reset, so a connection made during an earlier test
    // counts as well.
    int m_requests = 0;

    KvCalendarManager* manager() const { return m_host->manager(); }
    KvTimeModel* model(QDate date) const { return manager()->getTimeModel(date, KvDefs::DIT_Date); }
    KvFloatingWindow* window() const { return manager()->scheduleChecker(); }
    QQuickItem* root() const
    {
        KvFloatingWindow* w = window();
        return w && w->rootItem() ? w->rootItem()->findChild<QQuickItem*>(QStringLiteral("scheduleChecker")) : nullptr;
    }
    // Unlike the dialog itself, its parts are reached through properties of the root item and not
    // by object name. Null when there is no root or the property holds no item.
    QQuickItem* part(const char* name) const { return root() ? root()->property(name).value<QQuickItem*>() : nullptr; }
    // Needs the server's port, so it may be called only once initTestCase() has started listening.
    // The "a<b" at the end adds a bare less-than sign to the complete tag.
    QString markupName() const
    {
        return QStringLiteral("<img src=\"http://127.0.0.1:%1/p.png\">a<b").arg(m_server.serverPort());
    }

    // Works on the model in memory; the checker sees the slot only after saveAll(). Returns the
    // stored row, or null when the insert is refused.
    KvTimeInfo* addSlot(QDate date, double from, double to, const QString& name, const QString& url,
        KvDefs::TimeInfoTypes type = KvDefs::TIT_Url)
    {
        KvTimeInfo slot(date, from, to, type, KvDefs::DIT_Date);
        slot.setName(name);
        slot.setUrl(url);
        // A trigger gets two programs, so that the list of several can be checked. The first has
        // angle brackets in its path, which must come out escaped.
        if (type == KvDefs::TIT_Trigger) {
            KvExecutableInfo first = KvExecutableInfo::predefinedInfo(KvDefs::TRG_UserDefined);
            first.setPath(QStringLiteral("/opt/tools/a<b>"));
            first.setDescription(QStringLiteral("first"));
            slot.setExecutableInfo({ first, KvExecutableInfo::predefinedInfo(KvDefs::TRG_Restart) });
        }
        if (!model(date)->insertInStartOrder(slot))
            return nullptr;
        // The start time is compared too, because the trigger is added with an empty name.
        for (KvTimeInfo* row : model(date)->timeInfoList())
            if (row->name() == name && row->fromTimeToMinutes() == from)
                return row;
        return nullptr;
    }

    bool openChecker()
    {
        manager()->openScheduleChecker();
        // The content is awaited first. Once root() is not null the window exists as well, so it
        // can be passed to the exposure wait.
        if (!QTest::qWaitFor([this] { return root() != nullptr; }, 5000))
            return false;
        return QTest::qWaitForWindowExposed(window());
    }

    // Sets the inputs and runs Check to the end of its refresh; the rows as "label:value".
    QStringList check(QDate date, int minutes, bool useHolidays = true)
    {
        QQuickItem* dates = part("dateSelector");
        // Setting the property only stores the date; selectDefaultDate then makes it the chosen
        // one.
        dates->setProperty("defaultDate", QDateTime(date, QTime(0, 0)));
        QMetaObject::invokeMethod(dates, "selectDefaultDate");
        // Minutes from midnight, from 0 up to 1440, which stands for 24:00.
        part("timeSelector")->setProperty("timeMinutes", minutes);
        part("useHolidayInScheduleCheckBox")->setProperty("checked", useHolidays);
        QMetaObject::invokeMethod(root(), "checkSchedule");
        // Relies on checkSchedule having turned refreshing on by the time it returns. A timeout
        // gives a marker row, so the caller's comparison fails with a readable text and not on
        // stale rows.
        if (!QTest::qWaitFor([this] { return !root()->property("refreshing").toBool(); }, 5000))
            return { QStringLiteral("<refresh did not end>") };
        return rows();
    }
    // Reads the model behind the grid and not the labels, so values appear with their escapes and
    // tags, as in "Name:<i>- None -</i>".
    QStringList rows() const
    {
        QStringList out;
        for (const QVariant& row : root()->property("timeInfoModel").toList()) {
            const QVariantMap map = row.toMap();
            out << map.value(QStringLiteral("name")).toString() + QLatin1Char(':') + map.value(QStringLiteral("value")).toString();
        }
        return out;
    }
    // Uses the manager's locale, as the checker's own date rows are expected to.
    QString longDate(QDate date) const { return manager()->locale().toString(date, QLocale::LongFormat); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // No port is given, so the system picks a free one.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        // Each connection is counted and dropped without an answer. Taking it out of the queue
        // lets the next one be handled too.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            ++m_requests;
            delete m_server.nextPendingConnection();
        });
    }

    void init()
    {
        static int files = 0;
        m_file = m_dir.filePath(QStringLiteral("c%1.orvad").arg(++files));
        m_host = std::make_unique<KvTestHostWindow>(m_file);
        m_host->setGeometry(100, 100, 900, 600);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        QVERIFY(kvLoadAndWaitForToday(manager()));
        QTRY_VERIFY(!manager()->isBusy());
        m_day = QDate::currentDate().addDays(10);
        // 9:00 to 17:00. The trigger below has no length and fires at 10:00, inside this slot, so
        // minute 600 has to show both.
        QVERIFY(addSlot(m_day, 540, 1020, QStringLiteral("Lobby"), QStringLiteral("/media/lobby")));
        QVERIFY(addSlot(m_day, 600, 600, QString(), QString(), KvDefs::TIT_Trigger));
        // A day with only an all-day slot, which has a folder but no name or hours to show.
        QVERIFY(manager()->getDateInfoContainer(KvDefs::DIT_Date)->dateInfo(m_day.addDays(1))
                    ->createDefaultTimeInfo(QStringLiteral("/media/all"), false));
        QVERIFY(addSlot(m_day.addDays(3), 0, 60, markupName(), QStringLiteral("/media/x")));
        // Must come before the checks, since they read the file.
        QVERIFY(manager()->saveAll());
        QVERIFY(openChecker());
    }

    void cleanup() { m_host.reset(); }

    // The dates depend on the day of the run, so the rows hold @0 for m_day and @1 for the day
    // after, filled in by rowsForMoments().
    void rowsForMoments_data()
    {
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QStringList>("expected");
        // Minute 570 is 9:30, inside Lobby's 9:00 to 17:00.
        QTest::newRow("timed") << 0 << 570
                               << QStringList { "View Type:Date", "Schedule Type:Timed Schedule", "Date:@0",
                                      "Time:9:00 - 17:00", "Name:Lobby", "Folder:/media/lobby" };
        // 1020 is 17:00, the very end of Lobby. The day does have a schedule, so its view type and
        // date are still shown.
        QTest::newRow("end is exclusive") << 0 << 1020
                                          << QStringList { "View Type:Date", "Schedule Type:Not Scheduled", "Date:@0" };
        QTest::newRow("a minute after the trigger") << 0 << 601
                                                    << QStringList { "View Type:Date", "Schedule Type:Timed Schedule",
                                                           "Date:@0", "Time:9:00 - 17:00", "Name:Lobby",
                                                           "Folder:/media/lobby" };
        // An all-day slot gives neither a Time nor a Name row.
        QTest::newRow("all day") << 1 << 720
                                 << QStringList { "View Type:Date", "Schedule Type:All Day Schedule", "Date:@1",
                                        "Folder:/media/all" };
        // 24:00 on the day before m_day is 0:00 on m_day. That day has a schedule, but Lobby
        // starts only at 9:00.
        QTest::newRow("24:00 is the next day") << -1 << 1440
                                               << QStringList { "View Type:Date", "Schedule Type:Not Scheduled", "Date:@0" };
        // No slot on that day in any view, so the type is unknown and there is no Date row either.
        QTest::newRow("nothing anywhere") << 5 << 600 << QStringList { "View Type:Unknown", "Schedule Type:Not Scheduled" };
    }

    void rowsForMoments()
    {
        QFETCH(int, dayOffset);
        QFETCH(int, minutes);
        QFETCH(QStringList, expected);
        for (QString& row : expected) {
            row.replace(QStringLiteral("@0"), longDate(m_day));
            row.replace(QStringLiteral("@1"), longDate(m_day.addDays(1)));
        }
        QCOMPARE(check(m_day.addDays(dayOffset), minutes), expected);
        // The line above the rows names the moment asked, 24:00 as the next day's midnight.
        const QDateTime at = QDateTime(m_day.addDays(dayOffset), QTime(0, 0)).addSecs(minutes * 60);
        QCOMPARE(part("dateTimeLabel")->property("text").toString(), manager()->locale().toString(at, QLocale::LongFormat));
        // "Not Scheduled" is italic with its tool tip.
        const QVariantList model = root()->property("timeInfoModel").toList();
        const QVariantMap type = model.at(1).toMap();
        // Row 1 is the schedule type in each expected list. Its tool tip must be there for "Not
        // Scheduled" and empty for the other types.
        QCOMPARE(type.value("toolTip").toString().isEmpty(), !expected.at(1).endsWith(QStringLiteral("Not Scheduled")));
    }

    void aTriggerAtItsMinuteAddsItsBlock()
    {
        const QStringList shown = check(m_day, 600);
        // Rows 0 to 5 describe Lobby, as at any other minute of it. Joined into one string, a
        // mismatch prints them together.
        QCOMPARE(shown.mid(0, 6).join(QLatin1Char('|')),
            QStringList({ "View Type:Date", "Schedule Type:Timed Schedule", "Date:" + longDate(m_day),
                "Time:9:00 - 17:00", "Name:Lobby", "Folder:/media/lobby" })
                .join(QLatin1Char('|')));
        QCOMPARE(shown.at(6), QStringLiteral("Trigger:"));
        const QVariantList model = root()->property("timeInfoModel").toList();
        // Row 6 is a heading with no value; the trigger's own rows start at 7.
        QVERIFY(model.at(6).toMap().value("isLabel").toBool());
        // The time is a single moment and not a range, and the empty name is replaced by an italic
        // placeholder.
        QCOMPARE(shown.mid(7, 5),
            QStringList({ "View Type:Date", "Schedule Type:Trigger", "Date:" + longDate(m_day), "Time:10:00",
                "Name:<i>- None -</i>" }));
        // Two programs, each on its own line with all six entries, the path escaped.
        const QString property = shown.at(12);
        QVERIFY2(property.startsWith(QStringLiteral("Property:\u300AType\u300B Custom Trigger | \u300AName\u300B ")), qPrintable(property));
        // One line break ends each of the two programs.
        QCOMPARE(property.count(QStringLiteral("<br>\n")), 2);
        QVERIFY(property.contains(QStringLiteral("\u300APath\u300B /opt/tools/a&lt;b&gt; | ")));
        QVERIFY(property.contains(QStringLiteral("\u300ADescription\u300B first<br>\n")));
        // Six entries need five separators, which makes ten for two programs.
        QCOMPARE(property.count(QStringLiteral(" | ")), 10);
    }

    // The same question is asked twice, before and after saving, and only the second answer may
    // know the slot.
    void unsavedEditsAreUnseen()
    {
        const QDate day = m_day.addDays(4);
        QVERIFY(addSlot(day, 0, 120, QStringLiteral("Late"), QStringLiteral("/media/late")));
        QCOMPARE(check(day, 60).first(), QStringLiteral("View Type:Unknown"));
        QVERIFY(manager()->saveAll());
        QCOMPARE(check(day, 60).at(4), QStringLiteral("Name:Late"));
    }

    void aNameWithMarkupReadsAsTypedAndLoadsNothing()
    {
        const QStringList shown = check(m_day.addDays(3), 30);
        // The checker's escaping also covers the apostrophe, which toHtmlEscaped() leaves alone.
        // The name has none, so the replacement changes nothing here.
        QCOMPARE(shown.at(4), QStringLiteral("Name:") + markupName().toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;")));
        // Drawn as rich text: the label shows the characters, and nothing asks the server.
        QQuickItem* value = nullptr;
        // The cells of the grid are named by row, so rowValue4 belongs to the Name row, index 4 in
        // the list above.
        for (QQuickItem* cell : part("gridLayout")->childItems())
            if (cell->objectName() == QLatin1String("rowValue4"))
                value = cell;
        QVERIFY(value);
        // Rich text would turn an unescaped tag into an image, which is what gives the request
        // count its meaning.
        QCOMPARE(value->property("textFormat").toInt(), int(Qt::RichText));
        // Grabbing makes the window render, and the wait lets the event loop report a connection
        // if one was made.
        window()->grabWindow();
        QTest::qWait(500);
        QCOMPARE(m_requests, 0);
    }

    void aMissingFileShowsOneErrorRow()
    {
        // The manager still has the schedule in memory, so the error shows that the checker went
        // to the file.
        QVERIFY(QFile::remove(m_file));
        const QStringList shown = check(m_day, 600);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("An error occurred:The specified data path does not exist.")),
            qPrintable(shown.first()));
        QVERIFY(root()->property("timeInfoModel").toList().first().toMap().value("isError").toBool());
        // The button must come back after an error, so that the check can be repeated.
        QVERIFY(part("checkButton")->isEnabled());
    }

    void twoQuickChecksEndOnTheLast()
    {
        check(m_day, 570);
        // The second answer comes while the first one slides in, after its rows were built.
        part("timeSelector")->setProperty("timeMinutes", 1020);
        QMetaObject::invokeMethod(root(), "checkSchedule");
        // Three rows mean that the 17:00 answer is built and may still be sliding in, which is the
        // moment the next check should hit.
        QTRY_VERIFY(rows().size() == 3 || !root()->property("refreshing").toBool());
        part("timeSelector")->setProperty("timeMinutes", 570);
        QMetaObject::invokeMethod(root(), "checkSchedule");
        QTRY_VERIFY(!root()->property("refreshing").toBool());
        // Six rows belong to 9:30, the last question asked. Equal serials show that no fetched
        // answer is still waiting to be shown.
        QCOMPARE(rows().size(), 6);
        QCOMPARE(root()->property("shownSerial"), root()->property("fetchedSerial"));
    }

    // A date that is a holiday only in the holidays the schedule file stored, and one that is a holiday only
    // in the territory's holiday file: the box decides which of them gets the holiday schedule.
    void bothHolidaySources()
    {
        KvHoliday::Database& db = manager()->holidayDatabase();
        if (db.holidaysTableName().isEmpty())
            QSKIP("the locale has no holiday table");
        QVERIFY2(db.verify(), qPrintable(db.errorString()));
        const QDate stored = m_day.addDays(6);
        const QDate fresh = m_day.addDays(7);
        // Adds or deletes one holiday in the table. A table name cannot be bound as a value, so it
        // is put into the text as a quoted identifier while the date is bound. On failure the
        // comma expression logs the error and yields false.
        auto setHoliday = [&](QDate date, bool holiday) {
            QSqlQuery query(db.database());
            const QString sql = holiday ? QStringLiteral("INSERT INTO \"%1\" (date, title) VALUES (:date, 'Day off')")
                                        : QStringLiteral("DELETE FROM \"%1\" WHERE date = :date");
            query.prepare(sql.arg(db.holidaysTableName()));
            query.bindValue(QStringLiteral(":date"), date.toString(Qt::ISODate));
            return query.exec() || (qWarning() << query.lastError().text(), false);
        };
        // The first holiday has to be in the database before saveAll(), which stores the holidays
        // known at that time in the schedule file.
        QVERIFY(db.open());
        QVERIFY(setHoliday(stored, true));
        db.database().close();
        // Runs from 0:00 to 24:00 but is of the timed kind, so the checker calls it a Timed
        // Schedule. The model below is asked for with the same date.
        KvTimeInfo show(QDate(2006, 7, 2), 0, 1440, KvDefs::TIT_Url, KvDefs::DIT_Holiday);
        show.setName(QStringLiteral("Holiday show"));
        show.setUrl(QStringLiteral("/media/holiday"));
        QVERIFY(manager()->getTimeModel(QDate(2006, 7, 2), KvDefs::DIT_Holiday)->insertInStartOrder(show));
        QVERIFY(manager()->saveAll());
        QVERIFY(db.open());
        // Swapping the two dates after the save makes the sources differ: the file knows only the
        // first as a holiday, the database only the second.
        QVERIFY(setHoliday(stored, false));
        QVERIFY(setHoliday(fresh, true));
        db.database().close();

        // With the box on, the file's holidays decide; with it off, the database's. Each date
        // therefore gets the holiday schedule in just one of the two states.
        QCOMPARE(check(stored, 600, true).mid(0, 2), QStringList({ "View Type:Holiday", "Schedule Type:Timed Schedule" }));
        QCOMPARE(check(stored, 600, false).first(), QStringLiteral("View Type:Unknown"));
        QCOMPARE(check(fresh, 600, true).first(), QStringLiteral("View Type:Unknown"));
        QCOMPARE(check(fresh, 600, false).mid(0, 2), QStringList({ "View Type:Holiday", "Schedule Type:Timed Schedule" }));
        // Removes the changed database, so that the added holiday does not reach later tests.
        QDir(KvHoliday::Config::holidaysDirPath()).removeRecursively();
    }

    void theHolidayBoxCellAndTheKeys()
    {
        QQuickItem* cell = part("checkBoxCell");
        QQuickItem* dates = part("dateSelector");
        QQuickItem* box = part("useHolidayInScheduleCheckBox");
        // The wide window has room for the box beside the date selector; the narrow one wraps it
        // to another row.
        for (int width : { 1000, 300 }) {
            window()->resize(width, 420);
            QTRY_VERIFY(root()->width() < width);
            QTest::qWait(50);
            // One is added on both sides because qFuzzyCompare() does not work for values at zero,
            // and the top row may have y = 0.
            if (qFuzzyCompare(cell->y() + 1, dates->y() + 1))
                QCOMPARE(cell->height(), dates->height());
            else
                QCOMPARE(cell->height(), box->height());
            // In both layouts the box sits on the bottom edge of its cell.
            QCOMPARE(cell->mapToScene(QPointF(0, cell->height())).y(), box->mapToScene(QPointF(0, box->height())).y());
            // Makes sure that each width really gave its own layout, so that both branches above
            // are run.
            QCOMPARE(width == 1000, qFuzzyCompare(cell->y() + 1, dates->y() + 1));
        }

        // Shift+Tab from Check goes to the minute input.
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        part("checkButton")->forceActiveFocus();
        // Keyboards report Shift+Tab as Backtab with Shift held, so the test sends the same.
        QTest::keyClick(window(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(part("timeSelector")->property("minuteInputItem").value<QQuickItem*>()->hasActiveFocus());

        // Dismiss closes the window with its animation and turns itself off.
        QPointer<KvFloatingWindow> w = window();
        QQuickItem* dismiss = part("dismissButton");
        QTest::mouseClick(w, Qt::LeftButton, {}, dismiss->mapToScene(QPointF(dismiss->width() / 2, dismiss->height() / 2)).toPoint());
        // Checked straight after the click, without polling: the button must be off before the
        // closing animation ends, so a second click cannot start another close.
        QVERIFY(!dismiss->isEnabled());
        // The pointer turns null when the animation is over and the window destroyed; the manager
        // must then have let go of it too.
        QTRY_VERIFY(w.isNull());
        QCOMPARE(manager()->scheduleChecker(), nullptr);
    }
};

// The included file below holds the generated meta-object code of the class above, which has no
// header of its own.
QTEST_MAIN(TestKvScheduleChecker)
#include "tst_kvschedulechecker.moc"
