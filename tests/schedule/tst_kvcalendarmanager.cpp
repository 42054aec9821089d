// The members of the calendar manager that the data model relies on: the dialog protocol, the CBOR reader
// of the clipboard data, the holiday names of the window's holiday file and the schedule type in force.
#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QCursor>
#include <QDir>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoCommand>
#include <functional>
#include <limits>
#include <memory>
#include <qfloat16.h>

namespace {
// Counts how often it is redone. QUndoStack::push() calls redo() once on the command it receives,
// so the counter equals the number of commands that reached a stack.
class CountingCommand : public QUndoCommand {
public:
    explicit CountingCommand(int* redos)
        : m_redos(redos)
    {
    }
    void redo() override { ++*m_redos; }
    // Nothing is reverted, so the counter only grows and an undo could not hide an earlier redo.
    void undo() override { }

private:
    // Borrowed from the test and dereferenced only in redo(). Deleting a command after the counter
    // has left scope therefore touches no dead memory.
    int* m_redos;
};
} // namespace

class TestKvCalendarManager : public QObject {
    Q_OBJECT
private:
    // Shared by all the tests and removed with the test object. Each test function gives its
    // manager a file name of its own here, so one test does not meet the data of another.
    QTemporaryDir m_dir;

private slots:
    // Opening a dialog emits a request that carries an id, and the answer comes back with that id
    // and a button role. The first answer uses up the entry even when no callback is set for its
    // role.
    void dialogCallbackRunsOnceForTheRoleAnswered()
    {
        KvCalendarManager manager(nullptr, m_dir.filePath("d.orvad"));
        QSignalSpy request(&manager, &KvCalendarManager::requestToOpenDialog);
        int yes = 0;
        int rejected = 0;
        {
            // This object is gone before any answer is given, so the test takes the id from the
            // recorded signal, as a real dialog would have to.
            KvCallbackInfo info;
            info.setCallback(QDialogButtonBox::YesRole, [&yes] { ++yes; });
            info.setCallback(QDialogButtonBox::RejectRole, [&rejected] { ++rejected; });
            manager.openDialogWithCallback(QStringLiteral("Title"), QStringLiteral("Message"),
                QDialogButtonBox::Yes | QDialogButtonBox::Cancel, KvDefs::ICT_Question, info, 1);
        }
        QCOMPARE(request.count(), 1);
        // Argument 4 is the id that the answer must repeat. Arguments 3 and 5 are the icon type as
        // text and the last value passed to the open call.
        const ulong id = request.first().at(4).value<ulong>();
        QVERIFY(id != 0);
        QCOMPARE(request.first().at(3).toString(), QStringLiteral("question"));
        QCOMPARE(request.first().at(5).toInt(), 1);
        manager.onDialogResultRecieved(id, QDialogButtonBox::NoRole); // no callback for No
        manager.onDialogResultRecieved(id, QDialogButtonBox::YesRole); // the entry is gone already
        QCOMPARE(yes, 0);
        // An answer of No does not fall back to the reject callback either.
        QCOMPARE(rejected, 0);

        KvCallbackInfo second;
        second.setCallback(QDialogButtonBox::RejectRole, [&rejected] { ++rejected; });
        manager.openDialogWithCallback({}, {}, QDialogButtonBox::Ok, KvDefs::ICT_Warning, second);
        manager.onDialogResultRecieved(second.id(), QDialogButtonBox::RejectRole);
        // The same answer again must find no entry; if the first one had left it in place, the
        // count would be 2.
        manager.onDialogResultRecieved(second.id(), QDialogButtonBox::RejectRole);
        QCOMPARE(rejected, 1);
    }

    // The test emits the signals itself, in place of a container and the calendar model, and so
    // checks that the manager has connected both to something that runs the commands.
    void pushedCommandsRunTheirRedo()
    {
        KvCalendarManager manager(nullptr, m_dir.filePath("u.orvad"));
        manager.createDateInfoContainers();
        int redos = 0;
        KvDateInfoContainer* dates = manager.getDateInfoContainer(KvDefs::DIT_Date);
        emit dates->pushCommandToUndoStack(QDate(), new CountingCommand(&redos));
        emit manager.getCalendarModel()->pushCommandToUndoStack(new CountingCommand(&redos));
        // One redo from each signal. The count is read without returning to the event loop, so the
        // commands have to run during the emit.
        QCOMPARE(redos, 2);
        // No container is made for this kind, so callers have to expect a null pointer.
        QVERIFY(!manager.getDateInfoContainer(KvDefs::DIT_UserDefined));
    }

