// The date clipboard "application/tavik-dateinfo": the exact bytes of a copy, pasting by anchor and
// offset or over a longer selection, self-paste refusal, the overwrite question, one undo step, trigger
// programs kept, and foreign data refused without a crash.
#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QAbstractItemModelTester>
#include <QCborStreamWriter>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// The format under which the tests read and write clipboard data. It has to match the one the
// container uses, since a mismatch would make each paste look like an empty clipboard.
const QString mimeType = QStringLiteral("application/tavik-dateinfo");

// Bytes written as in a dump: hex bytes, with text given as its ASCII characters.
QByteArray hex(const char* bytes)
{
    // Only byte values belong inside a call. Text is added outside it as plain characters, because
    // letters such as the D, a and e of "Date" would be read as hex digits.
    return QByteArray::fromHex(QByteArray(bytes).replace(' ', ""));
}

// Gives an empty array both for a clipboard without data and for data that lacks the format, so a
// caller cannot tell the two apart.
QByteArray clipboardBytes()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime ? mime->data(mimeType) : QByteArray();
}

void putOnClipboard(const QByteArray& bytes)
{
    // Allocated without a parent and not deleted here: setMimeData() hands the object to the
    // clipboard, which deletes it when the data is replaced.
    auto* mime = new QMimeData;
    mime->setData(mimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(mime);
}

// Lets a callback write any CBOR, including shapes a copy would not produce. The writer appends
// straight to the array, so the callback has to close each map and list it opens, or the bytes end
// in the middle of a container.
QByteArray cbor(const std::function<void(QCborStreamWriter&)>& write)
{
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    write(writer);
    return bytes;
}

// A clipboard with one date map under the given index whose one slot map is written by slot.
QByteArray oneDate(
    const std::function<void(QCborStreamWriter&)>& index, const std::function<void(QCborStreamWriter&)>& slot)
{
    return cbor([&](QCborStreamWriter& w) {
        // startMap() and startArray() without a count write containers of open length, as the real
        // copy does, so each needs its matching end call.
        w.startMap();
        w.append(QLatin1String("Type"));
        w.append(quint64(KvDefs::DIT_Date));
        w.append(QLatin1String("DateInfo"));
        w.startArray();
        w.startMap();
        w.append(QLatin1String("Index"));
        // The key is already written, so index has to append exactly one value; a second one would
        // be taken as the next key. The slot callback below differs: it writes whole key and value
        // pairs.
        index(w);
        w.append(QLatin1String("TimeInfo"));
        w.startArray();
        w.startMap();
        slot(w);
        w.endMap();
        w.endArray();
        w.endMap();
        w.endArray();
        w.endMap();
    });
}

// Writes the three entries these tests vary and leaves out IsDefault, Name, Url and
// executableInfo. The "valid" row shows that such a short slot is still pasted.
void minutes(QCborStreamWriter& w, double from, double to, qint64 type = KvDefs::TIT_Url)
{
    w.append(QLatin1String("FromMinutes"));
    w.append(from);
    w.append(QLatin1String("ToMinutes"));
    w.append(to);
    w.append(QLatin1String("Type"));
    w.append(type);
}

} // namespace

