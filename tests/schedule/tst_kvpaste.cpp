// Pasting copied time slots into one date: the shift to the paste minute, skipped and overlapping slots,
// start order, the whole-day slot, foreign clipboard data and the paste as one undo step.
#include "kvcalendarmanager.h"
#include "kvcommand_pastetimeinfo.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimeinfomanipurator.h"
#include "kvtimemodel.h"

#include <QAbstractItemModelTester>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using Range = QPair<double, double>;

// Builds one copied slot in the map form a paste reads. Times are minutes since midnight, so 540
// is 9:00. The URL is made from the name, and the type goes in as a 64-bit integer; a type given
// as text is read differently, as foreignDataIsRefused_data shows.
QVariantMap slotEntry(double from, double to, int type = KvDefs::TIT_Url, const QString& name = {})
{
    return QVariantMap { { "IsDefault", false }, { "FromMinutes", from }, { "ToMinutes", to },
        { "Name", name }, { "Url", QStringLiteral("C:/Media/") + name }, { "Type", qint64(type) },
        { "executableInfo", QVariantList() } };
}

// Wraps the entries in the outer map of copied data. Its date is deliberately not the target date:
// pasted slots must take the date they are pasted into, which
// pasteReplacesOverlappedRowsAsOneUndoStep checks.
QVariant clipboardData(const QVariantList& entries)
{
    return QVariantMap { { "Date", QStringLiteral("2025-01-02") }, { "TimeInfo", entries } };
}

// What a row is as the user sees it, for comparing whole models.
struct Row {
    double from;
    double to;
    int type;
    QString name;
    // Exact comparison of the doubles is enough here, since the rows compared use whole minutes,
    // which a double holds without rounding.
    bool operator==(const Row& o) const
    {
        return from == o.from && to == o.to && type == o.type && name == o.name;
    }
};

// Copies values out of the model instead of keeping pointers, so a snapshot taken before a paste
// can still be compared after rows have been removed and put back.
QList<Row> rowsOf(const KvTimeModel* model)
{
    QList<Row> rows;
    for (const KvTimeInfo* info : model->timeInfoList())
        rows.append({ info->fromTimeToMinutes(), info->toTimeToMinutes(), int(info->type()), info->name() });
    return rows;
}

// Equal starts count as ordered, because a trigger may begin together with a URL slot. An empty
// model or a single row passes without a comparison.
bool inStartOrder(const KvTimeModel* model)
{
    const QList<KvTimeInfo*>& rows = model->timeInfoList();
    for (qsizetype i = 1; i < rows.size(); ++i) {
        if (rows.at(i)->from() < rows.at(i - 1)->from())
            return false;
    }
    return true;
}

} // namespace

QT_BEGIN_NAMESPACE
namespace QTest {
// QCOMPARE uses this to print the rows that differ. It has to return a heap copy from qstrdup, as
// QTest frees the text with delete[], and it has to be declared before the first comparison of Row
// lists.
template <> char* toString(const Row& row)
{
    return qstrdup(
        qPrintable(QStringLiteral("%1-%2 type %3 %4").arg(row.from).arg(row.to).arg(row.type).arg(row.name)));
}
} // namespace QTest
QT_END_NAMESPACE

class TestKvPaste : public QObject {
    Q_OBJECT
private:
    // One directory serves the whole class, and each test opens the same file name in it. That
    // works as long as no test here saves its schedule.
    QTemporaryDir m_dir;
    std::unique_ptr<KvCalendarManager> m_manager;
    // The date pasted into. It is today, so it lies inside the range that init loads.
    QDate m_date;