    // The decoder takes text, unsigned integers, 64-bit floats, booleans, maps and arrays; every other
    // kind of item is passed over, and a map takes the next accepted value under a pending text key.
    void cborToVariant_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVariant>("expected");
        // Encodes whatever the given function writes and returns the raw bytes, so a row can state
        // its input as writer calls instead of hex.
        auto cbor = [](const std::function<void(QCborStreamWriter&)>& write) {
            QByteArray bytes;
            QCborStreamWriter writer(&bytes);
            write(writer);
            return bytes;
        };
        QTest::newRow("accepted kinds in a list")
            << cbor([](QCborStreamWriter& w) {
                   // This array is opened without a length and the inner one below with length 0,
                   // so both the open-ended and the counted form are read.
                   w.startArray();
                   w.append(QLatin1String("text"));
                   w.append(quint64(7));
                   w.append(2.75);
                   w.append(true);
                   w.append(false);
                   w.startMap();
                   w.endMap();
                   w.startArray(0);
                   w.endArray();
                   w.endArray();
               })
            << QVariant(QVariantList {
                   QStringLiteral("text"), qint64(7), 2.75, true, false, QVariantMap(), QVariantList() });
        QTest::newRow("skipped kinds in a list") << cbor([](QCborStreamWriter& w) {
            w.startArray();
            w.append(qint64(-5));
            w.append(qfloat16(1.5));
            w.append(-0.25f);
            w.append(QByteArray("bytes"));
            w.append(QCborKnownTags::DateTimeString); // the tag is passed over, its text read
            w.append(QLatin1String("2025-01-02"));
            w.appendNull();
            w.appendUndefined();
            w.append(QCborSimpleType(99));
            // One above the qint64 maximum is already too large for the signed result, so this
            // value is skipped, while the next line, the largest that fits, is kept.
            w.append(std::numeric_limits<quint64>::max());
            w.append(std::numeric_limits<qint64>::max());
            w.endArray();
        }) << QVariant(QVariantList { QStringLiteral("2025-01-02"), std::numeric_limits<qint64>::max() });
        QTest::newRow("pending key waits for an accepted value") << cbor([](QCborStreamWriter& w) {
            w.startMap();
            w.append(QLatin1String("a"));
            w.appendNull(); // skipped: "a" stays pending
            w.append(qint64(-1)); // skipped too
            w.append(quint64(3)); // stored under "a"
            w.append(quint64(9)); // where a key is expected: passed over
            w.startMap(); // a map where a key is expected: passed over whole
            w.append(QLatin1String("x"));
            w.append(quint64(1));
            w.endMap();
            w.append(QLatin1String("b"));
            w.append(QLatin1String("c")); // a text is a value when a key is pending
            w.endMap();
        }) << QVariant(QVariantMap { { "a", qint64(3) }, { "b", QStringLiteral("c") } });
        // The result is a list even when the stream holds a bare value, so 42 comes back as a list
        // of one.
        QTest::newRow("scalar at the top") << cbor([](QCborStreamWriter& w) { w.append(quint64(42)); })
                                           << QVariant(QVariantList { qint64(42) });
        // A skipped value still gives a valid, empty list. That differs from empty input, which
        // gives an invalid QVariant.
        QTest::newRow("skipped scalar at the top")
            << cbor([](QCborStreamWriter& w) { w.append(qint64(-42)); }) << QVariant(QVariantList());
        // A chunked text: "ab" then "cd" gives "ab". Written by hand: 7F 62 'a' 'b' 62 'c' 'd' FF.
        QTest::newRow("first chunk of a chunked text")
            << QByteArray::fromHex("817f626162626364ff") << QVariant(QVariantList { QStringLiteral("ab") });
        // The bytes end inside the second key, before the map is closed. The pair completed by
        // then is still returned and the unfinished key leaves no entry.
        QTest::newRow("stream cut short keeps what was read")
            << QByteArray::fromHex("bf64446174656a323032352d30312d3032644e61")
            << QVariant(QVariantMap { { "Date", QStringLiteral("2025-01-02") } });
        QTest::newRow("empty input") << QByteArray() << QVariant();
    }

    void cborToVariant()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QVariant, expected);
        QCborStreamReader reader(bytes);
        const QVariant decoded = KvCalendarManager::cborToVariant(reader);
        QCOMPARE(decoded, expected);
        // Types are kept exactly: integers as 64-bit, numbers as doubles.
        if (expected.typeId() == QMetaType::QVariantList) {
            // QVariant's comparison converts between number types, so an int 7 would equal a
            // qint64 7 above. Comparing type ids closes that gap for the elements of a top-level
            // list.
            const QVariantList list = decoded.toList();
            const QVariantList want = expected.toList();
            for (qsizetype i = 0; i < want.size(); ++i)
                QCOMPARE(list.at(i).typeId(), want.at(i).typeId());
        }
    }

    void cborNestingAndSizeLimits()
    {
        // Deeper than any schedule or larger than any clipboard of ours: refused as a whole.
        QByteArray deep(40, char(0x81));
        // Forty arrays of one element each, with the integer 1 in the innermost. The result is
        // invalid as a whole, not cut off at the deepest level allowed.
        deep.append(char(0x01));
        QCborStreamReader deepReader(deep);
        QVERIFY(!KvCalendarManager::cborToVariant(deepReader).isValid());
        // Ten levels of the same shape must pass, so the limit has to lie between these two
        // depths.
        QByteArray shallow(10, char(0x81));
        shallow.append(char(0x01));
        QCborStreamReader shallowReader(shallow);
        QVERIFY(KvCalendarManager::cborToVariant(shallowReader).isValid());
    }

    void holidayNamesOfTheHolidayFile()
    {
        KvCalendarManager manager(nullptr, m_dir.filePath("h.orvad"));
        QVERIFY(manager.getHolidayNames(QDate(2024, 1, 1), QDate(2025, 12, 31)).isEmpty()); // no file yet
        KvHoliday::Database& db = manager.holidayDatabase();
        // Language and territory are set before verify(), and the inserts below need the database
        // that verify() has checked.
        db.setLanguage(QLocale::Japanese);
        db.setTerritory(QLocale::Japan);
        QVERIFY2(db.verify(), qPrintable(db.errorString()));
        QSqlQuery q(db.database());
        for (const auto& [date, title] : { std::pair { "2023-12-31", "Old" }, { "2024-01-01", "New Year" },
                 { "2025-05-05", "Children" }, { "2026-01-01", "Next" }, { "2025-06-01", "" } }) {
            // SQL cannot bind a table name, so it is put into the statement as a quoted
            // identifier, while date and title are bound as values.
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO \"%1\" (date, title) VALUES (:d, :t)")
                                  .arg(db.holidaysTableName())));
            q.bindValue(":d", QString::fromLatin1(date));
            q.bindValue(":t", QString::fromUtf8(title));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        // The range is widened to whole years: December 2024 to January 2025 covers 2024-01-01 to
        // 2025-12-31. That brings in both expected days, leaves out 2023-12-31 and 2026-01-01, and
        // the row with an empty title is dropped.
        const QMap<QDate, QString> years = manager.getHolidayNames(QDate(2024, 12, 1), QDate(2025, 1, 31));
        QCOMPARE(years.keys(), QList<QDate>({ QDate(2024, 1, 1), QDate(2025, 5, 5) }));
        // A range whose end lies in an earlier year than its start gives an empty map; the ends
        // are not swapped.
        QVERIFY(manager.getHolidayNames(QDate(2025, 3, 1), QDate(2024, 3, 1)).isEmpty());
        // The start date counts by default, giving 2025-05-05 and 2026-01-01. Passing false leaves
        // the start date out, so one remains. The untitled 2025-06-01 is in neither result.
        QCOMPARE(manager.getHolidayNamesAfterDate(QDate(2025, 5, 5)).size(), 2);
        QCOMPARE(manager.getHolidayNamesAfterDate(QDate(2025, 5, 5), false).size(), 1);
    }

    void scheduleTypeInForce()
    {
        KvCalendarManager manager(nullptr, m_dir.filePath("s.orvad"));
        manager.createDateInfoContainers();
        // The date range has to be set up first, since firstDate() and the lookups by date below
        // depend on it.
        QVERIFY(manager.getCalendarModel()->resetDateRange(true));
        KvDateInfoContainer* dates = manager.getDateInfoContainer(KvDefs::DIT_Date);
        const QDate day = dates->firstDate().addDays(9);
        dates->setHolidayNames({ { day, QStringLiteral("Feast") } });
        KvDateInfo* info = dates->dateInfo(day);
        manager.updateScheduleType(nullptr);
        // A holiday title alone does not make a holiday schedule: with no weekly or holiday
        // template filled in, the date stays blank.
        QCOMPARE(info->scheduleType(), KvDefs::SCT_Blank);
        // 2006-07-09 is a Sunday and dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the
        // sum falls on 10 to 16 July. A Wednesday gives 9 + 3, the 12th.
        manager.getDateInfoContainer(KvDefs::DIT_DayOfWeek)
            ->dateInfo(QDate(2006, 7, 9).addDays(day.dayOfWeek()))
            ->createDefaultTimeInfo(QStringLiteral("/w"), false);
        // updateScheduleType() is not called again, so filling in a template must by itself update
        // the dates that depend on it.
        QCOMPARE(info->scheduleType(), KvDefs::SCT_DayOfWeek);
        // The holiday schedule outranks the weekly one on a date with a holiday title.
        manager.getDateInfoContainer(KvDefs::DIT_Holiday)
            ->firstDateInfo()
            ->createDefaultTimeInfo(QStringLiteral("/h"), false);
        QCOMPARE(info->scheduleType(), KvDefs::SCT_Holiday);
        // Seven days later is the same weekday without a title, so the weekly schedule stays in
        // force there.
        QCOMPARE(dates->dateInfo(day.addDays(7))->scheduleType(), KvDefs::SCT_DayOfWeek);
    }

    // Every container of an asked kind is searched until one holds the date: a template-week date asked
    // with all kinds comes from the weekly container even though the Date container is asked first.
    void getDateInfoSearchesEveryMatchingContainer_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("foundIn"); // 0: none
        const QDate today = QDate::currentDate();
        // Found only because resetDateRange(true) in the test gives the Date container a range
        // that includes the current day.
        QTest::newRow("today, all kinds") << today << int(KvDefs::DIT_All) << int(KvDefs::DIT_Date);
        QTest::newRow("template Wednesday, all kinds")
            << QDate(2006, 7, 12) << int(KvDefs::DIT_All) << int(KvDefs::DIT_DayOfWeek);
        QTest::newRow("template Wednesday, dates only") << QDate(2006, 7, 12) << int(KvDefs::DIT_Date) << 0;
        // The mask joins two kinds: the Date container does not hold this day, so the search goes
        // on to the default one.
        QTest::newRow("default day, date or default")
            << QDate(2006, 7, 1) << int(KvDefs::DIT_Date | KvDefs::DIT_Default) << int(KvDefs::DIT_Default);
        QTest::newRow("holiday template, all kinds")
            << QDate(2006, 7, 2) << int(KvDefs::DIT_All) << int(KvDefs::DIT_Holiday);
        QTest::newRow("outside every range") << QDate(1990, 1, 1) << int(KvDefs::DIT_All) << 0;
    }

    void getDateInfoSearchesEveryMatchingContainer()
    {
        QFETCH(QDate, date);
        QFETCH(int, mask);
        QFETCH(int, foundIn);
        KvCalendarManager manager(nullptr, m_dir.filePath("g.orvad"));
        manager.createDateInfoContainers();
        QVERIFY(manager.getCalendarModel()->resetDateRange(true));
        const KvDateInfo* info = manager.getDateInfo(date, mask);
        if (foundIn == 0) {
            QVERIFY(!info);
            // With no date info there is no time model either, and the result is null.
            QVERIFY(!manager.getTimeModel(date, mask));
            return;
        }
        QVERIFY(info);
        QCOMPARE(int(info->type()), foundIn);
        QCOMPARE(info->date(), date);
        // Pointers are compared: both lookups must lead to the same date info and its own model,
        // not an equal one.
        QCOMPARE(manager.getTimeModel(date, mask), info->timeModel());
    }

    void correctDataFolderPathKeepsLetterCase_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("existing"); // true: the folder itself, false: the Pictures folder
        // The mixed case matters: a method that lowered the path while looking for the URL scheme
        // would return a different folder. Only the string is built here; the test creates the
        // folder.
        const QString folder = m_dir.filePath(QStringLiteral("Media/News"));
        QTest::newRow("plain path") << folder << true;
        QTest::newRow("file URL") << QStringLiteral("file://") + folder << true;
        QTest::newRow("file URL in capitals") << QStringLiteral("FILE://") + folder << true;
        // Relies on a file system that tells letter case apart. There the lowered path names no
        // folder, so the default is returned.
        QTest::newRow("path in other letter case") << folder.toLower() << false;
        QTest::newRow("missing folder") << m_dir.filePath(QStringLiteral("Missing")) << false;
        QTest::newRow("empty") << QString() << false;
    }

    void correctDataFolderPathKeepsLetterCase()
    {
        QFETCH(QString, input);
        QFETCH(bool, existing);
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("Media/News"))));
        KvCalendarManager manager(nullptr, m_dir.filePath("p.orvad"));
        const QString pictures = manager.defaultDataFolderPath();
        // Without this check, an empty default would let the fallback rows pass on an empty
        // result.
        QVERIFY(!pictures.isEmpty());
        QCOMPARE(manager.correctDataFolderPath(input),
            existing ? m_dir.filePath(QStringLiteral("Media/News")) : pictures);
    }

    void calcContextMenuPosition_data()
    {
        // The offscreen screen is 800 x 800 at the origin.
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<QVariantMap>("menu");
        QTest::addColumn<QRectF>("expected");
        const QVariantMap menu { { "width", 200 }, { "height", 300 }, { "leftPadding", 4 },
            { "rightPadding", 6 }, { "topPadding", 8 } };
        // The menu is moved back by its left and top paddings: x = 100 - 4 = 96 and y = 100 - 8 =
        // 92.
        QTest::newRow("room on both sides") << QPoint(100, 100) << menu << QRectF(96, 92, 200, 300);
        // Opening to the right would end at 696 + 200 = 896, beyond 800, so the menu opens to the
        // left of the mouse, at x = 506.
        QTest::newRow("near the right edge")
            << QPoint(700, 100) << menu << QRectF(700 + 6 - 200, 92, 200, 300);
        // Vertically the menu is not flipped but pushed up: 692 + 300 would pass 800, so y becomes
        // 800 - 300 - 8 = 492, whatever the mouse height.
        QTest::newRow("near the bottom edge")
            << QPoint(100, 700) << menu << QRectF(96, 800 - 300 - 8, 200, 300);
        QTest::newRow("larger than the screen")
            << QPoint(0, 0) << QVariantMap { { "width", 900 }, { "height", 1000 } } << QRectF(0, 0, 800, 800);
        // A padding that is not a number, or is not set, counts as 0, so the menu starts exactly
        // at the mouse. A missing width, in the next row, gives a null rectangle instead.
        QTest::newRow("paddings that are not numbers")
            << QPoint(10, 10) << QVariantMap { { "width", 20 }, { "height", 20 }, { "leftPadding", "x" } }
            << QRectF(10, 10, 20, 20);
        QTest::newRow("no width") << QPoint(10, 10) << QVariantMap { { "height", 20 } } << QRectF();
    }

    void calcContextMenuPosition()
    {
        QFETCH(QPoint, mouse);
        QFETCH(QVariantMap, menu);
        QFETCH(QRectF, expected);
        KvCalendarManager manager(nullptr, m_dir.filePath("c.orvad"));
        QObject item;
        // A plain QObject takes these as dynamic properties, so the method has to read the menu by
        // property name and cannot depend on a particular item class.
        for (auto it = menu.cbegin(); it != menu.cend(); ++it)
            item.setProperty(it.key().toLatin1().constData(), it.value());
        QCursor::setPos(mouse);
        // The position is calculated from the cursor, so this first makes sure that the platform
        // really moved it; otherwise a wrong rectangle would be blamed on the calculation.
        QCOMPARE(QCursor::pos(), mouse);
        QCOMPARE(manager.calcContextMenuPosition(&item), expected);
        QVERIFY(manager.calcContextMenuPosition(nullptr).isNull());
    }
};

// Supplies main() with the application object that QCursor needs. The moc file is included below
// because a Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestKvCalendarManager)
#include "tst_kvcalendarmanager.moc"