// Each test gets a new manager with empty schedules and an empty undo stack, so the tests can
// count undo commands from zero. The clipboard is shared by the whole process and outlives a
// manager, which is why it is cleared between tests.
class TestKvDateClipboard : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<KvCalendarManager> m_manager;

    // Fetched from the current manager at each use: init() replaces the manager, so a container
    // pointer kept from one test to the next would dangle.
    KvDateInfoContainer* dates() const { return m_manager->getDateInfoContainer(KvDefs::DIT_Date); }
    KvDateInfoContainer* weekly() const { return m_manager->getDateInfoContainer(KvDefs::DIT_DayOfWeek); }

    // Inserts straight into the time model, past the undo stack, so prepared slots do not add to
    // the undo counts. A failing QVERIFY in here leaves only this helper; the test itself runs on,
    // already marked as failed.
    static void addSlot(
        KvDateInfo* info, double from, double to, KvDefs::TimeInfoTypes type, const QString& name)
    {
        KvTimeInfo slot(info->date(), from, to, type, info->type());
        slot.setName(name);
        slot.setUrl(QStringLiteral("C:/Media/") + name);
        QVERIFY(info->timeModel()->insertInStartOrder(slot));
    }

    // Replaces the selection with the given rows. The list must not be empty, because the first
    // row is read unchecked, and no row may occur twice: with { 3, 4, 3 } the last toggle would
    // deselect row 3 again.
    static void select(KvDateInfoContainer* container, const QList<qsizetype>& rows)
    {
        container->selectDate(container->dateInfoAt(rows.first())->date());
        for (qsizetype i = 1; i < rows.size(); ++i)
            container->toggleSelection(container->dateInfoAt(rows.at(i))->date());
    }

    // Flattens a row to strings for comparing: the whole-day slot first, by its url, then the slot
    // names in model order. A blank date gives an empty list, which is how the tests prove that a
    // row was left alone.
    static QStringList namesAt(const KvDateInfoContainer* container, qsizetype row)
    {
        QStringList names;
        const KvDateInfo* info = container->dateInfoAt(row);
        if (info->defaultTimeInfo())
            names.append(QStringLiteral("whole:") + info->defaultTimeInfoUrl());
        for (const KvTimeInfo* slot : info->timeModel()->timeInfoList())
            names.append(slot->name());
        return names;
    }

    // Rows 3, 4 and 6 of the Date kind hold a schedule and are copied.
    void copyThreeDates()
    {
        // Row 5 is left out on purpose. The gap gives the distances 0, 1 and 3 from the first
        // date, so a paste that kept them can be told from one that filled neighbouring rows.
        addSlot(dates()->dateInfoAt(3), 540, 600, KvDefs::TIT_Url, "three");
        addSlot(dates()->dateInfoAt(4), 600, 660, KvDefs::TIT_Url, "four");
        addSlot(dates()->dateInfoAt(6), 660, 720, KvDefs::TIT_Url, "six");
        select(dates(), { 3, 4, 6 });
        QVERIFY(dates()->copyDateInfosToClipboard());
    }

