// The holiday list model: rows read once per reset and kept in step with every change the model makes,
// selection by click, Ctrl and Shift, adding, retitling and deleting holidays (in batches inside one
// transaction) and what the holiday file holds afterwards, date lookups and local date texts.

#include "holidayfilefixture.h"
#include "kvholidayholidaylistmodel.h"
#include "kvholidaytesthelpers.h"
#include "../kvoneday.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

using namespace KvHoliday;
using HolidayTest::DataFolder;
using HolidayTest::RawFile;

namespace {

// Checks HolidayListModel from three sides: what it answers through index and data, what it
// announces through its signals, and what the holiday file holds when read over a separate RawFile
// connection. A test first creates its DataFolder, which therefore outlives the model, then fills
// the table and puts a model on it. The Fixture attaches Qt's model tester before the locale is
// set, so the resets that follow are checked too. Since the model answers from rows it has already
// read, edits made to the file behind it show only after a reload.
const QString JapaneseTable = QStringLiteral("holidays_ja_tbl");

QStringList dates(const HolidayListModel& model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.index(row).data(HolidayListModel::DateRole).toString();
    return list;
}

// Scans from the top, so the result is ascending whatever order the rows were selected in: "click
// 5, shift 2" gives 2, 3, 4, 5.
QList<int> selectedRows(const HolidayListModel& model)
{
    QList<int> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row).data(HolidayListModel::SelectedRole).toBool())
            rows << row;
    }
    return rows;
}

// Fills Japan's Japanese table with `count` holidays, one a day from 2030-01-01.
bool fillJapan(int count)
{
    // Creates the file and its table first; the raw connection below only inserts.
    if (!HolidayTest::makeHolidayFile(QLocale::Japan, { QLocale::Japanese }))
        return false;
    RawFile file(KvHoliday::Database::filePath(QLocale::Japan));
    // One transaction for all rows. SQLite would otherwise commit each insert separately, which is
    // slow for the tests with 1000 rows.
    QStringList statements { QStringLiteral("BEGIN") };
    for (int i = 0; i < count; ++i) {
        // Dates rise with i, so row number, title number and day offset agree: row 0 is 2030-01-01
        // "Holiday 0" and row 255 is 2030-09-13 "Holiday 255".
        statements << QStringLiteral("INSERT INTO holidays_ja_tbl (date, title) VALUES ('%1', 'Holiday %2')")
                          .arg(QDate(2030, 1, 1).addDays(i).toString(Qt::ISODate))
                          .arg(i);
    }
    statements << QStringLiteral("COMMIT");
    return file.exec(statements);
}

// A model for Japan's Japanese table with a tester that turns any inconsistency in its rows or
// signals into a test failure. The holiday file should be filled before one is created, unless a
// test wants to see a later change.
struct Fixture {
    Fixture()
        : model(std::make_unique<HolidayListModel>())
        , tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
        // Set here and not before the tester exists, so that the change of table is watched as
        // well.
        model->setLocale(QLocale::Japanese, QLocale::Japan);
    }
    // Must stay above the tester: members are initialised in this order and the tester needs the
    // model's pointer. Destruction runs the other way, so the tester goes first.
    std::unique_ptr<HolidayListModel> model;
    QAbstractItemModelTester tester;
};

} // namespace

