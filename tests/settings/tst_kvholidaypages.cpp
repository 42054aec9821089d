// The holiday pages of the settings window on holiday files made in the test's folder: the editor's
// start selection, selection by mouse and keys, renames kept across reloads and a page change, a refused
// rename, territories and languages added and deleted, "Set as Default", copies in both modes; the
// import page with both web presets from a loopback server, a file chosen in the file dialog, the count
// texts, a double click on Import and the help in both languages; the new-holiday input's date.

#include "kvholidayholidaylistmodel.h"
#include "kvholidaymanager.h"
#include "settingswindowfixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QGlyphRun>
#include <QQmlContext>
#include <QQuickTextDocument>
#include <QRawFont>
#include <QSet>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)
Q_IMPORT_QML_PLUGIN(KvHolidayPlugin)
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

using KvHoliday::HolidayListModel;
using SettingsTest::Session;

namespace {

const QString Table = QStringLiteral("holidays_en_tbl");

// The United States' English table with the holidays given (date, title).
bool makeUnitedStates(const QList<QPair<QString, QString>>& holidays)
{
    if (!HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }))
        return false;
    for (const auto& holiday : holidays) {
        if (!KvHolidayTest::execute(QLocale::UnitedStates,
                QStringLiteral("INSERT INTO holidays_en_tbl (date, title) VALUES ('%1', '%2')")
                    .arg(holiday.first, holiday.second)))
            return false;
    }
    return true;
}

// Types text into the focused item of a window, one key at a time.
void typeText(QWindow* window, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// Today, read once for the whole run: the dates a case stores and those it checks stay the same days, also
// when the date changes meanwhile (the holidays the editor takes as coming lie days away).
QDate today()
{
    static const QDate day = QDate::currentDate();
    return day;
}

// Each laid-out line of a document with the font family that draws each of its characters (an empty
// family where a character draws no glyph, such as a line's end).
struct DrawnLine {
    QString text;
    QStringList families;
};
QList<DrawnLine> drawnLines(QTextDocument* document)
{
    QList<DrawnLine> lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            DrawnLine drawn;
            drawn.text = block.text().mid(line.textStart(), line.textLength());
            for (int c = line.textStart(); c < line.textStart() + line.textLength(); ++c) {
                const QList<QGlyphRun> runs = layout->glyphRuns(c, 1);
                drawn.families << (runs.isEmpty() ? QString() : runs.first().rawFont().familyName());
            }
            lines << drawn;
        }
    }
    return lines;
}

QString day(int offset) { return today().addDays(offset).toString(Qt::ISODate); }

QList<int> selectedRows(HolidayListModel* model)
{
    QList<int> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row).data(HolidayListModel::SelectedRole).toBool())
            rows << row;
    }
    return rows;
}

// The row of a code in a list model with a "code" role, or -1.
int rowOfCode(QObject* object, const QString& code)
{
    auto* model = qobject_cast<QAbstractItemModel*>(object);
    if (!model)
        return -1;
    const int role = model->roleNames().key("code", -1);
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(role).toString() == code)
            return row;
    }
    return -1;
}

// The row of the non-native file dialog's list that shows `file`.
QQuickItem* fileRowOf(QQuickItem* root, const QUrl& file)
{
    if (root->isVisible() && root->property("file").toUrl() == file && root->height() > 0)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = fileRowOf(child, file))
            return found;
    }
    return nullptr;
}

// Opens the window on the holiday editor and its new-holiday dialog; null when one of them fails.
QObject* openNewHolidayDialog(Session& s)
{
    QQuickItem* page = s.open() ? s.showCategory(1) : nullptr;
    if (!page || !SettingsTest::editorSettled(s, page))
        return nullptr;
    QMetaObject::invokeMethod(page, "openNewHolidayDialog");
    return s.object(QStringLiteral("newHolidayDialog"));
}

// The message dialogs shown by a page, newest last.
QList<QObject*> messageDialogs(QObject* page)
{
    QList<QObject*> open;
    for (QObject* dialog : page->findChildren<QObject*>(QStringLiteral("messageDialog"))) {
        if (dialog->property("visible").toBool())
            open << dialog;
    }
    return open;
}

} // namespace