private slots:
    // Qt Test calls this before each data row too, so rows of one table do not see each other's
    // slots, undo steps or clipboard.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_manager = std::make_unique<KvCalendarManager>(nullptr, m_dir.filePath(QStringLiteral("d.orvad")));
        // The containers have to exist before the calendar model sets the date range, as the range
        // gives the Date kind the rows that the tests address by number.
        m_manager->createDateInfoContainers();
        QVERIFY(m_manager->getCalendarModel()->resetDateRange(true));
        // Without this a copy made by an earlier test would still be there, and
        // nothingToPasteFrom() would find something to paste.
        QGuiApplication::clipboard()->clear();
    }

    void cleanup() { m_manager.reset(); }

    // The expected bytes are spelled out rather than built with QCborStreamWriter, so a change in
    // key order, number width or container form shows up even if writing and reading change
    // together.
    void copyWritesTheBytesDerivedByHand_data()
    {
        QTest::addColumn<bool>("trigger");
        QTest::addColumn<QByteArray>("expected");
        // The byte before each text is its CBOR head, 60 plus the length in hex: 64 stands before
        // the four letters of "Type", 6A before the ten characters of the date. Changing a text
        // therefore means changing its head. BF opens a map and 9F a list, both of open length.
        const QByteArray head = hex("BF 64") + "Type" + hex("08 68") + "DateInfo" + hex("9F BF 65") + "Index"
            + hex("02 64") + "Date" + hex("6A") + "2006-07-11" + hex("64") + "Type" + hex("08 68")
            + "TimeInfo" + hex("9F BF 69") + "IsDefault" + hex("F4 6B") + "FromMinutes"
            + hex("FB 40 82 C0 00 00 00 00 00 69") + "ToMinutes";
        // One end byte for each container still open, from the inside out: slot map, TimeInfo
        // list, date map, DateInfo list and the top map.
        const QByteArray tail = hex("FF FF FF FF FF");
        // A slot without programs still carries the executableInfo key, with an empty list: 9F
        // directly followed by FF.
        QTest::newRow("URL slot") << false
                                  << head + hex("FB 40 84 A0 00 00 00 00 00 64") + "Name" + hex("64") + "News"
                + hex("63") + "Url" + hex("6D") + "C:/Media/news" + hex("64") + "Type" + hex("01 6E")
                + "executableInfo" + hex("9F FF") + tail;
        // Empty texts are written as the single byte 60 and not left out, here for the url, path,
        // arguments, working directory and description. The two FF before the tail close the
        // program map and the list of programs.
        QTest::newRow("trigger with a program")
            << true
            << head + hex("FB 40 82 C0 00 00 00 00 00 64") + "Name" + hex("63") + "Off" + hex("63") + "Url"
                + hex("60 64") + "Type" + hex("02 6E") + "executableInfo" + hex("9F BF 64") + "type"
                + hex("01 6D") + "innerFunction" + hex("F5 68") + "multiple" + hex("F4 64") + "name"
                + hex("63") + "Off" + hex("64") + "path" + hex("60 69") + "arguments" + hex("60 70")
                + "workingDirectory" + hex("60 6B") + "description" + hex("60 FF FF") + tail;
    }

    void copyWritesTheBytesDerivedByHand()
    {
        QFETCH(bool, trigger);
        QFETCH(QByteArray, expected);
        KvDateInfo* info = weekly()->dateInfoAt(2);
        QCOMPARE(info->date(), QDate(2006, 7, 11)); // Sunday first: Sunday, Monday, Tuesday
        // A trigger is a moment, so its start and end are both 600, while the URL slot runs from
        // 600 to 660. The shared head can therefore end just before the value of ToMinutes.
        KvTimeInfo slot(info->date(), 600.0, trigger ? 600.0 : 660.0,
            trigger ? KvDefs::TIT_Trigger : KvDefs::TIT_Url, KvDefs::DIT_DayOfWeek);
        if (trigger) {
            slot.setName(QStringLiteral("Off"));
            KvExecutableInfo program;
            program.setType(KvDefs::TRG_Shutdown);
            program.setName(QStringLiteral("Off"));
            program.setInnerFunction(true);
            slot.setExecutableInfo({ program });
        } else {
            slot.setName(QStringLiteral("News"));
            slot.setUrl(QStringLiteral("C:/Media/news"));
        }
        QVERIFY(info->timeModel()->insertInStartOrder(slot));
        select(weekly(), { 2, 3 }); // row 3 is blank and not copied
        QVERIFY(weekly()->copyDateInfosToClipboard());
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        // Compares the whole list of formats, so an additional one, such as plain text, would fail
        // here.
        QCOMPARE(mime->formats(), QStringList { mimeType });
        // Compared as spaced hex, so that a failure prints readable bytes.
        QCOMPARE(clipboardBytes().toHex(' '), expected.toHex(' '));
    }

    // A refused copy must not touch what the user already has on the clipboard. The text "keep" is
    // no schedule data, so finding it unchanged shows that nothing was written.
    void copyOfBlankDatesRefuses()
    {
        putOnClipboard("keep");
        select(dates(), { 10, 11 });
        QVERIFY(!dates()->copyDateInfosToClipboard());
        QCOMPARE(clipboardBytes(), QByteArray("keep"));
    }

    // One selected date: the copied dates keep their distances from the first; one undo step.
    void pasteByAnchorAndOffset()
    {
        copyThreeDates();
        // The model is fetched once and watched through paste, undo and redo. The slots have to
        // arrive in this same object: if the date got a new model instead, the spies would count
        // nothing.
        KvTimeModel* model = dates()->dateInfoAt(40)->timeModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        // Row 40 is the anchor for row 3, the first copied date. Row 4 goes to 40 + (4 - 3) = 41
        // and row 6 to 40 + (6 - 3) = 43, so row 42 stays blank like row 5 in the source.
        select(dates(), { 40 });
        QVERIFY(dates()->pasteDateInfosFromClipboard(true));
        QCOMPARE(namesAt(dates(), 40), QStringList { "three" });
        QCOMPARE(namesAt(dates(), 41), QStringList { "four" });
        QVERIFY(namesAt(dates(), 42).isEmpty());
        QCOMPARE(namesAt(dates(), 43), QStringList { "six" });
        // The pasted slot takes the date of its new place; keeping the copied one would leave it
        // with a date other than that of the row it is in.
        QCOMPARE(dates()->dateInfoAt(43)->timeModel()->timeInfo(0)->date(), dates()->dateInfoAt(43)->date());
        KvUndo* undo = m_manager->undoStack();
        // Three dates changed, but the user made one action. The slots added while preparing the
        // test are not on the stack.
        QCOMPARE(undo->stack().count(), 1);
        QCOMPARE(undo->stack().command(0)->id(), 12);
        undo->undo();
        for (qsizetype row : { 40, 41, 42, 43 })
            QVERIFY(namesAt(dates(), row).isEmpty());
        QCOMPARE(namesAt(dates(), 3), QStringList { "three" });
        undo->redo();
        QCOMPARE(namesAt(dates(), 43), QStringList { "six" });
        QCOMPARE(namesAt(dates(), 40), QStringList { "three" });
        QCOMPARE(inserted.count(), 2); // the paste and its redo, row by row
        QCOMPARE(resets.count(), 0);
    }

    // With row 3 as the anchor the targets 3, 4 and 6 are the copied dates themselves. The paste
    // returns false and leaves no undo step that would change nothing.
    void pasteOntoItsOwnPlaceIsRefused()
    {
        copyThreeDates();
        select(dates(), { 3 });
        QVERIFY(!dates()->pasteDateInfosFromClipboard(true));
        QCOMPARE(m_manager->undoStack()->stack().count(), 0);
        QCOMPARE(namesAt(dates(), 4), QStringList { "four" });
        QVERIFY(namesAt(dates(), 5).isEmpty());

        // The same rows of another kind of day are another place.
        select(weekly(), { 3 });
        // Rows 3, 4 and 6 all fit into the seven weekly rows, 0 to 6.
        QVERIFY(weekly()->pasteDateInfosFromClipboard(false));
        QCOMPARE(namesAt(weekly(), 3), QStringList { "three" });
        QCOMPARE(namesAt(weekly(), 4), QStringList { "four" });
        QCOMPARE(namesAt(weekly(), 6), QStringList { "six" });
        // The slot came from the Date kind and has to take on the kind of its new container along
        // with the date.
        QCOMPARE(weekly()->dateInfoAt(6)->timeModel()->timeInfo(0)->dateType(), KvDefs::DIT_DayOfWeek);
        QCOMPARE(m_manager->undoStack()->stack().count(), 0); // without undo
    }

    // With several dates selected the distances no longer count: the copied dates are dealt out to
    // the selected rows in order, starting again from the first when they run out.
    void pasteOverALongerOrShorterSelection_data()
    {
        QTest::addColumn<QList<qsizetype>>("copied");
        QTest::addColumn<QList<qsizetype>>("selected");
        QTest::addColumn<QStringList>("expected"); // names at the selected rows, in row order
        QTest::newRow("one date over three") << QList<qsizetype> { 3 } << QList<qsizetype> { 20, 22, 25 }
                                             << QStringList { "three", "three", "three" };
        // More dates than targets: rows 20 and 30 take the first two, and "six" is dropped.
        QTest::newRow("three dates over two")
            << QList<qsizetype> { 3, 4, 6 } << QList<qsizetype> { 20, 30 } << QStringList { "three", "four" };
        // Five targets for two dates: the targets numbered 0 to 4 take the copied date with that
        // number modulo 2, so 0, 1, 0, 1, 0.
        QTest::newRow("two dates over five")
            << QList<qsizetype> { 3, 4 } << QList<qsizetype> { 20, 21, 22, 30, 31 }
            << QStringList { "three", "four", "three", "four", "three" };
    }

    void pasteOverALongerOrShorterSelection()
    {
        QFETCH(QList<qsizetype>, copied);
        QFETCH(QList<qsizetype>, selected);
        QFETCH(QStringList, expected);
        // All three slots are made for each data row, whichever are copied, so a date that was not
        // selected would be noticed if it slipped into the copy.
        addSlot(dates()->dateInfoAt(3), 540, 600, KvDefs::TIT_Url, "three");
        addSlot(dates()->dateInfoAt(4), 600, 660, KvDefs::TIT_Url, "four");
        addSlot(dates()->dateInfoAt(6), 660, 720, KvDefs::TIT_Url, "six");
        select(dates(), copied);
        QVERIFY(dates()->copyDateInfosToClipboard());
        select(dates(), selected);
        QVERIFY(dates()->pasteDateInfosFromClipboard(true));
        QStringList got;
        for (qsizetype row : selected)
            got += namesAt(dates(), row);
        QCOMPARE(got, expected);
        // Row 23 is selected in none of the cases. It is where "six" would land if the paste kept
        // distances from row 20, as 20 + (6 - 3) = 23.
        QVERIFY(namesAt(dates(), 23).isEmpty());
        QCOMPARE(m_manager->undoStack()->stack().count(), 1);
        m_manager->undoStack()->undo();
        for (qsizetype row : selected)
            QVERIFY(namesAt(dates(), row).isEmpty());
    }

    // The distances 0, 1 and 3 from the row before the last lead to the last two rows and to one
    // two past the end. That last date is dropped, while the others are pasted and the call still
    // returns true.
    void pasteStopsAtTheEndOfTheRange()
    {
        copyThreeDates();
        const qsizetype last = dates()->lastIndex();
        select(dates(), { last - 1 });
        QVERIFY(dates()->pasteDateInfosFromClipboard(true));
        QCOMPARE(namesAt(dates(), last - 1), QStringList { "three" });
        QCOMPARE(namesAt(dates(), last), QStringList { "four" });
    }

    // A target with a schedule asks first: No changes nothing, Yes pastes every target as one step, and
    // undo brings back each target with its holiday title.
    void overwriteAsksFirst()
    {
        copyThreeDates();
        // Row 41 is the target of "four", one past the anchor. A schedule there must raise the
        // question although the selected row 40 itself is blank.
        addSlot(dates()->dateInfoAt(41), 100, 200, KvDefs::TIT_Url, "old");
        dates()->dateInfoAt(41)->setHolidayName(QStringLiteral("Founding Day"));
        // The question passes through two signals: the container asks for a modal dialog, and the
        // manager turns that into a request to open one. Watching both checks the whole way.
        QSignalSpy question(dates(), &KvDateInfoContainer::requestModalDialog);
        QSignalSpy dialog(m_manager.get(), &KvCalendarManager::requestToOpenDialog);
        select(dates(), { 40 });
        // True here means only that the request was taken up. Nothing is pasted until the answer
        // arrives, as the checks before the reply show.
        QVERIFY(dates()->pasteDateInfosFromClipboard(true));
        QCOMPARE(question.count(), 1);
        QCOMPARE(question.first().at(0).toString(), QStringLiteral("Override"));
        QCOMPARE(question.first().at(1).toString(),
            QStringLiteral(
                "The target location already has an assigned schedule.\nDo you want to overwrite it?"));
        QCOMPARE(question.first().at(2).value<QDialogButtonBox::StandardButtons>(),
            QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(question.first().at(3).value<KvDefs::IconType>(), KvDefs::ICT_QuestionOrange);
        QCOMPARE(dialog.count(), 1);
        QCOMPARE(dialog.first().at(3).toString(), QStringLiteral("question_orange"));
        // The manager gives each question an id, and the reply has to carry it to reach the paste
        // that is waiting.
        const ulong id = dialog.first().at(4).value<ulong>();
        QCOMPARE(namesAt(dates(), 41), QStringList { "old" });
        m_manager->onDialogResultRecieved(id, QDialogButtonBox::NoRole);
        QCOMPARE(namesAt(dates(), 41), QStringList { "old" });
        QVERIFY(namesAt(dates(), 40).isEmpty());
        QCOMPARE(m_manager->undoStack()->stack().count(), 0);

        select(dates(), { 40 });
        QVERIFY(dates()->pasteDateInfosFromClipboard(true));
        // The second paste asks again, so the id comes from the last recorded dialog; the first
        // one has already been answered.
        m_manager->onDialogResultRecieved(dialog.last().at(4).value<ulong>(), QDialogButtonBox::YesRole);
        QCOMPARE(namesAt(dates(), 40), QStringList { "three" });
        QCOMPARE(namesAt(dates(), 41), QStringList { "four" });
        QCOMPARE(namesAt(dates(), 43), QStringList { "six" });
        // The title belongs to the target date and not to its schedule, so it has to survive both
        // the overwriting and the undo.
        QCOMPARE(dates()->dateInfoAt(41)->holidayName(), QStringLiteral("Founding Day"));
        QCOMPARE(m_manager->undoStack()->stack().count(), 1);
        m_manager->undoStack()->undo();
        QCOMPARE(namesAt(dates(), 41), QStringList { "old" });
        QCOMPARE(dates()->dateInfoAt(41)->holidayName(), QStringLiteral("Founding Day"));
        QVERIFY(namesAt(dates(), 40).isEmpty());
    }

    // Cut and paste of dates keeps the programs of trigger slots and the whole-day slot's url.
    void triggerProgramsAndWholeDaySlotSurvive()
    {
        KvDateInfo* source = dates()->dateInfoAt(5);
        source->createDefaultTimeInfo(QStringLiteral("C:/Media/all-day"), false);
        // The name is set so that its absence after the paste proves something: of the whole-day
        // slot the url is carried over, the name is not.
        source->defaultTimeInfo()->setName(QStringLiteral("not carried"));
        KvTimeInfo trigger(source->date(), 480.0, 480.0, KvDefs::TIT_Trigger, KvDefs::DIT_Date);
        trigger.setName(QStringLiteral("backup"));
        KvExecutableInfo program;
        program.setType(KvDefs::TRG_UserDefined);
        program.setPath(QStringLiteral("C:/bin/backup.exe"));
        program.setArguments(QStringLiteral("--quiet"));
        program.setMultiple(true);
        trigger.setExecutableInfo({ program });
        QVERIFY(source->timeModel()->insertInStartOrder(trigger));
        // The copy comes before the removal. Once the source is empty, the clipboard is the only
        // place the paste can take the programs from, so they must have been written out in full.
        select(dates(), { 5 });
        QVERIFY(dates()->copyDateInfosToClipboard());
        QVERIFY(dates()->removeSelectedDateInfos(true));
        QVERIFY(source->isEmpty());
        select(dates(), { 50 });
        QVERIFY(dates()->pasteDateInfosFromClipboard(true));
        const KvDateInfo* target = dates()->dateInfoAt(50);
        QCOMPARE(target->defaultTimeInfoUrl(), QStringLiteral("C:/Media/all-day"));
        QVERIFY(target->defaultTimeInfo()->name().isEmpty());
        QCOMPARE(target->timeModel()->rowCount(), 1);
        const KvTimeInfo* pasted = target->timeModel()->timeInfo(0);
        QCOMPARE(pasted->type(), KvDefs::TIT_Trigger);
        // Compares the program by value, including its path, arguments and the multiple flag,
        // which the byte test above leaves false.
        QCOMPARE(pasted->executableInfo(), QList<KvExecutableInfo> { program });
    }

    // Data written by a reader that does not know the programs: the trigger comes without them.
    void triggerWithoutProgramsKey()
    {
        putOnClipboard(oneDate([](QCborStreamWriter& w) { w.append(quint64(0)); },
            [](QCborStreamWriter& w) { minutes(w, 480, 480, KvDefs::TIT_Trigger); }));
        select(dates(), { 60 });
        QVERIFY(dates()->pasteDateInfosFromClipboard(false));
        const KvTimeModel* model = dates()->dateInfoAt(60)->timeModel();
        QCOMPARE(model->rowCount(), 1);
        QVERIFY(model->timeInfo(0)->executableInfo().isEmpty());
    }

    // Clipboard data from any program: refused without a crash, nothing changed.
    void foreignDataIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Two levels of refusal are kept apart. A bad slot is skipped but its date still counts,
        // giving true with no rows; a bad index or structure leaves no date to paste, giving
        // false.
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<int>("rows"); // slots at the anchor afterwards
        const auto index0 = [](QCborStreamWriter& w) { w.append(quint64(0)); };
        const double nan = std::nan("");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("valid") << oneDate(index0, [](QCborStreamWriter& w) { minutes(w, 540, 600); }) << true
                               << 1;
        QTest::newRow("NaN start") << oneDate(index0, [nan](QCborStreamWriter& w) { minutes(w, nan, 600); })
                                   << true << 0;
        QTest::newRow("infinite end")
            << oneDate(index0, [inf](QCborStreamWriter& w) { minutes(w, 540, inf); }) << true << 0;
        QTest::newRow("end past the day")
            << oneDate(index0, [](QCborStreamWriter& w) { minutes(w, 540, 1e12); }) << true << 0;
        // A start must lie before 1440, the end of the day. The type 2 is the one copied trigger
        // slots carry, so the equal start and end are not the reason for the refusal.
        QTest::newRow("start at 24:00")
            << oneDate(index0, [](QCborStreamWriter& w) { minutes(w, 1440, 1440, 2); }) << true << 0;
        QTest::newRow("end before start")
            << oneDate(index0, [](QCborStreamWriter& w) { minutes(w, 600, 540); }) << true << 0;
        // This row and the next share the times 0 and 0 and differ only in type: a URL slot needs
        // a length, a trigger does not.
        QTest::newRow("URL of no length")
            << oneDate(index0, [](QCborStreamWriter& w) { minutes(w, 0, 0); }) << true << 0;
        QTest::newRow("trigger at midnight")
            << oneDate(index0, [](QCborStreamWriter& w) { minutes(w, 0, 0, 2); }) << true << 1;
        QTest::newRow("unknown slot type")
            << oneDate(index0, [](QCborStreamWriter& w) { minutes(w, 540, 600, 7); }) << true << 0;
        // A number written as text is not converted, so the slot is skipped rather than placed at
        // a guessed time.
        QTest::newRow("times as text") << oneDate(index0, [](QCborStreamWriter& w) {
            w.append(QLatin1String("FromMinutes"));
            w.append(QLatin1String("540"));
            w.append(QLatin1String("ToMinutes"));
            w.append(600.0);
        }) << true << 0;
        QTest::newRow("index as text") << oneDate([](QCborStreamWriter& w) { w.append(QLatin1String("0")); },
            [](QCborStreamWriter& w) { minutes(w, 540, 600); })
                                       << false << 0;
        // Even 0.0, equal in value to the accepted index 0, is refused: the index has to be a CBOR
        // integer.
        QTest::newRow("index as float") << oneDate(
            [](QCborStreamWriter& w) { w.append(0.0); }, [](QCborStreamWriter& w) { minutes(w, 540, 600); })
                                        << false << 0;
        QTest::newRow("negative index") << oneDate([](QCborStreamWriter& w) { w.append(qint64(-5)); },
            [](QCborStreamWriter& w) { minutes(w, 540, 600); })
                                        << false << 0;
        // This value does not fit a signed 64-bit number, so a plain conversion would turn it into
        // a negative index.
        QTest::newRow("largest unsigned index")
            << oneDate([](QCborStreamWriter& w) { w.append(std::numeric_limits<quint64>::max()); },
                   [](QCborStreamWriter& w) { minutes(w, 540, 600); })
            << false << 0;
        // A second date map far away from the first: its offset would overflow the row arithmetic.
        QTest::newRow("huge offset") << cbor([](QCborStreamWriter& w) {
            w.startMap();
            w.append(QLatin1String("DateInfo"));
            w.startArray();
            // The first date lands on the anchor, row 70. Adding the second date's distance of
            // 2^63 - 1 to 70 would overflow, so that date has to be dropped before the sum is
            // used, leaving one row.
            for (qint64 index : { qint64(0), std::numeric_limits<qint64>::max() }) {
                w.startMap();
                w.append(QLatin1String("Index"));
                w.append(index);
                w.append(QLatin1String("TimeInfo"));
                w.startArray();
                w.startMap();
                minutes(w, 540, 600);
                w.endMap();
                w.endArray();
                w.endMap();
            }
            w.endArray();
            w.endMap();
        }) << true << 1;
        QTest::newRow("DateInfo not a list") << cbor([](QCborStreamWriter& w) {
            w.startMap();
            w.append(QLatin1String("DateInfo"));
            w.append(QLatin1String("x"));
            w.endMap();
        }) << false << 0;
        QTest::newRow("array at the top") << cbor([](QCborStreamWriter& w) {
            w.startArray();
            w.append(quint64(0));
            w.endArray();
        }) << false << 0;
        QTest::newRow("deep nesting") << cbor([](QCborStreamWriter& w) {
            w.startMap();
            w.append(QLatin1String("DateInfo"));
            // A reader that calls itself for each level could exhaust the stack at 100000 levels,
            // so the depth must not be followed blindly.
            for (int i = 0; i < 100000; ++i)
                w.startArray();
            for (int i = 0; i < 100000; ++i)
                w.endArray();
            w.endMap();
        }) << false << 0;
        // The length 10 is given because the second byte is zero; without it the array would end
        // after the first byte.
        QTest::newRow("garbage") << QByteArray("\xff\x00\x9f\xbf\x65Index", 10) << false << 0;
        QTest::newRow("empty") << QByteArray() << false << 0;
    }

    void foreignDataIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, pasted);
        QFETCH(int, rows);
        putOnClipboard(bytes);
        select(dates(), { 70 });
        QCOMPARE(dates()->pasteDateInfosFromClipboard(true), pasted);
        QCOMPARE(dates()->dateInfoAt(70)->timeModel()->rowCount(), rows);
        // The undo step goes with the return value and not with the slots: a paste whose only slot
        // was skipped still leaves one command.
        QCOMPARE(m_manager->undoStack()->stack().count(), pasted ? 1 : 0);
    }

    void nothingToPasteFrom()
    {
        select(dates(), { 70 });
        QVERIFY(!dates()->pasteDateInfosFromClipboard(true)); // empty clipboard
        auto* text = new QMimeData;
        text->setText(QStringLiteral("plain"));
        QGuiApplication::clipboard()->setMimeData(text);
        QVERIFY(!dates()->pasteDateInfosFromClipboard(true));
        // The data is valid this time, so the missing selection is the only reason left for the
        // refusal.
        putOnClipboard(oneDate([](QCborStreamWriter& w) { w.append(quint64(0)); },
            [](QCborStreamWriter& w) { minutes(w, 540, 600); }));
        dates()->clearDateSelections();
        QVERIFY(!dates()->pasteDateInfosFromClipboard(true)); // no selection
    }
};

// The clipboard belongs to QGuiApplication, so the test needs a main function that creates a GUI
// application.
QTEST_MAIN(TestKvDateClipboard)
#include "tst_kvdateclipboard.moc"