class TestKvHolidayHolidayListModel : public QObject {
    Q_OBJECT
private slots:
    // A new model takes its language and territory from this default, as the first test shows by
    // never calling setLocale.
    void init() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }

    void aTerritoryWithoutFileShowsAnEmptyList()
    {
        DataFolder folder;
        HolidayListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // No setLocale came before this, so the match shows that the default locale was adopted.
        QVERIFY(model.matches(QLocale::Japanese, QLocale::Japan));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.length(), 0LL);
        // Counting opened (and so created) the file.
        QVERIFY(QFile::exists(folder.file(QStringLiteral("JP"))));
    }

    void rowsInDateOrderWithTheirRoles()
    {
        DataFolder folder;
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
        {
            // The rows go in out of date order, so the order read back must come from the model.
            // The block closes this connection before the model opens the file.
            RawFile file(folder.file(QStringLiteral("JP")));
            QVERIFY(file.exec({ "INSERT INTO holidays_ja_tbl (date, title, sub_title) VALUES ('2030-05-05', "
                                "'Children', 'x')",
                "INSERT INTO holidays_ja_tbl (date, title) VALUES ('2030-01-01', 'New Year')",
                "INSERT INTO holidays_ja_tbl (date, title) VALUES ('2030-02-11', 'Foundation')" }));
        }
        Fixture f;
        // Created after the Fixture has set its locale, so that first change is not counted below.
        QSignalSpy length(f.model.get(), &HolidayListModel::lengthChanged);
        QCOMPARE(dates(*f.model), QStringList({ "2030-01-01", "2030-02-11", "2030-05-05" }));
        QCOMPARE(f.model->index(2).data(HolidayListModel::TitleRole).toString(), QStringLiteral("Children"));
        // The row does have the sub-title 'x' in the file. The role has a name, but the model
        // gives no value for it, nor for the update time.
        QVERIFY(!f.model->index(2).data(HolidayListModel::SubTitleRole).isValid());
        QVERIFY(!f.model->index(2).data(HolidayListModel::UpdateTimeRole).isValid());
        QCOMPARE(f.model->index(2).data(HolidayListModel::SelectedRole).toBool(), false);
        QCOMPARE(f.model->roleNames().value(HolidayListModel::SubTitleRole), QByteArray("sub_title"));
        QCOMPARE(f.model->length(), 3LL);

        // Returns the row of the date. A date that is absent and one that cannot exist, such as
        // month 13, both give -1.
        QCOMPARE(f.model->getDateIndex(QStringLiteral("2030-02-11")), 1LL);
        QCOMPARE(f.model->getDateIndex(QStringLiteral("2030-02-12")), -1LL);
        QCOMPARE(f.model->getDateIndex(QStringLiteral("2030-13-01")), -1LL);
        QVERIFY(f.model->dateExists(QStringLiteral("2030-05-05")));
        // The lookup parses the text instead of comparing strings, so Qt's text form finds the
        // same day as the ISO form.
        QVERIFY(f.model->dateExists(QDate(2030, 5, 5).toString(Qt::TextDate)));
        QVERIFY(!f.model->dateExists(QStringLiteral("2030-13-05")));
        QVERIFY(!f.model->dateExists(QStringLiteral("2030-05-06")));

        // Another table of the same file, then back.
        f.model->setLocale(QLocale::English, QLocale::Japan);
        QCOMPARE(f.model->rowCount(), 0);
        f.model->setLocale(QLocale::Japanese, QLocale::Japan);
        QCOMPARE(f.model->rowCount(), 3);
        // One signal for each change of table, from 3 rows to 0 and back to 3.
        QCOMPARE(length.size(), 2);
    }

    void rowsAreReadOncePerReset()
    {
        DataFolder folder;
        QVERIFY(fillJapan(1000));
        Fixture f;
        // Makes the model read all rows before they are deleted behind it; the checks below depend
        // on that.
        QCOMPARE(f.model->rowCount(), 1000);
        {
            // Gone from the file, still answered from what the last reset read...
            RawFile file(folder.file(QStringLiteral("JP")));
            // Leaves January 1 to 5, the five rows expected after the reload.
            QVERIFY(file.exec(QStringLiteral("DELETE FROM holidays_ja_tbl WHERE date > '2030-01-05'")));
        }
        QCOMPARE(f.model->rowCount(), 1000);
        QCOMPARE(
            f.model->index(999).data(HolidayListModel::TitleRole).toString(), QStringLiteral("Holiday 999"));
        // ...until the next reset reads them again.
        QSignalSpy length(f.model.get(), &HolidayListModel::lengthChanged);
        f.model->reload();
        QCOMPARE(length.size(), 1);
        QCOMPARE(f.model->rowCount(), 5);
        QCOMPARE(f.model->length(), 5LL);
    }

    void selection_data()
    {
        // Each action is a verb and a row number. For "all" the number is a flag instead: 1
        // selects everything and 0 clears.
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<qsizetype>("count");
        QTest::newRow("click") << QStringList { "click 3" } << QList<int> { 3 } << qsizetype(1);
        QTest::newRow("click replaces")
            << QStringList { "click 3", "click 5" } << QList<int> { 5 } << qsizetype(1);
        QTest::newRow("ctrl adds") << QStringList { "click 3", "ctrl 5" } << QList<int> { 3, 5 }
                                   << qsizetype(2);
        QTest::newRow("ctrl removes")
            << QStringList { "click 3", "ctrl 5", "ctrl 3" } << QList<int> { 5 } << qsizetype(1);
        QTest::newRow("shift from a click")
            << QStringList { "click 2", "shift 5" } << QList<int> { 2, 3, 4, 5 } << qsizetype(4);
        QTest::newRow("shift upwards")
            << QStringList { "click 5", "shift 2" } << QList<int> { 2, 3, 4, 5 } << qsizetype(4);
        // The last Ctrl click moves the anchor to 4. Shift on 6 then selects 4 to 6 and drops rows
        // 0 and 8, which were selected separately.
        QTest::newRow("shift replaces the selection") << QStringList { "click 0", "ctrl 8", "ctrl 4",
            "shift 6" } << QList<int> { 4, 5, 6 } << qsizetype(3);
        // The second Ctrl on 6 deselects it but still makes it the anchor, so Shift on 8 brings it
        // back as the start of 6 to 8.
        QTest::newRow("ctrl off makes the anchor") << QStringList { "click 2", "ctrl 6", "ctrl 6", "shift 8" }
                                                   << QList<int> { 6, 7, 8 } << qsizetype(3);
        // Shift never moves the anchor. It stays at 4 after the first range, so Shift on 2 gives 2
        // to 4 and not 2 to 6.
        QTest::newRow("shift keeps its anchor")
            << QStringList { "click 4", "shift 6", "shift 2" } << QList<int> { 2, 3, 4 } << qsizetype(3);
        QTest::newRow("shift on the anchor")
            << QStringList { "click 4", "shift 7", "shift 4" } << QList<int> { 4 } << qsizetype(1);
        // With no earlier click the range starts at row 0.
        QTest::newRow("shift on a fresh model")
            << QStringList { "shift 3" } << QList<int> { 0, 1, 2, 3 } << qsizetype(4);
        // Ctrl and Shift held together count as neither of the two, and leave the selection as it
        // was.
        QTest::newRow("other modifiers do nothing")
            << QStringList { "click 1", "alt 4", "ctrlshift 6" } << QList<int> { 1 } << qsizetype(1);
        QTest::newRow("unselect") << QStringList { "click 1", "ctrl 2", "unselect 1" } << QList<int> { 2 }
                                  << qsizetype(1);
        // Row -1 is a click on no row: nothing new is selected, but the old selection still goes.
        QTest::newRow("click outside clears")
            << QStringList { "click 1", "click -1" } << QList<int> {} << qsizetype(0);
        QTest::newRow("all") << QStringList { "click 1", "all 1" }
                             << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } << qsizetype(10);
        QTest::newRow("none") << QStringList { "ctrl 1", "ctrl 7", "all 0" } << QList<int> {} << qsizetype(0);
    }
    void selection()
    {
        QFETCH(QStringList, actions);
        QFETCH(QList<int>, selected);
        QFETCH(qsizetype, count);
        DataFolder folder;
        QVERIFY(fillJapan(10));
        Fixture f;
        QCOMPARE(f.model->rowCount(), 10);
        // Connected after the rows are there, so it records only what the actions cause.
        QSignalSpy countSpy(f.model.get(), &HolidayListModel::selectionCountChanged);
        for (const QString& action : actions) {
            const QStringList parts = action.split(QLatin1Char(' '));
            const int index = parts.at(1).toInt();
            if (parts.first() == QLatin1String("click"))
                f.model->setSelected(index, true);
            else if (parts.first() == QLatin1String("unselect"))
                f.model->setSelected(index, false);
            else if (parts.first() == QLatin1String("all"))
                f.model->setSelectedAll(index != 0);
            else if (parts.first() == QLatin1String("ctrl"))
                f.model->toggleSelected(index, Qt::ControlModifier);
            else if (parts.first() == QLatin1String("shift"))
                f.model->toggleSelected(index, Qt::ShiftModifier);
            else if (parts.first() == QLatin1String("alt"))
                f.model->toggleSelected(index, Qt::AltModifier);
            else
                f.model->toggleSelected(
                    index, Qt::KeyboardModifier(int(Qt::ControlModifier | Qt::ShiftModifier)));
        }
        QCOMPARE(selectedRows(*f.model), selected);
        QCOMPARE(f.model->selectionCount(), count);
        QVERIFY(!countSpy.isEmpty());
        // The signal carries the new count as its argument, and the last one sent must equal the
        // final state.
        QCOMPARE(countSpy.last().first().value<qsizetype>(), count);
    }

    void clearingAnEmptySelectionChangesNothing()
    {
        DataFolder folder;
        QVERIFY(fillJapan(3));
        Fixture f;
        QSignalSpy changed(f.model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy count(f.model.get(), &HolidayListModel::selectionCountChanged);
        // Nothing was selected, so neither the views nor listeners to the count may be told of a
        // change.
        f.model->setSelectedAll(false);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(count.size(), 0);
    }

    void addingSelectsTheNewRow()
    {
        DataFolder folder;
        QVERIFY(fillJapan(3));
        Fixture f;
        // Gives the model an older selection, which the add has to replace.
        f.model->setSelected(0, true);
        QSignalSpy added(f.model.get(), &HolidayListModel::holidayAdded);
        QSignalSpy reset(f.model.get(), &QAbstractItemModel::modelReset);
        QString message;
        // Two days back from January 2 is 2029-12-31, ahead of every stored date, so all the
        // existing rows move down by one.
        QVERIFY(
            f.model->addHoliday(QDate(2030, 1, 2).addDays(-1).addDays(-1), QStringLiteral("Eve"), &message));
        QCOMPARE(reset.size(), 1);
        QCOMPARE(dates(*f.model), QStringList({ "2029-12-31", "2030-01-01", "2030-01-02", "2030-01-03" }));
        QCOMPARE(added.size(), 1);
        // The row in the signal is the position after the reset, so a view can scroll to it
        // directly.
        QCOMPARE(added.first(), QVariantList({ QStringLiteral("2029-12-31"), 0LL }));
        // Only the new row is selected; the holiday selected before is now row 1 and is no longer
        // marked.
        QCOMPARE(selectedRows(*f.model), QList<int> { 0 });

        RawFile file(folder.file(QStringLiteral("JP")));
        QCOMPARE(file.rows(QStringLiteral("SELECT title FROM holidays_ja_tbl WHERE date='2029-12-31'")),
            QStringList { "Eve" });
    }

    void addingFailures_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("invalid date") << QDate() << "The specified date is not valid.";
        // SQLite appends the table and column to this text, so the test compares only the
        // beginning of the message.
        QTest::newRow("date present")
            << QDate(2030, 1, 2) << "Unable to add new holiday. UNIQUE constraint failed";
    }
    void addingFailures()
    {
        QFETCH(QDate, date);
        QFETCH(QString, message);
        DataFolder folder;
        QVERIFY(fillJapan(3));
        Fixture f;
        QSignalSpy reset(f.model.get(), &QAbstractItemModel::modelReset);
        QString error;
        QVERIFY(!f.model->addHoliday(date, QStringLiteral("Again"), &error));
        QVERIFY2(error.startsWith(message), qPrintable(error));
        // A refused add must leave the model as it was. A reset would cost the user the selection
        // for nothing.
        QCOMPARE(reset.size(), 0);
        QCOMPARE(f.model->rowCount(), 3);
        // The date was already taken, and its stored title must not have been replaced by the new
        // one.
        QCOMPARE(f.model->index(1).data(HolidayListModel::TitleRole).toString(), QStringLiteral("Holiday 1"));
    }

    void retitlingWritesOnlyChanges()
    {
        DataFolder folder;
        QVERIFY(fillJapan(3));
        Fixture f;
        const QString path = folder.file(QStringLiteral("JP"));
        QSignalSpy changed(f.model.get(), &QAbstractItemModel::dataChanged);
        QCOMPARE(f.model->rowCount(), 3);
        // SQLite raises this counter in the file header when a transaction changes the file, so an
        // equal value later shows that nothing was written, not even the same title again.
        const quint32 before = KvHolidayTest::fileChangeCounter(path);

        f.model->updateTitle(1, QStringLiteral("Holiday 1"));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(KvHolidayTest::fileChangeCounter(path), before);

        f.model->updateTitle(1, QStringLiteral("Renamed"));
        QCOMPARE(changed.size(), 1);
        // Names the title as the only role that changed, so views need not fetch the others.
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int> { HolidayListModel::TitleRole });
        QCOMPARE(f.model->index(1).data(HolidayListModel::TitleRole).toString(), QStringLiteral("Renamed"));

        // Empty but not null: it has to be stored as '' and not as NULL, which the third column of
        // the query below tells apart.
        f.model->updateTitle(2, QString(""));
        // The table has three rows, so this index lies outside it and the call must change
        // nothing.
        f.model->updateTitle(7, QStringLiteral("No such row"));
        RawFile file(path);
        QCOMPARE(
            file.rows(QStringLiteral("SELECT date, title, title IS NULL FROM holidays_ja_tbl ORDER BY date")),
            QStringList({ "2030-01-01|Holiday 0|0", "2030-01-02|Renamed|0", "2030-01-03||0" }));
    }

    // A rename is held by the date its edit began on: whatever reloads the list in between (an add
    // before it, the deletion of an earlier row, another table) renames that holiday and no other,
    // and one whose holiday has gone is dropped.
    void renameIsStoredByTheDateItBeganOn_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing") << "" << QStringList { "2030-01-01|Holiday 0", "2030-01-02|Renamed", "2030-01-03|Holiday 2" };
        QTest::newRow("add before it")
            << "add" << QStringList { "2029-12-31|Earlier", "2030-01-01|Holiday 0", "2030-01-02|Renamed", "2030-01-03|Holiday 2" };
        QTest::newRow("delete a row before it")
            << "deleteFirst" << QStringList { "2030-01-02|Renamed", "2030-01-03|Holiday 2" };
        // The rename is stored first and the row deleted afterwards, so neither the old nor the
        // new title may remain.
        QTest::newRow("delete its own row")
            << "deleteOwn" << QStringList { "2030-01-01|Holiday 0", "2030-01-03|Holiday 2" };
        QTest::newRow("another table")
            << "otherTable" << QStringList { "2030-01-01|Holiday 0", "2030-01-02|Renamed", "2030-01-03|Holiday 2" };
        QTest::newRow("reload") << "reload" << QStringList { "2030-01-01|Holiday 0", "2030-01-02|Renamed", "2030-01-03|Holiday 2" };
    }

    void renameIsStoredByTheDateItBeganOn()
    {
        QFETCH(QString, between);
        QFETCH(QStringList, expected);
        DataFolder folder;
        QVERIFY(fillJapan(3));
        // Gives the "otherTable" case a second file to switch to. The rename must still land in
        // Japan's.
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Germany, { QLocale::German }));
        Fixture f;
        QCOMPARE(f.model->rowCount(), 3);
        // Row 1 is 2030-01-02 at this moment. An add before it moves that holiday to row 2, and
        // deleting the first row moves it to row 0.
        f.model->beginTitleEdit(1);
        QVERIFY(f.model->hasPendingTitleEdit());
        f.model->setPendingTitle(QStringLiteral("Renamed"));
        if (between == QLatin1String("add")) {
            QVERIFY(f.model->addHoliday(QDate(2029, 12, 31), QStringLiteral("Earlier"), nullptr));
        } else if (between == QLatin1String("deleteFirst")) {
            f.model->setSelected(0, true);
            f.model->deleteHolidays();
        } else if (between == QLatin1String("deleteOwn")) {
            // The edit is committed before the delete runs; deleting its row then removes it.
            f.model->setSelected(1, true);
            f.model->deleteHolidays();
        } else if (between == QLatin1String("otherTable")) {
            // The pending title must be written before the model leaves Japan's table, because
            // afterwards the date would be looked up in Germany's.
            f.model->setLocale(QLocale::German, QLocale::Germany);
        } else if (between == QLatin1String("reload")) {
            f.model->reload();
        }
        if (!between.isEmpty()) {
            // Whatever reloaded or wrote committed the edit first.
            QVERIFY(!f.model->hasPendingTitleEdit());
            // With no edit open this text must be discarded. If it were kept, the commit below
            // could put it into some row.
            f.model->setPendingTitle(QStringLiteral("Ignored without an edit"));
        }
        // Succeeds with nothing pending too, so callers may commit without first asking whether an
        // edit is open.
        QVERIFY(f.model->commitTitleEdit());
        RawFile file(folder.file(QStringLiteral("JP")));
        QCOMPARE(file.rows(QStringLiteral("SELECT date, title FROM holidays_ja_tbl ORDER BY date")), expected);
    }

    void anEditOpenWhenTheModelGoesIsStored()
    {
        DataFolder folder;
        QVERIFY(fillJapan(2));
        {
            // The scope ends with the edit still open, so storing it is left to the model's
            // destruction. The file is read only after that.
            Fixture f;
            f.model->beginTitleEdit(0);
            // Quotes and tags must come back character for character, so the title may be neither
            // pasted into the SQL text nor treated as markup.
            f.model->setPendingTitle(QStringLiteral("Kept <b>\"quoted\"</b>"));
        }
        RawFile file(folder.file(QStringLiteral("JP")));
        QCOMPARE(file.rows(QStringLiteral("SELECT title FROM holidays_ja_tbl WHERE date='2030-01-01'")),
            QStringList { QStringLiteral("Kept <b>\"quoted\"</b>") });
    }

    void aRefusedRenameIsReportedAndTheStoredNameShown()
    {
        DataFolder folder;
        QVERIFY(fillJapan(2));
        {
            RawFile file(folder.file(QStringLiteral("JP")));
            // The trigger makes SQLite itself reject every update of the table, so the failure
            // comes from the database and not from a check in the model.
            QVERIFY(file.exec(QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE ON holidays_ja_tbl "
                                             "BEGIN SELECT RAISE(ABORT, 'names are fixed'); END")));
        }
        Fixture f;
        QCOMPARE(f.model->rowCount(), 2);
        QSignalSpy failed(f.model.get(), &HolidayListModel::titleUpdateFailed);
        QSignalSpy changed(f.model.get(), &QAbstractItemModel::dataChanged);
        f.model->beginTitleEdit(1);
        f.model->setPendingTitle(QStringLiteral("Refused"));
        QVERIFY(!f.model->commitTitleEdit());
        // The signal carries the date of the holiday and then the database's reason.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("2030-01-02"));
        QVERIFY2(failed.first().at(1).toString().contains(QLatin1String("names are fixed")),
            qPrintable(failed.first().at(1).toString()));
        // Announced although the stored title is the same: a view still showing the typed text has
        // to fetch the old title again.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.model->index(1).data(HolidayListModel::TitleRole).toString(), QStringLiteral("Holiday 1"));
        // The index-based call reports a refusal the same way.
        f.model->updateTitle(0, QStringLiteral("Refused too"));
        QCOMPARE(failed.size(), 2);
        QCOMPARE(f.model->index(0).data(HolidayListModel::TitleRole).toString(), QStringLiteral("Holiday 0"));
    }

    void deletingInBatches()
    {
        DataFolder folder;
        QVERIFY(fillJapan(260));
        Fixture f;
        // Selects rows 5 to 254, 250 in all, one at a time so that each Ctrl click adds to the
        // ones before.
        for (int row = 5; row < 255; ++row)
            f.model->toggleSelected(row, Qt::ControlModifier);
        QCOMPARE(f.model->selectionCount(), qsizetype(250));
        QSignalSpy count(f.model.get(), &HolidayListModel::selectionCountChanged);
        QSignalSpy failed(f.model.get(), &HolidayListModel::deletionFailed);
        f.model->deleteHolidays();
        QCOMPARE(failed.size(), 0);
        QCOMPARE(f.model->rowCount(), 10);
        QCOMPARE(f.model->selectionCount(), qsizetype(0));
        // The deletion must also announce the empty selection, not only hold it.
        QCOMPARE(count.last().first().value<qsizetype>(), qsizetype(0));
        RawFile file(folder.file(QStringLiteral("JP")));
        QCOMPARE(file.rows(QStringLiteral("SELECT COUNT(*) FROM holidays_ja_tbl")), QStringList { "10" });
        // Rows 0 to 4 and 255 to 259 remain. Positions 4 and 5 are the two sides of the gap,
        // January 5 and day offset 255, so a cut one row off at either end would show.
        QCOMPARE(dates(*f.model).mid(4, 2),
            QStringList({ "2030-01-05", QDate(2030, 1, 1).addDays(255).toString(Qt::ISODate) }));
    }

    void aFailingBatchLeavesEveryRow()
    {
        DataFolder folder;
        QVERIFY(fillJapan(260));
        {
            // The third batch (dates 201 to 250) meets a row that refuses to go.
            RawFile file(folder.file(QStringLiteral("JP")));
            // Day offset 230 is the 226th of the 250 selected rows, so earlier batches have
            // already deleted theirs when the trigger stops this one.
            QVERIFY(file.exec(
                QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON holidays_ja_tbl WHEN old.date = '%1' "
                               "BEGIN SELECT RAISE(ABORT, 'kept by the test'); END")
                    .arg(QDate(2030, 1, 1).addDays(230).toString(Qt::ISODate))));
        }
        Fixture f;
        f.model->setSelected(5, true);
        // A range from the anchor at row 5 up to row 254 gives the same 250 rows with one call.
        f.model->toggleSelected(254, Qt::ShiftModifier);
        QCOMPARE(f.model->selectionCount(), qsizetype(250));
        QSignalSpy failed(f.model.get(), &HolidayListModel::deletionFailed);
        QSignalSpy reset(f.model.get(), &QAbstractItemModel::modelReset);
        f.model->deleteHolidays();
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().first().toString().contains(QLatin1String("kept by the test")),
            qPrintable(failed.first().first().toString()));
        // The model keeps its rows and its selection after the failure, so the user can try again
        // without selecting anew.
        QCOMPARE(reset.size(), 0);
        QCOMPARE(f.model->selectionCount(), qsizetype(250));
        RawFile file(folder.file(QStringLiteral("JP")));
        // All 260 rows are still there: the batches that had succeeded were rolled back together
        // with the failing one.
        QCOMPARE(file.rows(QStringLiteral("SELECT COUNT(*) FROM holidays_ja_tbl")), QStringList { "260" });
        // The connection is usable afterwards: no transaction was left open.
        QVERIFY(f.model->addHoliday(QDate(2031, 1, 1), QStringLiteral("After"), nullptr));
    }

    void selectNearTodayPicksTheNextHoliday()
    {
        DataFolder folder;
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
        // The selection reads today's date: the holidays are dated from the day it ran on.
        bool written = false;
        // Optional, so that the lambda can discard and rebuild the model if it is run again for
        // another day.
        std::optional<Fixture> fixture;
        std::optional<QSignalSpy> spy;
        // The lambda can be repeated: it empties the table, writes dates relative to the given day
        // and makes a new model and spy. The day returned is the one the checks below rely on.
        const QDate today = kvOnOneDay([&](QDate day) {
            {
                RawFile file(folder.file(QStringLiteral("JP")));
                written = file.exec({ QStringLiteral("DELETE FROM holidays_ja_tbl"),
                    QStringLiteral("INSERT INTO holidays_ja_tbl (date, title) VALUES ('%1', 'past')")
                        .arg(day.addDays(-3).toString(Qt::ISODate)),
                    QStringLiteral("INSERT INTO holidays_ja_tbl (date, title) VALUES ('%1', 'today')")
                        .arg(day.toString(Qt::ISODate)),
                    QStringLiteral("INSERT INTO holidays_ja_tbl (date, title) VALUES ('%1', 'next')")
                        .arg(day.addDays(9).toString(Qt::ISODate)) });
            }
            // Goes before the fixture, so the spy never outlives the model it listens to.
            spy.reset();
            fixture.reset();
            fixture.emplace();
            // Listens before the selection is made, otherwise the signal being tested would be
            // missed.
            spy.emplace(fixture->model.get(), &HolidayListModel::holidaySelected);
            fixture->model->selectNearToday();
        });
        QVERIFY(written);
        Fixture& f = *fixture;
        QSignalSpy& selected = *spy;
        QCOMPARE(selected.size(), 1);
        // Dates three days back, today and nine days ahead are rows 0, 1 and 2. Row 1 is expected,
        // so a holiday today is preferred to the next one.
        QCOMPARE(selected.first(), QVariantList({ today.toString(Qt::ISODate), 1LL }));
        QCOMPARE(selectedRows(*f.model), QList<int> { 1 });

        {
            RawFile file(folder.file(QStringLiteral("JP")));
            // Leaves only the holiday of three days ago, so there is nothing from today onwards to
            // select.
            QVERIFY(file.exec(QStringLiteral("DELETE FROM holidays_ja_tbl WHERE title <> 'past'")));
        }
        f.model->reload();
        f.model->selectNearToday();
        // Still the one signal from before: with only past holidays nothing is announced and
        // nothing is selected.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(f.model->selectionCount(), qsizetype(0));
    }

    void localDateStrings_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        // The weekday once: Japanese rows name it, and Qt 6's Japanese long format already does.
        QTest::newRow("Japanese names the weekday once")
            << QLocale(QLocale::Japanese, QLocale::Japan) << QString::fromUtf8("2030年5月5日日曜日");
        QTest::newRow("English is the long format alone")
            << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("Sunday, May 5, 2030");
    }
    void localDateStrings()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        DataFolder folder;
        HolidayListModel model;
        // The default locale is Japanese here, so the English row passes only if the text follows
        // the locale given to the model.
        model.setLocale(locale.language(), locale.territory());
        QCOMPARE(model.localDateString(QStringLiteral("2030-05-05")), expected);
    }
};

QTEST_GUILESS_MAIN(TestKvHolidayHolidayListModel)
#include "tst_kvholidayholidaylistmodel.moc"
