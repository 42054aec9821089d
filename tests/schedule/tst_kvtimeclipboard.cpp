// Slots through the system clipboard: the exact bytes of "application/tavik-timeinfo", copy, cut, paste and
// paste as is at the activated item's minute, the paste states, and foreign data pasting nothing.
#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtestwindow.h"
#include "kvtimemodel.h"

#include <QCborStreamReader>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString timeInfoMime = QStringLiteral("application/tavik-timeinfo");

using Range = QPair<QTime, QTime>;

// Keeps the model's own order, so comparing two lists checks the order of the slots as well as
// their times.
QList<Range> rangesOf(const KvTimeModel* model)
{
    QList<Range> ranges;
    for (const KvTimeInfo* info : model->timeInfoList())
        ranges.append({ info->from(), info->to() });
    return ranges;
}

using Window = KvTestWindow;
} // namespace

// The system clipboard is shared by the whole process, while each test opens its own window on its
// own file. A window must exist before the clipboard changes if its paste signals are to be
// observed.
class TestKvTimeClipboard : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    int m_files = 0;
    // Counts up before building the name, so the first call gives c1.orvad and the next c2.orvad.
    // No window finds the slots or undo steps of an earlier test or data row.
    QString newFile() { return m_dir.filePath(QStringLiteral("c%1.orvad").arg(++m_files)); }