    // Looked up anew on each call, so no pointer outlives the manager that init replaces before
    // each test.
    KvDateInfo* target() const { return m_manager->getDateInfo(m_date, KvDefs::DIT_Date); }
    KvTimeModel* model() const { return m_manager->getTimeModel(m_date, KvDefs::DIT_Date); }
    // A failed QVERIFY in here leaves only this helper: the test is marked as failed, but its next
    // statements still run.
    void addRow(double from, double to, int type, const QString& name)
    {
        KvTimeInfo slot(m_date, from, to, static_cast<KvDefs::TimeInfoTypes>(type), KvDefs::DIT_Date);
        slot.setName(name);
        QVERIFY(model()->insertInStartOrder(slot));
    }

private slots:
    // The order matters: the containers are created first, then the date range is loaded, and then
    // the date can be looked up. The last check keeps the tests from going on with a null model.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_manager = std::make_unique<KvCalendarManager>(nullptr, m_dir.filePath(QStringLiteral("p.orvad")));
        m_manager->createDateInfoContainers();
        QVERIFY(m_manager->getCalendarModel()->resetDateRange(true));
        m_date = QDate::currentDate();
        QVERIFY(model());
    }

    // Runs after the test function has returned, so its locals that refer to the model, such as
    // the model tester and the manipurator, are gone before the manager is.
    void cleanup() { m_manager.reset(); }

    void shiftToThePasteMinute_data()
    {
        QTest::addColumn<double>("at");
        QTest::addColumn<bool>("asIs");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<QList<Range>>("expected");
        // The earliest start moves to the paste minute and the gaps stay: 900 - 540 shifts by 360,
        // so 780 becomes 1140.
        QTest::newRow("at 15:00") << 900.0 << false << true << QList<Range> { { 900, 960 }, { 1140, 1200 } };
        QTest::newRow("as is") << 900.0 << true << true << QList<Range> { { 540, 600 }, { 780, 840 } };
        // The shift is 1380 - 540 = 840. The first slot ends exactly at 1440 and fits, while the
        // second would start at 1620, after the day, and is skipped.
        QTest::newRow("at 23:00 keeps the first")
            << 1380.0 << false << true << QList<Range> { { 1380, 1440 } };
        // A minute below zero counts as 0: the shift is -540, which takes 780 to 240.
        QTest::newRow("negative minute")
            << -30.0 << false << true << QList<Range> { { 0, 60 }, { 240, 300 } };
        // With a paste minute after the end of the day no slot is left, so the call returns false.
        QTest::newRow("past the day") << 1500.0 << false << false << QList<Range> {};
        // NaN gives the same result as minute 0 and must not reach the computed times.
        QTest::newRow("NaN minute") << std::nan("") << false << true
                                    << QList<Range> { { 0, 60 }, { 240, 300 } };
    }

    void shiftToThePasteMinute()
    {
        QFETCH(double, at);
        QFETCH(bool, asIs);
        QFETCH(bool, prepared);
        QFETCH(QList<Range>, expected);
        KvTimeInfoManipurator paste(model());
        // Starts as true so that the check below proves the call writes false itself, also in the
        // row where nothing can be prepared.
        bool overlaps = true;
        QCOMPARE(paste.setTimeInfosFromVariant(
                     clipboardData({ slotEntry(540, 600), slotEntry(780, 840) }), at, &overlaps, asIs),
            prepared);
        QVERIFY(!overlaps);
        QList<Range> got;
        for (const KvTimeInfo& slot : paste.pastedSlots())
            got.append({ slot.fromTimeToMinutes(), slot.toTimeToMinutes() });
        QCOMPARE(got, expected);
    }

    // Clipboard data comes from any program; nothing of it may crash or produce an impossible slot.
    void foreignDataIsRefused_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<bool>("prepared");
        const double inf = std::numeric_limits<double>::infinity();
        // NaN compares false with both limits of a range, so a check that merely looks for values
        // too small or too large would let it through.
        QTest::newRow("NaN start") << clipboardData({ slotEntry(std::nan(""), 600) }) << false;
        QTest::newRow("NaN end") << clipboardData({ slotEntry(540, std::nan("")) }) << false;
        QTest::newRow("infinite end") << clipboardData({ slotEntry(540, inf) }) << false;
        QTest::newRow("minus infinite start") << clipboardData({ slotEntry(-inf, 600) }) << false;
        // At this size adding 60 changes nothing in a double, so start and end are equal. What
        // must refuse the slot is its start lying outside the day.
        QTest::newRow("start beyond the day") << clipboardData({ slotEntry(1e300, 1e300 + 60) }) << false;
        QTest::newRow("huge end") << clipboardData({ slotEntry(540, 1e18) }) << false;
        QTest::newRow("end before start") << clipboardData({ slotEntry(600, 540) }) << false;
        // Half a minute is too short for a URL slot. The next row shows that a trigger may start
        // and end at the same minute.
        QTest::newRow("URL without a minute") << clipboardData({ slotEntry(600, 600.5) }) << false;
        QTest::newRow("trigger at one minute")
            << clipboardData({ slotEntry(600, 600, KvDefs::TIT_Trigger) }) << true;
        QTest::newRow("unknown type") << clipboardData({ slotEntry(540, 600, 99) }) << false;
        QVariantMap textTimes = slotEntry(540, 600);
        // Replaces the number by text. QVariant could convert "540", yet the slot is refused:
        // times have to arrive as numbers.
        textTimes["FromMinutes"] = QStringLiteral("540");
        QTest::newRow("start as text") << clipboardData({ textTimes }) << false;
        QVariantMap textType = slotEntry(540, 600);
        // Read as a number this text would make a trigger. It is ignored instead, and 540 to 600
        // is a valid URL slot, so the paste is prepared.
        textType["Type"] = QStringLiteral("2");
        QTest::newRow("type as text counts as URL") << clipboardData({ textType }) << true;
        QTest::newRow("list at the top") << QVariant(QVariantList { slotEntry(540, 600) }) << false;
        QTest::newRow("TimeInfo not a list") << QVariant(QVariantMap { { "TimeInfo", 5 } }) << false;
        // None of the three entries is a map. Each is skipped, and a paste left without slots is
        // not prepared.
        QTest::newRow("entries not maps")
            << clipboardData({ 1, QStringLiteral("x"), QVariantList() }) << false;
        QTest::newRow("empty list") << clipboardData({}) << false;
        QTest::newRow("nothing") << QVariant() << false;
    }

    void foreignDataIsRefused()
    {
        QFETCH(QVariant, data);
        QFETCH(bool, prepared);
        KvTimeInfoManipurator paste(model());
        // With the last argument true the times are kept, so the minute 100 moves nothing. A null
        // pointer for the overlap result is allowed.
        QCOMPARE(paste.setTimeInfosFromVariant(data, 100, nullptr, true), prepared);
        // For the rows that are prepared, each slot must hold real times. The order check uses <=
        // because a trigger starts and ends at the same time.
        for (const KvTimeInfo& slot : paste.pastedSlots()) {
            QVERIFY(slot.from().isValid() && slot.to().isValid());
            QVERIFY(slot.from() <= slot.to());
        }
    }

    // Deeply nested and oversized CBOR is refused by the decoder as a whole, without exhausting the stack.
    void hostileCborIsRefusedByTheDecoder_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray deep;
        {
            // The writer has its own block, so it is finished with the byte array before the array
            // goes into a test row.
            QCborStreamWriter writer(&deep);
            writer.startMap();
            writer.append(QLatin1String("TimeInfo"));
            // An array started without a length takes one byte to open and one to close, so 200000
            // levels fit in about 400 KB: small data, but far too deep for a decoder that recurses
            // without a limit.
            for (int i = 0; i < 200000; ++i)
                writer.startArray();
            for (int i = 0; i < 200000; ++i)
                writer.endArray();
            writer.endMap();
        }
        QTest::newRow("deep nesting") << deep;
        QByteArray many;
        {
            QCborStreamWriter writer(&many);
            writer.startMap();
            writer.append(QLatin1String("TimeInfo"));
            writer.startArray();
            // The nesting is just two levels here, so the refusal must come from the number of
            // items.
            for (int i = 0; i < 1100000; ++i)
                writer.append(true);
            writer.endArray();
            writer.endMap();
        }
        QTest::newRow("too many items") << many;
    }

    void hostileCborIsRefusedByTheDecoder()
    {
        QFETCH(QByteArray, bytes);
        QCborStreamReader reader(bytes);
        const QVariant decoded = KvCalendarManager::cborToVariant(reader);
        // The result has to be invalid as a whole, not a partly filled map. The paste then treats
        // it like an empty clipboard.
        QVERIFY(!decoded.isValid());
        KvTimeInfoManipurator paste(model());
        QVERIFY(!paste.setTimeInfosFromVariant(decoded, 0, nullptr, false));
    }

    void nestingWithinTheLimitIsRead()
    {
        QByteArray bytes;
        {
            QCborStreamWriter writer(&bytes);
            writer.startArray();
            // One outer array and these 14 make 15 levels around the text, which is why 15 arrays
            // are closed and 15 are unwrapped below.
            for (int i = 0; i < 14; ++i)
                writer.startArray();
            writer.append(QLatin1String("inner"));
            for (int i = 0; i < 15; ++i)
                writer.endArray();
        }
        QCborStreamReader reader(bytes);
        QVariant value = KvCalendarManager::cborToVariant(reader);
        // value(0) on an empty list gives an invalid variant, so a decoder that cut the data short
        // makes the comparison fail instead of crashing the test.
        for (int i = 0; i < 15; ++i)
            value = value.toList().value(0);
        QCOMPARE(value.toString(), QStringLiteral("inner"));
    }

    // Slots of one paste that overlap each other were not made by a copy: the later one is dropped.
    void overlappingSlotsOfTheDataKeepTheFirst()
    {
        // "b" shares 570 to 600 with "a" and is dropped. "t" lies inside "a" but is of the other
        // type, so it stays, and "u" is dropped because it fires at the same minute as "t".
        KvTimeInfoManipurator paste(model());
        QVERIFY(paste.setTimeInfosFromVariant(
            clipboardData({ slotEntry(540, 600, 1, "a"), slotEntry(570, 660, 1, "b"),
                slotEntry(570, 570, KvDefs::TIT_Trigger, "t"),
                slotEntry(570, 570, KvDefs::TIT_Trigger, "u") }),
            0, nullptr, true));
        QCOMPARE(paste.pastedSlots().size(), 2);
        QCOMPARE(paste.pastedSlots().at(0).name(), QStringLiteral("a"));
        QCOMPARE(paste.pastedSlots().at(1).name(), QStringLiteral("t"));
    }

    void overlapTest_data()
    {
        QTest::addColumn<Range>("a");
        QTest::addColumn<int>("aType");
        QTest::addColumn<Range>("b");
        QTest::addColumn<int>("bType");
        QTest::addColumn<bool>("expected");
        // Two slots overlap when they have the same type and share time. A common border such as
        // 600 is not shared time, and a trigger inside a URL slot is no overlap.
        QTest::newRow("sharing a stretch") << Range(540, 600) << 1 << Range(570, 630) << 1 << true;
        QTest::newRow("touching") << Range(540, 600) << 1 << Range(600, 660) << 1 << false;
        // Triggers have no length, so a plain test for a shared stretch would miss two at the same
        // minute; equal minutes have to count by themselves.
        QTest::newRow("triggers at one minute") << Range(600, 600) << 2 << Range(600, 600) << 2 << true;
        QTest::newRow("trigger inside URL") << Range(540, 660) << 1 << Range(600, 600) << 2 << false;
    }

    void overlapTest()
    {
        QFETCH(Range, a);
        QFETCH(int, aType);
        QFETCH(Range, b);
        QFETCH(int, bType);
        QFETCH(bool, expected);
        const KvTimeInfo x(m_date, a.first, a.second, KvDefs::TimeInfoTypes(aType), KvDefs::DIT_Date);
        const KvTimeInfo y(m_date, b.first, b.second, KvDefs::TimeInfoTypes(bType), KvDefs::DIT_Date);
        QCOMPARE(KvTimeInfoManipurator::overlaps(x, y), expected);
        // The answer may not depend on which slot is asked about first.
        QCOMPARE(KvTimeInfoManipurator::overlaps(y, x), expected);
    }

    // A URL slot pasted over two URL rows and a trigger inside them: both URL rows go, the trigger stays
    // after the pasted slot (start order), one undo step restores exactly, and no reset happens.
    void pasteReplacesOverlappedRowsAsOneUndoStep()
    {
        // The pasted 570 to 645 cuts into both "nine" and "ten". The trigger at 630 and "noon" are
        // not in its way.
        addRow(540, 600, KvDefs::TIT_Url, "nine");
        addRow(600, 660, KvDefs::TIT_Url, "ten");
        addRow(630, 630, KvDefs::TIT_Trigger, "trigger");
        addRow(720, 780, KvDefs::TIT_Url, "noon");
        // Watches the model's signals during push, undo and redo, and turns a broken row count or
        // index into a test failure.
        QAbstractItemModelTester tester(model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(model(), &QAbstractItemModel::modelReset);
        const QList<Row> original = rowsOf(model());

        KvTimeInfoManipurator paste(model());
        bool overlaps = false;
        QVERIFY(paste.setTimeInfosFromVariant(
            clipboardData({ slotEntry(570, 645, 1, "pasted") }), 0, &overlaps, true));
        QVERIFY(overlaps);
        KvUndo* undo = m_manager->undoStack();
        // The pointer is used after the push to read what the paste did. The undo stack has the
        // command by then, so the test must not delete it.
        auto* command = new KvCommand::PasteTimeInfo(paste);
        QCOMPARE(command->id(), 7);
        undo->push(command);
        // 570 starts before 630, so the pasted slot comes first, at index 0.
        const QList<Row> pasted { { 570, 645, 1, "pasted" }, { 630, 630, 2, "trigger" },
            { 720, 780, 1, "noon" } };
        QCOMPARE(rowsOf(model()), pasted);
        QVERIFY(inStartOrder(model()));
        QCOMPARE(command->lastInsertedIndex(), 0);
        QVERIFY(model()->timeInfo(0)->selected());
        QCOMPARE(model()->timeInfo(0)->date(), m_date);
        QVERIFY(target()->focused());

        // Two removals and one insertion count as a single step.
        QCOMPARE(undo->stack().count(), 1);
        undo->undo();
        QCOMPARE(rowsOf(model()), original);
        // The redo runs on the restored rows and must find the overlapped ones again, which it
        // could not do with row pointers kept from the first run.
        undo->redo();
        QCOMPARE(rowsOf(model()), pasted);
        undo->undo();
        QCOMPARE(rowsOf(model()), original);
        QCOMPARE(resets.count(), 0);
    }

    // A later slot of the same paste that removes rows at the row where an earlier one removed rows: undo
    // still puts every row back where it was.
    void undoRestoresRowsRemovedAtTheSamePlace()
    {
        // "p" (500 to 545) removes "a" and takes row 0. "q" (610 to 730) then removes "b", "c" and
        // "d" from row 1 on, and "r" replaces "t" at the same minute. Undo has to go backwards
        // through these steps, because each row number holds just for the state in which it was
        // noted.
        addRow(540, 600, KvDefs::TIT_Url, "a");
        addRow(600, 660, KvDefs::TIT_Url, "b");
        addRow(660, 720, KvDefs::TIT_Url, "c");
        addRow(720, 780, KvDefs::TIT_Url, "d");
        addRow(800, 800, KvDefs::TIT_Trigger, "t");
        const QList<Row> original = rowsOf(model());
        KvTimeInfoManipurator paste(model());
        QVERIFY(paste.setTimeInfosFromVariant(
            clipboardData({ slotEntry(500, 545, 1, "p"), slotEntry(610, 730, 1, "q"),
                slotEntry(800, 800, KvDefs::TIT_Trigger, "r") }),
            0, nullptr, true));
        m_manager->undoStack()->push(new KvCommand::PasteTimeInfo(paste));
        const QList<Row> pasted { { 500, 545, 1, "p" }, { 610, 730, 1, "q" }, { 800, 800, 2, "r" } };
        QCOMPARE(rowsOf(model()), pasted);
        m_manager->undoStack()->undo();
        QCOMPARE(rowsOf(model()), original);
    }

    void pastedUrlSlotOverATriggerKeepsIt()
    {
        addRow(630, 630, KvDefs::TIT_Trigger, "trigger");
        KvTimeInfoManipurator paste(model());
        // Starts as true, so the check below shows that a trigger under a URL slot is reported as
        // no overlap.
        bool overlaps = true;
        QVERIFY(paste.setTimeInfosFromVariant(
            clipboardData({ slotEntry(600, 660, 1, "url") }), 0, &overlaps, true));
        QVERIFY(!overlaps);
        m_manager->undoStack()->push(new KvCommand::PasteTimeInfo(paste));
        const QList<Row> expected { { 600, 660, 1, "url" }, { 630, 630, 2, "trigger" } };
        QCOMPARE(rowsOf(model()), expected);
    }

    void wholeDaySlot()
    {
        target()->createDefaultTimeInfo(QStringLiteral("C:/old"), false);
        // The entry has no type and its times lie before the day. IsDefault makes it the whole-day
        // slot, so neither the time checks nor the shift refuse it.
        const QVariant data = clipboardData({ QVariantMap { { "IsDefault", true },
            { "Url", QStringLiteral("C:/new") }, { "FromMinutes", -61.0 }, { "ToMinutes", -61.0 } } });
        KvTimeInfoManipurator paste(model());
        bool overlaps = false;
        QVERIFY(paste.setTimeInfosFromVariant(data, 0, &overlaps, false));
        // For a whole-day slot, overlapping means that the date already has one, which the paste
        // replaces.
        QVERIFY(overlaps);
        auto* command = new KvCommand::PasteTimeInfo(paste);
        m_manager->undoStack()->push(command);
        // -1 says that no row was inserted: the whole-day slot is kept beside the rows, not among
        // them.
        QCOMPARE(command->lastInsertedIndex(), -1);
        QCOMPARE(target()->defaultTimeInfoUrl(), QStringLiteral("C:/new"));
        QVERIFY(target()->defaultTimeInfoSelected());
        QCOMPARE(model()->rowCount(), 0);
        m_manager->undoStack()->undo();
        QCOMPARE(target()->defaultTimeInfoUrl(), QStringLiteral("C:/old"));
        QVERIFY(!target()->defaultTimeInfoSelected());

        // Without a whole-day slot in the data, undo leaves the existing one alone.
        KvTimeInfoManipurator rows(model());
        QVERIFY(rows.setTimeInfosFromVariant(clipboardData({ slotEntry(60, 120) }), 0, nullptr, true));
        m_manager->undoStack()->push(new KvCommand::PasteTimeInfo(rows));
        m_manager->undoStack()->undo();
        QCOMPARE(target()->defaultTimeInfoUrl(), QStringLiteral("C:/old"));
        QCOMPARE(model()->rowCount(), 0);

        // On a date without one, undo removes the pasted whole-day slot.
        target()->removeDefaultTimeInfo();
        // The overlap result is still true from the first paste, so the check below proves that it
        // is written again.
        KvTimeInfoManipurator fresh(model());
        QVERIFY(fresh.setTimeInfosFromVariant(data, 0, &overlaps, false));
        QVERIFY(!overlaps);
        m_manager->undoStack()->push(new KvCommand::PasteTimeInfo(fresh));
        QCOMPARE(target()->defaultTimeInfoUrl(), QStringLiteral("C:/new"));
        m_manager->undoStack()->undo();
        QVERIFY(!target()->defaultTimeInfo());
    }

    void triggerProgramsAreCarried()
    {
        // The program list travels inside the slot's map. It has to survive both the preparation
        // and the insertion by the command, so the test reads it back from the model.
        QVariantMap entry = slotEntry(600, 600, KvDefs::TIT_Trigger, "t");
        entry["executableInfo"] = QVariantList { QVariantMap { { "type", qint64(KvDefs::TRG_UserDefined) },
            { "innerFunction", false }, { "multiple", true }, { "name", QStringLiteral("Backup") },
            { "path", QStringLiteral("C:/bin/backup.exe") }, { "arguments", QStringLiteral("-q") } } };
        KvTimeInfoManipurator paste(model());
        QVERIFY(paste.setTimeInfosFromVariant(clipboardData({ entry }), 0, nullptr, true));
        m_manager->undoStack()->push(new KvCommand::PasteTimeInfo(paste));
        const QList<KvExecutableInfo> programs = model()->timeInfo(0)->executableInfo();
        QCOMPARE(programs.size(), 1);
        QCOMPARE(programs.first().path(), QStringLiteral("C:/bin/backup.exe"));
        QVERIFY(programs.first().multiple());
    }

    // The paste command does nothing without a controller; a copy of a prepared paste starts without
    // what a redo found.
    void withoutControllerNothingHappens()
    {
        // A model that belongs to no manager, and so has no undo stack to reach. The command is
        // therefore a local and is run by hand.
        KvTimeModel orphan;
        KvTimeInfoManipurator paste(&orphan);
        QVERIFY(paste.setTimeInfosFromVariant(clipboardData({ slotEntry(60, 120) }), 0, nullptr, true));
        QVERIFY(!paste.manager());
        KvCommand::PasteTimeInfo command(paste);
        command.redo();
        // Undo after a redo that changed nothing must not try to restore anything either.
        command.undo();
        QCOMPARE(orphan.rowCount(), 0);
        QCOMPARE(command.lastInsertedIndex(), -1);
    }
};

// The class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestKvPaste)
#include "tst_kvpaste.moc"