class TestKvHolidayPages : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // ---- editor ------------------------------------------------------------------------------------

    void editorStartsOnTheNextHoliday()
    {
        Session s;
        QVERIFY(makeUnitedStates({ { day(-30), "Past" }, { day(5), "Next" }, { day(60), "Later" } }));
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(1);
        QVERIFY(page);
        auto* holidays = qobject_cast<HolidayListModel*>(page->property("holidayList").value<QObject*>());
        QVERIFY(holidays);
        QVERIFY(SettingsTest::editorSettled(s, page));
        QCOMPARE(selectedRows(holidays), QList<int> { 1 });
        QCOMPARE(s.object("holidayListView")->property("currentIndex").toInt(), 1);
        QCOMPARE(s.object("selectCountryBox")->property("currentValue").toString(), QStringLiteral("US"));
        QCOMPARE(s.object("selectLanguageBox")->property("currentValue").toString(), QStringLiteral("en"));
        QCOMPARE(s.object("selectAllButton")->property("enabled").toBool(), true);
        QCOMPARE(s.object("deleteHolidayToolButton")->property("toolTipText").toString(),
            QStringLiteral("Delete Selected Holiday"));
    }

    // The list shows the holidays of the pair the selectors show from the first showing on, also when
    // that pair is not the default locale's (Japanese default locale, Japan's default table English).
    void listFollowsTheSelectorsFromTheStart_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QList<QLocale::Language>>("japan");
        QTest::addColumn<bool>("unitedStates");
        const QLocale ja(QLocale::Japanese, QLocale::Japan);
        QTest::newRow("only English") << ja << QList<QLocale::Language> { QLocale::English } << false;
        QTest::newRow("English before Japanese") << ja << QList<QLocale::Language> { QLocale::English, QLocale::Japanese } << false;
        QTest::newRow("beside the United States") << ja << QList<QLocale::Language> { QLocale::English } << true;
        QTest::newRow("English default locale") << QLocale(QLocale::English, QLocale::UnitedStates)
                                                << QList<QLocale::Language> { QLocale::English } << true;
    }
    void listFollowsTheSelectorsFromTheStart()
    {
        QFETCH(QLocale, locale);
        QFETCH(QList<QLocale::Language>, japan);
        QFETCH(bool, unitedStates);
        QLocale::setDefault(locale);
        Session s;
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Japan, japan));
        for (const QString& date : { day(3), day(40) }) {
            QVERIFY(KvHolidayTest::execute(QLocale::Japan,
                QStringLiteral("INSERT INTO holidays_en_tbl (date, title) VALUES ('%1', 'Holiday')").arg(date)));
        }
        if (unitedStates)
            QVERIFY(makeUnitedStates({ { day(7), "US" } }));
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(1);
        QVERIFY(page);
        auto* holidays = qobject_cast<HolidayListModel*>(page->property("holidayList").value<QObject*>());
        QVERIFY(holidays);
        QObject* countryBox = s.object("selectCountryBox");
        QObject* languageBox = s.object("selectLanguageBox");
        const QString territory = locale.territory() == QLocale::Japan ? QStringLiteral("JP") : QStringLiteral("US");
        QTRY_COMPARE(countryBox->property("currentValue").toString(), territory);
        QTRY_COMPARE(languageBox->property("currentValue").toString(), QStringLiteral("en"));
        QTRY_VERIFY(holidays->shows(QStringLiteral("en"), territory));
        QCOMPARE(holidays->rowCount(), territory == QLatin1String("JP") ? 2 : 1);
        QCOMPARE(s.object("holidayListView")->property("count").toInt(), holidays->rowCount());
    }

    // Presses with modifiers and keys, each step from the state the previous one left.
    void selectionByMouseAndKeys()
    {
        Session s;
        QList<QPair<QString, QString>> rows;
        for (int i = 0; i < 6; ++i)
            rows << qMakePair(day(1 + i), QStringLiteral("H%1").arg(i));
        QVERIFY(makeUnitedStates(rows));
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(1);
        QVERIFY(page);
        QVERIFY(SettingsTest::editorSettled(s, page));
        auto* holidays = qobject_cast<HolidayListModel*>(page->property("holidayList").value<QObject*>());
        QVERIFY(holidays);
        QCOMPARE(selectedRows(holidays), QList<int> { 0 }); // the next holiday from today

        auto pressRow = [&](int row, Qt::KeyboardModifiers modifiers) {
            QQuickItem* item = s.item(QStringLiteral("holidayRow%1").arg(row));
            QVERIFY(item);
            // On the date cell, away from the name field.
            const QPoint at = item->mapToScene(QPointF(40, item->height() / 2)).toPoint();
            QTest::mousePress(s.window.data(), Qt::LeftButton, modifiers, at);
            QTest::mouseRelease(s.window.data(), Qt::LeftButton, modifiers, at);
        };
        struct Step {
            const char* what;
            int row; // -1: a key
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QList<int> selected;
            int current;
        };
        const QList<Step> steps {
            { "press", 1, Qt::Key_unknown, Qt::NoModifier, { 1 }, 1 },
            { "shift press", 4, Qt::Key_unknown, Qt::ShiftModifier, { 1, 2, 3, 4 }, 4 },
            { "ctrl press removes", 2, Qt::Key_unknown, Qt::ControlModifier, { 1, 3, 4 }, 2 },
            { "shift press from the new anchor", 0, Qt::Key_unknown, Qt::ShiftModifier, { 0, 1, 2 }, 0 },
            { "down moves without selecting", -1, Qt::Key_Down, Qt::NoModifier, { 0, 1, 2 }, 1 },
            { "space selects the current row", -1, Qt::Key_Space, Qt::NoModifier, { 1 }, 1 },
            { "ctrl space adds", -1, Qt::Key_Down, Qt::NoModifier, { 1 }, 2 },
            { "", -1, Qt::Key_Space, Qt::ControlModifier, { 1, 2 }, 2 },
            { "shift space extends from the anchor", -1, Qt::Key_Down, Qt::NoModifier, { 1, 2 }, 3 },
            { "", -1, Qt::Key_Space, Qt::ShiftModifier, { 2, 3 }, 3 },
            { "ctrl A selects all", -1, Qt::Key_A, Qt::ControlModifier, { 0, 1, 2, 3, 4, 5 }, 3 },
            { "ctrl shift A clears", -1, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, {}, 3 },
        };
        QObject* list = s.object("holidayListView");
        for (const Step& step : steps) {
            if (step.row >= 0)
                pressRow(step.row, step.modifiers);
            else
                QTest::keyClick(s.window.data(), step.key, step.modifiers);
            QVERIFY2(selectedRows(holidays) == step.selected, step.what);
            QVERIFY2(list->property("currentIndex").toInt() == step.current, step.what);
        }
        // Delete with nothing selected still asks, and says "holidays".
        QTest::keyClick(s.window.data(), Qt::Key_Delete);
        QTRY_VERIFY(s.object("deleteHolidayDialog"));
        QVERIFY(s.object("deleteHolidayLabel")->property("text").toString().startsWith("The selected holidays "));
    }

    // A rename begun in a row is stored under that row's date whatever reloads the list before it ends;
    // leaving the page stores it too.
    void renamesSurviveReloadsAndThePageGoing()
    {
        Session s;
        QVERIFY(makeUnitedStates({ { day(60), "First" }, { day(61), "Second" } }));
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(1);
        QVERIFY(page);
        QVERIFY(SettingsTest::editorSettled(s, page));
        auto* manager = qobject_cast<KvHoliday::Manager*>(page->property("manager").value<QObject*>());
        QVERIFY(manager);

        auto rename = [&](int row, const QString& text) {
            QQuickItem* input = SettingsTest::findItem(s.item(QStringLiteral("holidayRow%1").arg(row)), "holidayTitleInput");
            QVERIFY(input);
            SettingsTest::click(s.window.data(), input);
            QTRY_VERIFY(input->hasActiveFocus());
            QTest::keyClick(s.window.data(), Qt::Key_End);
            typeText(s.window.data(), text);
        };
        rename(1, QStringLiteral(" <b>\"2\"</b>"));
        // An add before it moves the row down; the rename stays with its date.
        manager->addHoliday(today().addDays(30), QStringLiteral("Earlier"));
        QCOMPARE(KvHolidayTest::readHolidays(QLocale::UnitedStates, QLocale::English).value(day(61)),
            QStringLiteral("Second <b>\"2\"</b>"));

        rename(0, QStringLiteral(" kept"));
        QVERIFY(s.showCategory(0));
        QCOMPARE(KvHolidayTest::readHolidays(QLocale::UnitedStates, QLocale::English).value(day(30)),
            QStringLiteral("Earlier kept"));
        QCOMPARE(KvHolidayTest::readHolidays(QLocale::UnitedStates, QLocale::English).value(day(60)),
            QStringLiteral("First"));
    }

    void aRefusedRenameWarnsAndShowsTheStoredName()
    {
        Session s;
        QVERIFY(makeUnitedStates({ { day(60), "Fixed" } }));
        QVERIFY(KvHolidayTest::execute(QLocale::UnitedStates,
            "CREATE TRIGGER keep BEFORE UPDATE ON holidays_en_tbl BEGIN SELECT RAISE(ABORT, 'names are fixed'); END"));
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(1);
        QVERIFY(page);
        QVERIFY(SettingsTest::editorSettled(s, page));
        QQuickItem* input = SettingsTest::findItem(s.item("holidayRow0"), "holidayTitleInput");
        SettingsTest::click(s.window.data(), input);
        QTRY_VERIFY(input->hasActiveFocus());
        typeText(s.window.data(), QStringLiteral("Other"));
        QTest::keyClick(s.window.data(), Qt::Key_Return);
        QTRY_COMPARE(messageDialogs(page).size(), 1);
        QObject* dialog = messageDialogs(page).first();
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Error Occurred"));
        QVERIFY(dialog->property("text").toString().contains("names are fixed"));
        QCOMPARE(input->property("text").toString(), QStringLiteral("Fixed"));
    }

    void territoriesAndLanguages()
    {
        Session s;
        QVERIFY(makeUnitedStates({ { day(60), "One" } }));
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(1);
        QVERIFY(page);
        QVERIFY(SettingsTest::editorSettled(s, page));
        QObject* countryBox = s.object("selectCountryBox");
        QObject* languageBox = s.object("selectLanguageBox");

        // Adding a territory: one that has a file is refused in the dialog.
        QMetaObject::invokeMethod(page, "openAddCountryDialog");
        QObject* dialog = s.object("addCountryDialog");
        QVERIFY(dialog);
        QObject* combo = SettingsTest::findObject(dialog, "countryCombo");
        QVariant addButton;
        QMetaObject::invokeMethod(dialog, "additionalButton", Q_RETURN_ARG(QVariant, addButton), Q_ARG(QVariant, "add"));
        QObject* add = addButton.value<QObject*>();
        QVERIFY(add);
        QObject* countries = s.window->rootContext()->contextProperty("countries").value<QObject*>();
        const int us = rowOfCode(countries, "US");
        const int de = rowOfCode(countries, "DE");
        QVERIFY(us >= 0 && de >= 0);
        combo->setProperty("currentIndex", us);
        QCOMPARE(add->property("enabled").toBool(), false);
        QCOMPARE(SettingsTest::findObject(dialog, "usedMessage")->property("shown").toBool(), true);
        combo->setProperty("currentIndex", de);
        QCOMPARE(add->property("enabled").toBool(), true);
        QMetaObject::invokeMethod(dialog, "accepted");
        QTRY_COMPARE(countryBox->property("currentValue").toString(), QStringLiteral("DE"));
        QVERIFY(QFile::exists(s.holidays.file("DE")));
        // The language selector follows what the new file holds.
        auto* countryLanguages = s.window->rootContext()->contextProperty("countryLanguages").value<QAbstractItemModel*>();
        QTRY_COMPARE(languageBox->property("enabled").toBool(), countryLanguages->rowCount() > 0);

        // Adding a language enables the language selector and shows it.
        QMetaObject::invokeMethod(page, "openAddLanguageDialog");
        QObject* languageDialog = s.object("addLanguageDialog");
        QObject* languageCombo = SettingsTest::findObject(languageDialog, "languageCombo");
        QObject* languages = s.window->rootContext()->contextProperty("languages").value<QObject*>();
        const int german = rowOfCode(languages, "de");
        QVERIFY(german >= 0);
        languageCombo->setProperty("currentIndex", german);
        QMetaObject::invokeMethod(languageDialog, "accepted");
        QTRY_COMPARE(languageBox->property("currentValue").toString(), QStringLiteral("de"));
        QCOMPARE(languageBox->property("enabled").toBool(), true);
        QVERIFY(KvHolidayTest::registeredLanguages(QLocale::Germany).contains("de"));

        // Deleting the territory shows the default locale's territory again.
        QMetaObject::invokeMethod(page, "openDeleteCountryDialog");
        QObject* confirm = s.object("deleteDialog");
        QVERIFY(confirm->property("text").toString().contains("\"Germany\""));
        QMetaObject::invokeMethod(confirm, "accepted");
        QTRY_COMPARE(countryBox->property("currentValue").toString(), QStringLiteral("US"));
        QVERIFY(!QFile::exists(s.holidays.file("DE")));
    }

    void setAsDefault()
    {
        Session s;
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English, QLocale::Spanish }));
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(1);
        QVERIFY(page);
        QVERIFY(SettingsTest::editorSettled(s, page));
        QObject* action = s.object("defaultLanguageAction") ? s.object("defaultLanguageAction")
                                                             : page->property("defaultLanguageAction").value<QObject*>();
        QVERIFY(action);
        QObject* languageBox = s.object("selectLanguageBox");
        QCOMPARE(action->property("checked").toBool(), true);
        QCOMPARE(action->property("enabled").toBool(), false);
        languageBox->setProperty("currentIndex", 1);
        QCOMPARE(languageBox->property("currentValue").toString(), QStringLiteral("es"));
        QCOMPARE(action->property("checked").toBool(), false);
        QCOMPARE(action->property("enabled").toBool(), true);
        QMetaObject::invokeMethod(action, "trigger");
        QTRY_COMPARE(action->property("checked").toBool(), true);
        QCOMPARE(action->property("enabled").toBool(), false);
        QCOMPARE(languageBox->property("currentValue").toString(), QStringLiteral("es"));

        // A refused change unchecks it again and warns.
        QVERIFY(KvHolidayTest::execute(QLocale::UnitedStates,
            "CREATE TRIGGER keep BEFORE UPDATE ON tables_tbl BEGIN SELECT RAISE(ABORT, 'default is fixed'); END"));
        languageBox->setProperty("currentIndex", 0);
        QCOMPARE(action->property("enabled").toBool(), true);
        QMetaObject::invokeMethod(action, "trigger");
        QCOMPARE(action->property("checked").toBool(), false);
        QTRY_COMPARE(messageDialogs(page).size(), 1);
        QCOMPARE(messageDialogs(page).first()->property("title").toString(), QStringLiteral("Error Occurred"));
    }

    void copyCounts_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("title");
        QTest::newRow("delta") << false << "Number of copied data: 2" << "Ours";
        QTest::newRow("overwrite") << true << "Number of copied data: 3" << "Theirs";
    }
    void copyCounts()
    {
        QFETCH(bool, overwrite);
        QFETCH(QString, copied);
        QFETCH(QString, title);
        Session s;
        QVERIFY(makeUnitedStates({ { day(60), "Ours" } }));
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Germany, { QLocale::German }));
        QVERIFY(KvHolidayTest::execute(QLocale::Germany,
            QStringLiteral(
                "INSERT INTO holidays_de_tbl (date, title) VALUES ('%1', 'Theirs'), ('%2', 'B'), ('%3', 'C')")
                .arg(day(60), day(61), day(62))));
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(1);
        QVERIFY(page);
        QVERIFY(SettingsTest::editorSettled(s, page));
        QMetaObject::invokeMethod(page, "openCopyHolidayDialog");
        QObject* dialog = nullptr;
        for (QObject* o : page->children())
            if (o->property("destCountry").isValid())
                dialog = o;
        QVERIFY(dialog);
        QCOMPARE(dialog->property("destCountry").toString(), QStringLiteral("US"));
        QObject* countries = dialog->property("countryBox").value<QObject*>();
        QObject* copyButton = dialog->property("copyButton").value<QObject*>();
        // The first territory is Germany (its file sorts first), so Copy is enabled.
        int germany = -1;
        QMetaObject::invokeMethod(countries->property("model").value<QObject*>(), "codeToIndex",
            Q_RETURN_ARG(int, germany), Q_ARG(QString, "DE"));
        int us = -1;
        QMetaObject::invokeMethod(countries->property("model").value<QObject*>(), "codeToIndex",
            Q_RETURN_ARG(int, us), Q_ARG(QString, "US"));
        countries->setProperty("currentIndex", us);
        QTRY_COMPARE(copyButton->property("enabled").toBool(), false);
        countries->setProperty("currentIndex", germany);
        QTRY_COMPARE(copyButton->property("enabled").toBool(), true);
        if (overwrite)
            dialog->property("overwriteButton").value<QObject*>()->setProperty("checked", true);
        QMetaObject::invokeMethod(dialog, "accepted");
        QTRY_COMPARE(messageDialogs(page).size(), 1);
        const QString text = messageDialogs(page).first()->property("text").toString();
        QVERIFY2(text.contains("Number of source data: 3\n"), qPrintable(text));
        QVERIFY2(text.endsWith(copied), qPrintable(text));
        QTRY_COMPARE(page->property("modalSpinner").value<QObject*>(), nullptr);
        QCOMPARE(KvHolidayTest::readHolidays(QLocale::UnitedStates, QLocale::English).value(day(60)), title);
    }

    // ---- new-holiday input ---------------------------------------------------------------------------

    // The date the combo boxes show is the one stored, in any time zone.
    void newHolidayStoresTheDayShown()
    {
        // The year box offers ten years either side of this one: the next leap year is among them, and so
        // is the year after it (also when the year changes before the box is made).
        int leap = today().year();
        while (!QDate::isLeapYear(leap))
            ++leap;
        const QString taken = QStringLiteral("%1-02-28").arg(leap);
        const QString leapDay = QStringLiteral("%1-02-29").arg(leap);
        Session s;
        QVERIFY(makeUnitedStates({ { taken, "Taken" } }));
        QObject* dialog = openNewHolidayDialog(s);
        QVERIFY(dialog);
        QObject* input = dialog->property("inputHoliday").value<QObject*>();
        QObject* year = SettingsTest::findObject(input, "comboYear");
        QObject* month = SettingsTest::findObject(input, "comboMonth");
        QObject* dayBox = SettingsTest::findObject(input, "comboDay");
        QCOMPARE(input->property("years").toList().size(), 21);
        QCOMPARE(year->property("currentIndex").toInt(), 10);
        // The box's years run from the year the box was made in, less ten.
        const int firstYear = input->property("years").toList().first().toMap().value("name").toInt();
        QCOMPARE(year->property("currentValue").toInt(), firstYear + 10);
        year->setProperty("currentIndex", leap - firstYear);
        month->setProperty("currentIndex", 1);
        QCOMPARE(input->property("days").toList().size(), 29);
        dayBox->setProperty("currentIndex", 27);
        QCOMPARE(input->property("currentDateISOString").toString(), taken);
        QCOMPARE(input->property("dateRegistered").toBool(), true);
        dayBox->setProperty("currentIndex", 28);
        QCOMPARE(input->property("currentDateISOString").toString(), leapDay);
        QCOMPARE(input->property("dateRegistered").toBool(), false);
        QCOMPARE(SettingsTest::findObject(input, "dayOfWeekLabel")->property("text").toString(),
            QLocale(QLocale::English).dayName(QDate(leap, 2, 29).dayOfWeek()));
        // The year after has no 29 February.
        year->setProperty("currentIndex", leap + 1 - firstYear);
        QCOMPARE(input->property("days").toList().size(), 28);
        year->setProperty("currentIndex", leap - firstYear);
        dayBox->setProperty("currentIndex", 28);
        SettingsTest::findObject(input, "textFieldName")->setProperty("text", QStringLiteral("Leap <i>day</i>"));
        QMetaObject::invokeMethod(dialog, "accepted");
        QTRY_COMPARE(KvHolidayTest::readHolidays(QLocale::UnitedStates, QLocale::English).value(leapDay),
            QStringLiteral("Leap <i>day</i>"));
        // The window closes at once, while the dialog still fades out and the rows of its day list, dropped
        // by the changes above, still wait for their deletion with their marks moving: the window's engine
        // must not go before them.
    }

    // The window closed right after the new-holiday dialog is accepted: the rows its day list dropped on
    // the change of month still wait for their deletion and animate, and the program keeps running.
    void closingWhileDroppedListRowsMove()
    {
        Session s;
        QVERIFY(makeUnitedStates({}));
        QObject* dialog = openNewHolidayDialog(s);
        QVERIFY(dialog);
        QObject* input = dialog->property("inputHoliday").value<QObject*>();
        SettingsTest::findObject(input, "comboMonth")->setProperty("currentIndex", 1);
        SettingsTest::findObject(input, "textFieldName")->setProperty("text", QStringLiteral("Named"));
        QMetaObject::invokeMethod(dialog, "accepted");
        QVERIFY(s.object("newHolidayDialog")); // still closing
        s.close();
        QVERIFY(!s.window);
        // Qt hands dropped list rows to the application object until their deferred deletion: none of
        // them may outlive the window's engine.
        QStringList left;
        for (QObject* child : QCoreApplication::instance()->children()) {
            if (qobject_cast<QQuickItem*>(child))
                left << QString::fromLatin1(child->metaObject()->className());
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1String(", "))));
    }

    // ---- import page ---------------------------------------------------------------------------------

    // The first holiday page of a window imports the default locale's preset when its territory has no
    // file yet; the Japanese preset is imported by a click.
    void bothWebPresets()
    {
        Session s;
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(2);
        QVERIFY(page);
        QTRY_COMPARE(messageDialogs(page).size(), 1);
        QObject* done = messageDialogs(page).first();
        QCOMPARE(done->property("title").toString(), QStringLiteral("Import Completed"));
        const int us = KvHolidayTest::readHolidays(QLocale::UnitedStates, QLocale::English).size();
        QVERIFY(us > 1);
        QCOMPARE(done->property("text").toString(), QStringLiteral("Imported %1 records successfully.").arg(us));
        QMetaObject::invokeMethod(done, "close");
        QTRY_COMPARE(messageDialogs(page).size(), 0);
        QCOMPARE(s.object("fromWeb")->property("checked").toBool(), true);

        QObject* country = s.object("countryComboBox");
        int japan = -1;
        QMetaObject::invokeMethod(country->property("model").value<QObject*>(), "codeToIndex",
            Q_RETURN_ARG(int, japan), Q_ARG(QString, "JP"));
        country->setProperty("currentIndex", japan);
        QTRY_COMPARE(s.object("languageComboBox")->property("currentValue").toString(), QStringLiteral("ja"));
        QCOMPARE(s.object("fromWeb")->property("enabled").toBool(), true);
        s.object("fromWeb")->setProperty("checked", true);
        QSignalSpy requests(&s.server, &KvTestHttpServer::requestReceived);
        SettingsTest::click(s.window.data(), s.item("importButton"));
        // A second click while the import runs starts nothing.
        QCOMPARE(s.object("importButton")->property("enabled").toBool(), false);
        SettingsTest::click(s.window.data(), s.item("importButton"));
        QTRY_COMPARE(messageDialogs(page).size(), 1);
        QCOMPARE(requests.size(), 1);
        QVERIFY(KvHolidayTest::readHolidays(QLocale::Japan, QLocale::Japanese).size() > 1);
        QCOMPARE(s.object("importButton")->property("enabled").toBool(), true);
        QTRY_COMPARE(page->property("modalSpinner").value<QObject*>(), nullptr);
    }

    void fileChosenInTheFileDialog()
    {
        Session s;
        QVERIFY(makeUnitedStates({}));
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(2);
        QVERIFY(page);
        QCOMPARE(s.object("fromWeb")->property("enabled").toBool(), true);
        SettingsTest::click(s.window.data(), s.item("fromFile"));
        QTRY_COMPARE(s.object("importButton")->property("enabled").toBool(), false);
        // A folder is no file.
        s.object("pathTextField")->setProperty("text", QDir::tempPath());
        QCOMPARE(s.object("importButton")->property("enabled").toBool(), false);
        s.object("pathTextField")->setProperty("text", QString());

        QQuickItem* browse = s.item("browseButton");
        QTRY_COMPARE(s.item("importFilePath")->parentItem()->height(), 32.0); // the path area has opened
        SettingsTest::click(s.window.data(), browse);
        QObject* fileDialog = s.object("fileDialog");
        QVERIFY(fileDialog);
        QTRY_VERIFY(fileDialog->property("visible").toBool());
        // The user goes to the fixture's folder, picks the file and accepts.
        const QUrl fixtureUrl = QUrl::fromLocalFile(KvHolidayTest::fixture("holidays_utf8.csv"));
        const QUrl folder = QUrl::fromLocalFile(QFileInfo(fixtureUrl.toLocalFile()).path());
        fileDialog->setProperty("currentFolder", folder);
        // The dialog's list has read the folder (a thread of the folder model's own), so that its rows
        // stay where they are.
        QObject* folderList = SettingsTest::findObject(s.window->contentItem(), "fileDialogListView");
        QVERIFY(folderList);
        QObject* folderModel = folderList->property("model").value<QObject*>();
        QVERIFY(folderModel);
        const int ready = 1; // FolderListModel.Ready
        QTRY_VERIFY(folderModel->property("folder").toUrl() == folder
            && folderModel->property("status").toInt() == ready);
        // The file's row in the dialog's list: a press selects it.
        QQuickItem* fileRow = nullptr;
        QTRY_VERIFY((fileRow = fileRowOf(s.window->contentItem(), fixtureUrl)) != nullptr);
        SettingsTest::click(s.window.data(), fileRow);
        QTRY_COMPARE(fileDialog->property("selectedFile").toUrl(), fixtureUrl);
        QMetaObject::invokeMethod(fileDialog, "accept");
        QTRY_COMPARE(s.object("pathTextField")->property("text").toString(), KvHolidayTest::fixture("holidays_utf8.csv"));
        QTRY_COMPARE(s.object("importButton")->property("enabled").toBool(), true);
        SettingsTest::click(s.window.data(), s.item("importButton"));
        QTRY_COMPARE(messageDialogs(page).size(), 1);
        QCOMPARE(messageDialogs(page).first()->property("title").toString(), QStringLiteral("Import Completed"));
        QVERIFY(!KvHolidayTest::readHolidays(QLocale::UnitedStates, QLocale::English).isEmpty());
    }

    void countTexts_data()
    {
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << qsizetype(1) << "Imported 1 record successfully.";
        QTest::newRow("none") << qsizetype(0) << "Imported 0 records successfully.";
        QTest::newRow("grouped") << qsizetype(1234) << "Imported 1,234 records successfully.";
    }
    void countTexts()
    {
        QFETCH(qsizetype, count);
        QFETCH(QString, text);
        Session s;
        QVERIFY(makeUnitedStates({}));
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(2);
        auto* manager = qobject_cast<KvHoliday::Manager*>(page->property("manager").value<QObject*>());
        emit manager->importingHolidaysCompleted(count);
        QTRY_COMPARE(messageDialogs(page).size(), 1);
        QCOMPARE(messageDialogs(page).first()->property("text").toString(), text);
    }

    void anUnrecognisedFileWarnsWithoutSpinner()
    {
        Session s;
        QVERIFY(makeUnitedStates({}));
        QTemporaryDir dir;
        QFile file(dir.filePath("notes.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some words\n");
        file.close();
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(2);
        SettingsTest::click(s.window.data(), s.item("fromFile"));
        s.object("pathTextField")->setProperty("text", file.fileName());
        QTRY_COMPARE(s.object("importButton")->property("enabled").toBool(), true);
        SettingsTest::click(s.window.data(), s.item("importButton"));
        QTRY_COMPARE(messageDialogs(page).size(), 1);
        QCOMPARE(messageDialogs(page).first()->property("text").toString(), QStringLiteral("Unable to detect the file format."));
        QTRY_COMPARE(page->property("modalSpinner").value<QObject*>(), nullptr);
        QTRY_COMPARE(s.object("importButton")->property("enabled").toBool(), true);
    }

    // The help of each language; its CSV part shows one holiday and a whole file, each under its own label
    // and each once, as the iCalendar part shows one event and a whole calendar (read as the reader sees
    // it, as plain text).
    void helpInBothLanguages_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("oneLabel");
        QTest::addColumn<QString>("wholeLabel");
        QTest::addColumn<QStringList>("file");
        const QString end = QString(QChar(0x23CE));
        QTest::newRow("English") << false << "File Format Details"
                                 << "One holiday:"
                                 << "A whole file:"
                                 << QStringList { "2025-01-01,New Year's Day" + end,
                                        "2025-01-20,Birthday of Martin Luther King, Jr." + end,
                                        "2025-07-04,Independence Day" + end,
                                        "2025-12-25,Christmas Day" + end };
        QTest::newRow("Japanese") << true << QString::fromUtf8("ファイル形式の詳細")
                                  << QString::fromUtf8("1 件の祝日:") << QString::fromUtf8("ファイル全体:")
                                  << QStringList { QString::fromUtf8("2025-01-01,元日") + end,
                                         QString::fromUtf8("2025-01-13,成人の日,ハッピーマンデー") + end,
                                         QString::fromUtf8("2025-02-11,建国記念の日") + end,
                                         QString::fromUtf8("2025-02-23,天皇誕生日") + end };
    }
    void helpInBothLanguages()
    {
        QFETCH(bool, japanese);
        QFETCH(QString, heading);
        QFETCH(QString, oneLabel);
        QFETCH(QString, wholeLabel);
        QFETCH(QStringList, file);
        const QString end = QString(QChar(0x23CE));
        QTranslator translator;
        if (japanese) {
            QVERIFY(translator.load(QStringLiteral(KV_SETTINGS_QM)));
            QCoreApplication::installTranslator(&translator);
        }
        Session s;
        QVERIFY(makeUnitedStates({}));
        QVERIFY(s.open());
        s.showCategory(2);
        QObject* area = s.object("formatDetailsArea");
        QMetaObject::invokeMethod(area, "expand");
        QObject* text = s.object("formatDetailsText");
        QVERIFY(text);
        QVERIFY2(text->property("text").toString().contains(heading), qPrintable(text->property("text").toString().left(200)));
        auto* document = text->property("textDocument").value<QQuickTextDocument*>();
        QVERIFY(document && document->textDocument());
        const QString plain = document->textDocument()->toPlainText();
        const QString one = oneLabel + u'\n' + file.first() + u'\n';
        const QString whole = wholeLabel + u'\n' + file.join(u'\n') + u'\n';
        QVERIFY2(plain.count(one) == 1, qPrintable(plain));
        QVERIFY2(plain.count(whole) == 1, qPrintable(plain));
        // No third, unlabelled copy of the first line: it stands in the two examples only.
        QCOMPARE(plain.count(file.first()), 2);
        QCOMPARE(plain.count(oneLabel), 1);
        QCOMPARE(plain.count(wholeLabel), 1);
        QTRY_VERIFY(area->property("height").toReal() > 100);

        // Every example line (each ends with the return mark) draws its letters, digits and signs in one
        // font, the same for all of them, whatever script the line before ended in.
        const QList<DrawnLine> lines = drawnLines(document->textDocument());
        QSet<QString> exampleFamilies;
        int examples = 0;
        for (const DrawnLine& line : lines) {
            if (!line.text.trimmed().endsWith(end))
                continue;
            ++examples;
            for (int c = 0; c < line.text.size(); ++c) {
                if (line.text.at(c).unicode() > 0x20 && line.text.at(c).unicode() < 0x7F)
                    exampleFamilies << line.families.at(c);
            }
            QVERIFY2(exampleFamilies.size() == 1,
                qPrintable(line.text + u' ' + QStringList(exampleFamilies.values()).join(u',')));
        }
        QVERIFY(examples >= file.size() + 2);
        // Quotation marks are straight ASCII ones, in pairs on a line, and both marks of a pair are drawn
        // in the font of the word between them.
        for (const QChar curly :
            { QChar(0x201C), QChar(0x201D), QChar(0x2018), QChar(0x2019), QChar(0x201E), QChar(0xFF02) })
            QVERIFY2(!plain.contains(curly), qPrintable(QString(curly)));
        int pairs = 0;
        for (const DrawnLine& line : lines) {
            QList<int> marks;
            for (int c = 0; c < line.text.size(); ++c) {
                if (line.text.at(c) == u'"')
                    marks << c;
            }
            QVERIFY2(marks.size() % 2 == 0, qPrintable(line.text));
            for (int m = 0; m < marks.size(); m += 2) {
                ++pairs;
                const QString word = line.text.mid(marks[m], marks[m + 1] - marks[m] + 1);
                QVERIFY2(line.families.at(marks[m]) == line.families.at(marks[m] + 1)
                        && line.families.at(marks[m + 1]) == line.families.at(marks[m] + 1),
                    qPrintable(word + u' ' + line.families.at(marks[m]) + u'/'
                        + line.families.at(marks[m] + 1) + u'/' + line.families.at(marks[m + 1])));
            }
        }
        QVERIFY(pairs >= 5);
        QMetaObject::invokeMethod(area, "collapse");
        QTRY_VERIFY(!s.object("formatDetailsText"));
        QCoreApplication::removeTranslator(&translator);
    }

    // ---- page headers ----------------------------------------------------------------------------------

    // Each page keeps its own header hidden, taking no room, until its host sets headerEnabled; the
    // import page's "Developer Tools" row shows but can never be used, and its area stays folded.
    void headersOnlyWhenEnabled_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("edit") << 1 << "editHeaderRow" << QStringList { "editBackButton", "editForwardButton" };
        QTest::newRow("import") << 2 << "importHeader"
                                << QStringList { "importBackButton", "importTitle", "importHeading" };
    }
    void headersOnlyWhenEnabled()
    {
        QFETCH(int, category);
        QFETCH(QString, header);
        QFETCH(QStringList, parts);
        Session s;
        QVERIFY(makeUnitedStates({}));
        QVERIFY(s.open());
        QQuickItem* page = s.showCategory(category);
        QVERIFY(page);
        QQuickItem* row = s.item(header);
        QVERIFY2(row, qPrintable(header));
        QCOMPARE(page->property("headerEnabled").toBool(), false);
        QCOMPARE(row->isVisible(), false);
        QQuickItem* below = s.item(category == 1 ? QStringLiteral("selectCountryBox") : QStringLiteral("countryComboBox"));
        QVERIFY(below);
        const qreal hiddenY = below->mapToScene(QPointF()).y();

        page->setProperty("headerEnabled", true);
        QCOMPARE(row->isVisible(), true);
        for (const QString& name : parts) {
            QQuickItem* part = s.item(name);
            QVERIFY2(part && part->isVisible() && part->width() > 0 && part->height() > 0, qPrintable(name));
        }
        // The header takes its room above the page's content.
        QTRY_VERIFY(below->mapToScene(QPointF()).y() >= hiddenY + row->height());
        const char* back = category == 1 ? "editBackButton" : "importBackButton";
        QSignalSpy backs(page, SIGNAL(backRequested()));
        SettingsTest::click(s.window.data(), s.item(QString::fromLatin1(back)));
        QTRY_COMPARE(backs.size(), 1);

        page->setProperty("headerEnabled", false);
        QCOMPARE(row->isVisible(), false);
        QTRY_COMPARE(below->mapToScene(QPointF()).y(), hiddenY);

        if (category == 2) {
            QQuickItem* tools = s.item(QStringLiteral("developerToolsButton"));
            QVERIFY(tools);
            QCOMPARE(tools->isVisible(), true);
            QCOMPARE(tools->isEnabled(), false);
            QCOMPARE(tools->property("text").toString(), QStringLiteral("Developer Tools"));
            QCOMPARE(s.item(QStringLiteral("developerToolsArea"))->height(), 0.0);
        }
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QApplication app(argc, argv);
    TestKvHolidayPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kvholidaypages.moc"