private slots:
    // Pins the default locale, so text formatted with it does not vary with the machine that runs
    // the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs before each test function and each data row. Without it, slots copied by one test would
    // still be on the clipboard when the next window opens.
    void init() { QGuiApplication::clipboard()->clear(); }

    // Compares the complete output byte for byte, since other programs may hold or supply this
    // format. The null pointer stands for "no whole-day slot", so the list has one entry.
    void bytesOfOneSlot()
    {
        KvTimeInfo slot(QDate(2025, 1, 2), QTime(10, 0), QTime(11, 0), KvDefs::TIT_Url, KvDefs::DIT_Date);
        slot.setName(QStringLiteral("News"));
        slot.setUrl(QStringLiteral("C:/Media/news"));
        const QByteArray bytes
            = KvCalendarManager::timeInfoClipboardData(QDate(2025, 1, 2), nullptr, { &slot });
        // Maps and lists have indefinite length: bf or 9f opens them and ff closes them. A text is
        // preceded by 0x60 plus its length, so the four letters of "Date" follow 64 and the ten of
        // the date follow 6a. The literals are split after each escape because a hex escape takes
        // in all hex digits that follow: "\x64Date" would swallow the D and the a. The times are
        // 64-bit floats after fb, 600 for 10:00 and 660 for 11:00. The last four ff close the
        // empty program list, the slot, the slot list and the root.
        const QByteArray expected = QByteArray::fromHex("bf")
            + "\x64"
              "Date"
              "\x6a"
              "2025-01-02"
              "\x68"
              "TimeInfo"
            + QByteArray::fromHex("9fbf")
            + "\x69"
              "IsDefault"
            + QByteArray::fromHex("f4")
            + "\x6b"
              "FromMinutes"
            + QByteArray::fromHex("fb4082c00000000000")
            + "\x69"
              "ToMinutes"
            + QByteArray::fromHex("fb4084a00000000000")
            + "\x64"
              "Name"
              "\x64"
              "News"
              "\x63"
              "Url"
              "\x6d"
              "C:/Media/news"
              "\x64"
              "Type"
            + QByteArray::fromHex("01")
            + "\x6e"
              "executableInfo"
            + QByteArray::fromHex("9fffffffff");
        // Checks the handwritten expectation first, so a slip in it is reported as such and not as
        // a wrong result of the manager.
        QCOMPARE(expected.size(), 133);
        QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    }

    void bytesOfWholeDaySlotAndPrograms()
    {
        // Whole numbers stay 64-bit floats, the whole-day entry comes first, programs keep their keys' order.
        KvDateInfo day(QDate(2025, 1, 2));
        const KvTimeInfo* whole = day.createDefaultTimeInfo(QStringLiteral("/w"), true);
        QVERIFY(whole);
        // Starting at 00:00 gives FromMinutes the value 0, a number that a writer could easily
        // shorten to an integer. It is also a slot of no length, which a trigger may have.
        KvTimeInfo trigger(
            QDate(2025, 1, 2), QTime(0, 0), QTime(0, 0), KvDefs::TIT_Trigger, KvDefs::DIT_Date);
        KvExecutableInfo program;
        program.setName(QStringLiteral("p"));
        trigger.setExecutableInfo({ program });
        const QByteArray bytes
            = KvCalendarManager::timeInfoClipboardData(QDate(2025, 1, 2), whole, { &trigger });
        QCborStreamReader reader(bytes);
        const QVariantMap root = KvCalendarManager::cborToVariant(reader).toMap();
        const QVariantList entries = root.value("TimeInfo").toList();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).toMap().value("IsDefault").toBool(), true);
        // Reading back as Double shows that 0 was not stored as an integer; the byte comparison
        // below also fixes its width at eight bytes.
        QCOMPARE(entries.at(1).toMap().value("FromMinutes").typeId(), QMetaType::Double);
        QCOMPARE(entries.at(1).toMap().value("Type").toLongLong(), qint64(KvDefs::TIT_Trigger));
        QVERIFY(bytes.contains(
            QByteArray::fromHex("6b") + "FromMinutes" + QByteArray::fromHex("fb0000000000000000")));
        // The decoded QVariantMap sorts its keys, so the order of writing can be seen in the raw
        // bytes alone. The search is case-sensitive: "type" finds the key of the program, not the
        // slot's "Type".
        QVERIFY(bytes.indexOf("type") < bytes.indexOf("innerFunction"));
        QVERIFY(bytes.indexOf("innerFunction") < bytes.indexOf("multiple"));
        QVERIFY(bytes.indexOf("workingDirectory") < bytes.indexOf("description"));
    }

    void copyPutsOnlyTheTimeInfoFormat()
    {
        Window window(newFile());
        const QDate today = QDate::currentDate();
        QVERIFY(window.press(QStringLiteral("sideView")));
        QVERIFY(window.manager.addTimeInfo(today, QTime(9, 0), QTime(10, 0)));
        // Focus and selection have to be set before copy(), which is given no arguments and works
        // from the state of the window.
        window.dates()->focusDate(today);
        window.timeModel(today)->selectAllTimeItem();
        // Created after the setup, so the signals it records come from the copy and not from
        // opening the view or adding the slot.
        QSignalSpy canPaste(&window.manager, &KvCalendarManager::canPasteChanged);
        window.manager.copy();
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        // The whole list of formats is compared, so an additional text or date format would fail
        // here. The mime data belongs to the clipboard and must not be deleted.
        QCOMPARE(mime->formats(), QStringList { timeInfoMime });
        QVERIFY(!canPaste.isEmpty());
        QCOMPARE(canPaste.first().first().toBool(), true);
    }

    // The whole-day slot of a weekday of the template week is copied too: it is found in the weekly
    // container although the Date container is asked first.
    void copyOfAWeekdaysWholeDaySlot()
    {
        Window window(newFile());
        QVERIFY(window.press(QStringLiteral("sideView")));
        KvCalendarModel* model = window.manager.getCalendarModel();
        model->changeMainViewModel(KvDefs::DIT_DayOfWeek, false);
        // A Wednesday in the template week of July 2006. The days of that week stand for weekdays,
        // which is why the copied "Date" below is 2006-07-12 and not a day of the current year.
        const QDate wednesday(2006, 7, 12);
        model->focus(wednesday);
        QVERIFY(model->createDefaultTimeInfoWithUndo(
            model->indexOf(wednesday), QStringLiteral("/week/w"), KvDefs::DIT_DayOfWeek));
        window.manager.copy();
        const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(timeInfoMime);
        QCborStreamReader reader(bytes);
        const QVariantMap root = KvCalendarManager::cborToVariant(reader).toMap();
        QCOMPARE(root.value("Date").toString(), QStringLiteral("2006-07-12"));
        const QVariantList entries = root.value("TimeInfo").toList();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().toMap().value("IsDefault").toBool(), true);
        QCOMPARE(entries.first().toMap().value("Url").toString(), QStringLiteral("/week/w"));

        // Pasted onto a weekday that has a whole-day slot already: the overlap question, declined here
        // (no document answers), changes nothing.
        const QDate thursday(2006, 7, 13);
        QVERIFY(model->createDefaultTimeInfoWithUndo(
            model->indexOf(thursday), QStringLiteral("/week/t"), KvDefs::DIT_DayOfWeek));
        // Counted after Thursday's slot was created, so the comparison at the end measures the
        // paste alone.
        const int undoSteps = window.manager.undoStack()->stack().count();
        // Activating the whole-day item makes it the target of the paste. Its url must still be
        // /week/t afterwards, not the copied /week/w.
        QVERIFY(window.activate(QStringLiteral("DefaultTimeItem"), thursday, 0, 0));
        window.manager.paste();
        QCOMPARE(window.manager.getDateInfo(thursday)->defaultTimeInfoUrl(), QStringLiteral("/week/t"));
        QCOMPARE(window.manager.undoStack()->stack().count(), undoSteps);
    }

    // Copy 09:00-10:00 and 10:30-11:00, paste into a day column pressed at 14:00, then as is.
    void pastePlacements()
    {
        Window window(newFile());
        const QDate today = QDate::currentDate();
        const QDate target = today.addDays(1);
        QVERIFY(window.press(QStringLiteral("mainView")));
        QVERIFY(window.manager.addTimeInfo(today, QTime(9, 0), QTime(10, 0)));
        QVERIFY(window.manager.addTimeInfo(today, QTime(10, 30), QTime(11, 0)));
        window.dates()->focusDate(today);
        window.dates()->selectDate(today);
        window.timeModel(today)->selectAllTimeItem();
        window.manager.copy();

        // The last argument is the minute of the day: 14 * 60 = 840, which is 14:00.
        QVERIFY(window.activate(QStringLiteral("WeekCalendarItem"), target, 0, 14 * 60));
        window.manager.paste();
        // The first slot moves from 09:00 to 14:00 and the second by the same five hours, from
        // 10:30 to 15:30. Lengths and the half-hour gap between them are kept.
        QCOMPARE(rangesOf(window.timeModel(target)),
            QList<Range>({ { QTime(14, 0), QTime(15, 0) }, { QTime(15, 30), QTime(16, 0) } }));
        // The last pasted slot is activated: the next paste continues at its end.
        window.manager.paste();
        // The second paste adds two more slots. The last one pasted before ended at 16:00, so the
        // slot at index 2 starts there.
        QCOMPARE(window.timeModel(target)->rowCount(), 4);
        QCOMPARE(window.timeModel(target)->timeInfo(2)->from(), QTime(16, 0));
        // One undo step per paste.
        window.manager.undo();
        // A single undo takes both slots of the second paste away, from four back to two.
        QCOMPARE(window.timeModel(target)->rowCount(), 2);

        // A fresh day, so no slot pasted earlier can get in the way. It is pressed at 14:00 too,
        // and the expected 09:00 and 10:30 show that pasteAsIs() takes the day from the press but
        // ignores its minute.
        const QDate other = today.addDays(2);
        QVERIFY(window.activate(QStringLiteral("WeekCalendarItem"), other, 0, 14 * 60));
        window.manager.pasteAsIs();
        QCOMPARE(rangesOf(window.timeModel(other)),
            QList<Range>({ { QTime(9, 0), QTime(10, 0) }, { QTime(10, 30), QTime(11, 0) } }));
    }

    // The grid may rest between two pixels, so a press in a day column lies between minutes: the paste
    // takes the nearest whole minute, and the pasted slots keep whole minutes (no unseen seconds).
    void pasteIntoAColumnTakesTheNearestWholeMinute_data()
    {
        // 839.75 and 840.25 both round to 840, which is 14:00. 840.5 lies exactly halfway and goes
        // up to 841, which is 14:01.
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QTime>("from");
        QTest::newRow("a quarter minute before 14:00") << 839.75 << QTime(14, 0);
        QTest::newRow("a quarter minute after 14:00") << 840.25 << QTime(14, 0);
        QTest::newRow("half a minute after 14:00") << 840.5 << QTime(14, 1);
    }

    void pasteIntoAColumnTakesTheNearestWholeMinute()
    {
        QFETCH(double, minutes);
        QFETCH(QTime, from);
        Window window(newFile());
        const QDate today = QDate::currentDate();
        const QDate target = today.addDays(1);
        QVERIFY(window.press(QStringLiteral("mainView")));
        QVERIFY(window.manager.addTimeInfo(today, QTime(9, 0), QTime(10, 0)));
        window.dates()->focusDate(today);
        window.dates()->selectDate(today);
        window.timeModel(today)->selectAllTimeItem();
        window.manager.copy();

        QVERIFY(window.activate(QStringLiteral("WeekCalendarItem"), target, 0, minutes));
        window.manager.paste();
        // QTime compares down to the millisecond, so a start of 14:00:15 left over from 840.25
        // would fail. The end must lie exactly one hour later, as in the copied slot.
        QCOMPARE(rangesOf(window.timeModel(target)), QList<Range>({ { from, from.addSecs(3600) } }));
    }

    void pastePastMidnightDropsTheSlot()
    {
        Window window(newFile());
        const QDate today = QDate::currentDate();
        QVERIFY(window.press(QStringLiteral("sideView")));
        QVERIFY(window.manager.addTimeInfo(today, QTime(9, 0), QTime(11, 0)));
        window.dates()->focusDate(today);
        window.timeModel(today)->selectAllTimeItem();
        window.manager.copy();
        // 23 * 60 + 30 is 1410. The two-hour slot would end at 1530, beyond the 1440 minutes of a
        // day, and is left out whole instead of being cut at midnight.
        QVERIFY(window.activate(QStringLiteral("WeekCalendarItem"), today.addDays(1), 0, 23 * 60 + 30));
        window.manager.paste();
        QCOMPARE(window.timeModel(today.addDays(1))->rowCount(), 0);
        // A paste that adds nothing must not leave an empty undo step. The addTimeInfo() call
        // above leaves none either, or canUndo() would be true.
        QVERIFY(!window.manager.undoStack()->canUndo());
    }

    void foreignDataPastesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not CBOR") << QByteArray("hello, world");
        // Well-formed CBOR, but its root is a list where the paste needs a map.
        QTest::newRow("a list") << QByteArray::fromHex("83010203");
        QTest::newRow("map without slots") << QByteArray::fromHex("a1644461746501");
        QTest::newRow("slot with negative minutes")
            << QByteArray::fromHex("a16854696d65496e666f81a26b46726f6d4d696e7574657320694"
                                   "46f4d696e75746573fb4084a00000000000");
        QTest::newRow("empty") << QByteArray();
    }

    void foreignDataPastesNothing()
    {
        QFETCH(QByteArray, bytes);
        Window window(newFile());
        const QDate today = QDate::currentDate();
        QVERIFY(window.press(QStringLiteral("sideView")));
        // The clipboard takes ownership in setMimeData(), so the object is allocated with new and
        // not deleted here.
        auto* mime = new QMimeData;
        mime->setData(timeInfoMime, bytes);
        QGuiApplication::clipboard()->setMimeData(mime);
        // Gives the paste a valid target at 10:00, so it is the data and not a missing place that
        // keeps the day empty.
        QVERIFY(window.activate(QStringLiteral("WeekCalendarItem"), today, 0, 600));
        window.manager.paste();
        window.manager.pasteAsIs();
        QCOMPARE(window.timeModel(today)->rowCount(), 0);
        QVERIFY(!window.manager.undoStack()->canUndo());
    }

    // The month view takes dates, the side view takes slots and the main view takes both. Pasting
    // as is needs slots and a view with times, so it is false for dates everywhere and for slots
    // in the month view.
    void pasteStates_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<bool>("pasteAsIs");
        const QString timeInfos = timeInfoMime;
        const QString dates = QStringLiteral("application/tavik-dateinfo");
        QTest::newRow("month view, slots") << "monthView" << timeInfos << false << false;
        QTest::newRow("month view, dates") << "monthView" << dates << true << false;
        QTest::newRow("main view, slots") << "mainView" << timeInfos << true << true;
        QTest::newRow("main view, dates") << "mainView" << dates << true << false;
        QTest::newRow("side view, slots") << "sideView" << timeInfos << true << true;
        QTest::newRow("side view, dates") << "sideView" << dates << false << false;
        QTest::newRow("side view, text") << "sideView"
                                         << "text/plain" << false << false;
    }

    void pasteStates()
    {
        QFETCH(QString, view);
        QFETCH(QString, format);
        QFETCH(bool, paste);
        QFETCH(bool, pasteAsIs);
        Window window(newFile());
        const QDate today = QDate::currentDate();
        QVERIFY(window.press(view));
        QVERIFY(window.activate(QStringLiteral("MonthCellItem"), today, 0, 0));
        QSignalSpy canPaste(&window.manager, &KvCalendarManager::canPasteChanged);
        QSignalSpy canPasteAsIs(&window.manager, &KvCalendarManager::canPasteAsIsChanged);
        auto* mime = new QMimeData;
        // The payload is no real slot or date data. The states therefore have to follow from the
        // format name and the view, without decoding the content.
        mime->setData(format, QByteArray("x"));
        QGuiApplication::clipboard()->setMimeData(mime);
        // Both spies were made after the view was chosen, so a signal here comes from the
        // clipboard change. One is required even in the rows that expect false, and last() needs a
        // list that is not empty.
        QVERIFY(!canPaste.isEmpty());
        // Several signals may arrive for one change; the last one is the state the user is left
        // with.
        QCOMPARE(canPaste.last().first().toBool(), paste);
        QCOMPARE(canPasteAsIs.last().first().toBool(), pasteAsIs);
    }
};

// This main creates a GUI application object, which the clipboard and the windows need.
QTEST_MAIN(TestKvTimeClipboard)
#include "tst_kvtimeclipboard.moc"
