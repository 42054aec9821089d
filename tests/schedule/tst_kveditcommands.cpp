// The edit commands of a window on a real schedule file: their target by the activated item and the view
// last pressed, new slots at the pressed minute, removal with undo, select and deselect all in the day
// calendar and in the month view, the Delete key, what Copy, Cut, Delete and Backspace take, where a paste
// lands, undo and redo relays of the slot editor.
#include "kvcalendargridmodel.h"
#include "kvcalendarmonthmodel.h"
#include "kvtestwindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

namespace {
QList<QPair<QTime, QTime>> rangesOf(const KvTimeModel* model)
{
    QList<QPair<QTime, QTime>> ranges;
    for (const KvTimeInfo* info : model->timeInfoList())
        ranges.append({ info->from(), info->to() });
    return ranges;
}
} // namespace

class TestKvEditCommands : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    int m_files = 0;
    QString newFile() { return m_dir.filePath(QStringLiteral("e%1.orvad").arg(++m_files)); }

    // Today (as the case read it) focused and selected, holding 09:00-10:00, 11:00-12:00 and a whole-day
    // slot.
    void prepareToday(KvTestWindow& window, QDate today)
    {
        QVERIFY(window.manager.addTimeInfo(today, QTime(9, 0), QTime(10, 0)));
        QVERIFY(window.manager.addTimeInfo(today, QTime(11, 0), QTime(12, 0)));
        QVERIFY(window.dates()->dateInfo(today)->createDefaultTimeInfo(QStringLiteral("/w"), false));
        window.manager.getCalendarModel()->focus(today);
        window.manager.getCalendarModel()->select(today);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void selectAndDeselectAllInTheDayCalendar()
    {
        KvTestWindow window(newFile());
        const QDate today = QDate::currentDate();
        prepareToday(window, today);
        KvDateInfo* info = window.dates()->dateInfo(today);
        window.manager.selectAll();
        QCOMPARE(info->timeInfoSelectionCount(), qsizetype(2));
        QVERIFY(info->defaultTimeInfoSelected());
        QSignalSpy centre(&window.manager, &KvCalendarManager::requestMoveToVerticalCenter);
        window.manager.moveToSelectedTime();
        QCOMPARE(centre.count(), 1);
        QCOMPARE(centre.first().first().toTime(), QTime(9, 0));
        window.manager.deselectAll();
        QCOMPARE(info->timeInfoSelectionCount(), qsizetype(0));
        QVERIFY(!info->defaultTimeInfoSelected());
        window.manager.moveToSelectedTime();
        QCOMPARE(centre.count(), 1);
    }

    void deleteKeyRemovesOnlyWithATimeItemActivated()
    {
        KvTestWindow window(newFile());
        const QDate today = QDate::currentDate();
        prepareToday(window, today);
        QVERIFY(window.press(QStringLiteral("mainView")));
        window.timeModel(today)->timeInfo(1)->setSelected(true);
        window.manager.onDeleteKeyPressed(); // nothing activated
        QCOMPARE(window.timeModel(today)->rowCount(), 2);
        window.manager.setActivatedItemByIndex(today, 1); // a time slot, as after a paste
        QSignalSpy canRemove(&window.manager, &KvCalendarManager::canRemoveChanged);
        window.manager.onDeleteKeyPressed();
        QCOMPARE(rangesOf(window.timeModel(today)),
            (QList<QPair<QTime, QTime>> { { QTime(9, 0), QTime(10, 0) } }));
        QVERIFY(!canRemove.isEmpty());
        QCOMPARE(canRemove.last().first().toBool(), false);
        window.manager.undo();
        QCOMPARE(window.timeModel(today)->rowCount(), 2);
        window.manager.redo();
        QCOMPARE(window.timeModel(today)->rowCount(), 1);
        // Out of range or without a time model: the activation stays as it was.
        window.manager.setActivatedItemByIndex(today, 5);
        window.manager.setActivatedItemByIndex(QDate(1990, 1, 1), 0);
        window.manager.onDeleteKeyPressed();
        QCOMPARE(window.timeModel(today)->rowCount(), 1);
    }

    void removeWithoutAPressedViewDoesNothing()
    {
        KvTestWindow window(newFile());
        const QDate today = QDate::currentDate();
        prepareToday(window, today);
        window.manager.selectAll();
        window.manager.remove();
        QCOMPARE(window.timeModel(today)->rowCount(), 2);
        QVERIFY(!window.manager.undoStack()->canUndo());
    }

    // In the main view only the focused date's selected slots go, even when other selected dates hold
    // selected slots; with no slot selected the selected dates go, as one undo step.
    void removeInTheMainView()
    {
        KvTestWindow window(newFile());
        QVERIFY(window.press(QStringLiteral("mainView")));
        const QDate today = QDate::currentDate();
        const QDate other = today.addDays(1);
        prepareToday(window, today);
        QVERIFY(window.manager.addTimeInfo(other, QTime(9, 0), QTime(10, 0)));
        window.timeModel(other)->selectAllTimeItem();
        window.timeModel(today)->timeInfo(0)->setSelected(true);
        window.dates()->toggleSelection(other);
        window.dates()->focusDate(today);
        window.manager.remove();
        QCOMPARE(window.timeModel(today)->rowCount(), 1);
        QCOMPARE(window.timeModel(other)->rowCount(), 1);

        window.timeModel(other)->clearTimeInfoSelections();
        window.dates()->dateInfo(today)->clearTimeInfoSelections();
        window.manager.remove();
        QCOMPARE(window.timeModel(today)->rowCount(), 0);
        QCOMPARE(window.timeModel(other)->rowCount(), 0);
        window.manager.undo();
        QCOMPARE(window.timeModel(today)->rowCount(), 1);
        QCOMPARE(window.timeModel(other)->rowCount(), 1);
    }

    // Copy, Cut and Delete take the same selection and are enabled alike, and the Backspace key takes it
    // only while a slot is the activated item. While a slot or the whole-day slot is the activated item of
    // the main view they take only selected slots, nothing (and are disabled) when none is selected, never
    // the selected date; a day column of the main view, a month cell or a date reached by the keyboard
    // takes the date whole; with no view pressed or reached nothing is taken. What Copy and Cut put on
    // the clipboard can be pasted.
    void editCommandsTakeTheSameSelection_data()
    {
        QTest::addColumn<QString>("command"); // Copy, Cut, Delete or Backspace
        QTest::addColumn<QString>("view"); // pressed; empty: none
        QTest::addColumn<QString>("activated"); // "keyboard": a slot, then the date reached by the keyboard
        QTest::addColumn<QString>("selected"); // "slot" (11:00-12:00), "whole day" or nothing
        QTest::addColumn<bool>("canTake"); // the state of Copy, Cut and Delete
        QTest::addColumn<QStringList>("left"); // the date's slots after the command
        QTest::addColumn<QString>("format"); // put on the clipboard; empty: the clipboard kept
        const QString slot = QStringLiteral("slot");
        const QString wholeDay = QStringLiteral("whole day");
        const QString slotFormat = QStringLiteral("application/tavik-timeinfo");
        const QString dateFormat = QStringLiteral("application/tavik-dateinfo");
        const QStringList all { QStringLiteral("09:00"), QStringLiteral("11:00"),
            QStringLiteral("whole day") };
        const QStringList none;
        struct Case {
            const char* name;
            const char* view;
            const char* activated;
            QString selected;
            bool canTake;
            QStringList taken; // what is left once the selection is taken
            QString format;
            bool backspace;
        };
        const QList<Case> cases {
            { "slot activated, none selected", "mainView", "TimeItem", QString(), false, all, QString(),
                false },
            { "whole-day slot activated, none selected", "mainView", "DefaultTimeItem", QString(), false, all,
                QString(), false },
            { "slot activated and selected", "mainView", "TimeItem", slot, true,
                { QStringLiteral("09:00"), QStringLiteral("whole day") }, slotFormat, true },
            { "whole-day slot activated and selected", "mainView", "DefaultTimeItem", wholeDay, true,
                { QStringLiteral("09:00"), QStringLiteral("11:00") }, slotFormat, false },
            { "day column activated", "mainView", "WeekCalendarItem", QString(), true, none, dateFormat,
                false },
            { "month cell activated", "monthView", "MonthCellItem", QString(), true, none, dateFormat,
                false },
            { "side view, slot selected", "sideView", "TimeItem", slot, true,
                { QStringLiteral("09:00"), QStringLiteral("whole day") }, slotFormat, true },
            { "no view pressed, slot selected", "", "TimeItem", slot, false, all, QString(), false },
            { "date reached by the keyboard after a slot", "", "keyboard", QString(), true, none, dateFormat,
                false },
        };
        for (const char* command : { "Copy", "Cut", "Delete", "Backspace" }) {
            const bool copies = qstrcmp(command, "Copy") == 0 || qstrcmp(command, "Cut") == 0;
            for (const Case& c : cases) {
                const bool takes = qstrcmp(command, "Backspace") == 0 ? c.backspace : c.canTake;
                QTest::addRow("%s, %s", command, c.name)
                    << command << c.view << c.activated << c.selected << c.canTake
                    << (takes && qstrcmp(command, "Copy") != 0 ? c.taken : all)
                    << (takes && copies ? c.format : QString());
            }
        }
    }

    void editCommandsTakeTheSameSelection()
    {
        QFETCH(QString, command);
        QFETCH(QString, view);
        QFETCH(QString, activated);
        QFETCH(QString, selected);
        QFETCH(bool, canTake);
        QFETCH(QStringList, left);
        QFETCH(QString, format);
        KvTestWindow window(newFile());
        const QDate today = QDate::currentDate();
        prepareToday(window, today);
        KvDateInfo* info = window.dates()->dateInfo(today);
        const auto slotsOfToday = [info] {
            QStringList names;
            for (const KvTimeInfo* slot : info->timeModel()->timeInfoList())
                names << slot->from().toString(QStringLiteral("HH:mm"));
            if (info->defaultTimeInfoEnabled())
                names << QStringLiteral("whole day");
            return names;
        };
        if (!view.isEmpty())
            QVERIFY(window.press(view));
        if (selected == QLatin1String("slot"))
            window.timeModel(today)->timeInfo(1)->setSelected(true);
        else if (selected == QLatin1String("whole day"))
            info->setDefaultTimeInfoSelected(true);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QSignalSpy canCopy(&window.manager, &KvCalendarManager::canCopyChanged);
        QSignalSpy canCut(&window.manager, &KvCalendarManager::canCutChanged);
        QSignalSpy canRemove(&window.manager, &KvCalendarManager::canRemoveChanged);
        QSignalSpy canPaste(&window.manager, &KvCalendarManager::canPasteChanged);
        const bool keyboard = activated == QLatin1String("keyboard");
        QVERIFY(window.activate(keyboard ? QStringLiteral("TimeItem") : activated, today, 1, 0));
        if (keyboard)
            window.manager.actOnFocusedDate();
        QVERIFY(!canCut.isEmpty() && !canRemove.isEmpty() && !canCopy.isEmpty());
        QCOMPARE(canCut.last().first().toBool(), canTake);
        QCOMPARE(canRemove.last().first().toBool(), canTake);
        QCOMPARE(canCopy.last().first().toBool(), canTake);

        if (command == QLatin1String("Copy"))
            window.manager.copy();
        else if (command == QLatin1String("Cut"))
            window.manager.cut();
        else if (command == QLatin1String("Delete"))
            window.manager.remove();
        else
            window.manager.onDeleteKeyPressed();
        QCOMPARE(slotsOfToday(), left);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        if (format.isEmpty())
            QCOMPARE(mime->text(), QStringLiteral("kept"));
        else
            QCOMPARE(mime->formats(), QStringList { format });
        // What was copied can be pasted where it was taken.
        QVERIFY(!canPaste.isEmpty());
        QCOMPARE(canPaste.last().first().toBool(), !format.isEmpty());
        QCOMPARE(window.manager.undoStack()->canUndo(), left.size() < 3);
        if (left.size() < 3) {
            window.manager.undo();
            QCOMPARE(slotsOfToday(),
                (QStringList {
                    QStringLiteral("09:00"), QStringLiteral("11:00"), QStringLiteral("whole day") }));
        }
    }

    // A paste of slots lands on the date activated last at the minute pressed there; on a date reached by
    // the keyboard, or on the focused date with nothing activated (the slot editor just closed), at the
    // times they were copied with.
    void pasteLandsOnTheDateReached_data()
    {
        QTest::addColumn<QString>("reached"); // "press", "keyboard" or "nothing activated"
        QTest::addColumn<QStringList>("pasted");
        QTest::newRow("press at 14:00 on the date's column")
            << "press" << QStringList { QStringLiteral("14:00-15:00"), QStringLiteral("16:00-17:00") };
        QTest::newRow("date reached by the keyboard")
            << "keyboard" << QStringList { QStringLiteral("09:00-10:00"), QStringLiteral("11:00-12:00") };
        QTest::newRow("nothing activated")
            << "nothing activated"
            << QStringList { QStringLiteral("09:00-10:00"), QStringLiteral("11:00-12:00") };
    }

    void pasteLandsOnTheDateReached()
    {
        QFETCH(QString, reached);
        QFETCH(QStringList, pasted);
        KvTestWindow window(newFile());
        const QDate today = QDate::currentDate();
        const QDate other = today.addDays(1);
        prepareToday(window, today);
        QVERIFY(window.press(QStringLiteral("mainView")));
        QVERIFY(window.activate(QStringLiteral("TimeItem"), today, 0, 600));
        window.timeModel(today)->selectAllTimeItem();
        window.manager.copy();
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(
            QStringLiteral("application/tavik-timeinfo")));

        QSignalSpy canPaste(&window.manager, &KvCalendarManager::canPasteChanged);
        window.manager.getCalendarModel()->focus(other);
        window.manager.getCalendarModel()->select(other);
        if (reached == QLatin1String("press")) {
            QVERIFY(window.activate(QStringLiteral("WeekCalendarItem"), other,
                window.manager.getCalendarModel()->indexOf(other), 14 * 60));
        } else if (reached == QLatin1String("keyboard")) {
            window.manager.actOnFocusedDate();
        } else {
            window.manager.onItemInactivated();
            window.manager.checkMenuEnabled();
        }
        QVERIFY(!canPaste.isEmpty());
        QVERIFY(canPaste.last().first().toBool());
        window.manager.paste();
        QStringList ranges;
        const KvTimeModel* model = window.timeModel(other);
        for (const KvTimeInfo* slot : model ? model->timeInfoList() : QList<KvTimeInfo*>())
            ranges << slot->from().toString(QStringLiteral("HH:mm")) + QLatin1Char('-')
                    + slot->to().toString(QStringLiteral("HH:mm"));
        QCOMPARE(ranges, pasted);
        QCOMPARE(window.timeModel(today)->rowCount(), 2);
    }

    void newSlotAtThePressedMinute_data()
    {
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::newRow("10:00") << 600.0 << QTime(10, 0) << QTime(11, 0);
        QTest::newRow("inside 11:00-12:00: the first free hour after it")
            << 690.0 << QTime(12, 0) << QTime(13, 0);
        // The grid rests between two pixels after it centred a time: a press then lies between minutes.
        QTest::newRow("a quarter minute before 10:00") << 599.75 << QTime(10, 0) << QTime(11, 0);
        QTest::newRow("a quarter minute after 10:00") << 600.25 << QTime(10, 0) << QTime(11, 0);
        QTest::newRow("half a minute after 10:00: the next minute") << 600.5 << QTime(10, 1) << QTime(11, 0);
    }

    void newSlotAtThePressedMinute()
    {
        QFETCH(double, minutes);
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        KvTestWindow window(newFile());
        const QDate today = QDate::currentDate();
        prepareToday(window, today);
        QVERIFY(window.activate(QStringLiteral("WeekCalendarItem"), today,
            window.manager.getCalendarModel()->indexOf(today), minutes));
        QSignalSpy centre(&window.manager, &KvCalendarManager::requestMoveToVerticalCenter);
        QSignalSpy editor(&window.manager, &KvCalendarManager::showTimeItemEditorRequested);
        window.manager.createNewTimeItem();
        QCOMPARE(editor.count(), 1);
        auto* created = editor.first().first().value<KvTimeInfo*>();
        QVERIFY(created);
        QCOMPARE(created->from(), from);
        QCOMPARE(created->to(), to);
        QVERIFY(created->selected());
        QCOMPARE(editor.first().at(2).toBool(), false);
        QCOMPARE(centre.first().first().toTime(), from);
        QCOMPARE(window.timeModel(today)->selectedTimeInfoList(), QList<KvTimeInfo*> { created });
        window.manager.undo();
        QCOMPARE(window.timeModel(today)->rowCount(), 2);
    }

    // Without a press minute within the day the new slot starts now, in whole minutes (the editor shows no
    // seconds, and seconds would make slots overlap unseen): a press outside the day, an activated item
    // other than a day column, nothing activated; for a URL slot and for a trigger.
    void newSlotStartsNowInWholeMinutes_data()
    {
        QTest::addColumn<QString>("type"); // of the activated item; empty: nothing activated
        QTest::addColumn<double>("minutes");
        QTest::addColumn<int>("slotType");
        const auto rows = [](const char* name, const QString& type, double minutes) {
            QTest::addRow("%s, URL slot", name) << type << minutes << int(KvDefs::TIT_Url);
            QTest::addRow("%s, trigger", name) << type << minutes << int(KvDefs::TIT_Trigger);
        };
        const QString column = QStringLiteral("WeekCalendarItem");
        rows("before the day", column, -1.0);
        rows("the end of the day", column, 1440.0);
        rows("rounded to the end of the day", column, 1439.5);
        rows("far beyond an int", column, 1e300);
        rows("infinite", column, std::numeric_limits<double>::infinity());
        rows("not a number", column, std::numeric_limits<double>::quiet_NaN());
        rows("a slot activated", QStringLiteral("TimeItem"), 600.0);
        rows("the whole-day bar activated", QStringLiteral("DefaultTimeItem"), 0.0);
        rows("a month cell activated", QStringLiteral("MonthCellItem"), 0.0);
        rows("nothing activated", QString(), 0.0);
    }

    void newSlotStartsNowInWholeMinutes()
    {
        QFETCH(QString, type);
        QFETCH(double, minutes);
        QFETCH(int, slotType);
        KvTestWindow window(newFile());
        const QDate today = QDate::currentDate();
        window.manager.getCalendarModel()->focus(today);
        if (!type.isEmpty())
            QVERIFY(window.activate(type, today, 0, minutes));
        QSignalSpy editor(&window.manager, &KvCalendarManager::showTimeItemEditorRequested);
        const QTime before = QTime::currentTime();
        window.manager.createNewTimeItem(KvDefs::TimeInfoTypes(slotType));
        const QTime after = QTime::currentTime();
        if (after < before || (slotType == KvDefs::TIT_Url && after >= QTime(23, 59))) {
            // The day turned meanwhile, or so late that no hour fits: nothing is proposed then.
            QCOMPARE(window.timeModel(today)->rowCount(), editor.count());
            return;
        }
        QCOMPARE(editor.count(), 1);
        // An hour from 23:00 on would run past midnight: a URL slot then takes the day's last hour.
        const auto expected = [slotType](QTime now) {
            const QTime minute(now.hour(), now.minute());
            return slotType == KvDefs::TIT_Url && minute.hour() == 23 ? QTime(23, 0) : minute;
        };
        const QTime from = window.timeModel(today)->timeInfo(0)->from();
        QVERIFY2(from == expected(before) || from == expected(after),
            qPrintable(from.toString(QStringLiteral("HH:mm:ss.zzz"))));
    }

    void newSlotRefusedLateInTheDay()
    {
        KvTestWindow window(newFile());
        const QDate today = QDate::currentDate();
        window.manager.getCalendarModel()->focus(today);
        QVERIFY(window.activate(QStringLiteral("WeekCalendarItem"), today, 0, 23 * 60 + 59));
        QSignalSpy editor(&window.manager, &KvCalendarManager::showTimeItemEditorRequested);
        window.manager.createNewTimeItem();
        QCOMPARE(editor.count(), 0);
        QCOMPARE(window.timeModel(today)->rowCount(), 0);
        // A trigger takes the minute itself.
        window.manager.createNewTimeItem(KvDefs::TIT_Trigger);
        QCOMPARE(editor.count(), 1);
        QCOMPARE(window.timeModel(today)->timeInfo(0)->from(), QTime(23, 59));
    }

    void monthViewSelectsTheFocusedMonth()
    {
        KvTestWindow window(newFile());
        QVERIFY(window.press(QStringLiteral("monthView")));
        auto* month = window.manager.findChild<KvCalendarMonthModel*>();
        QVERIFY(month);
        month->rebuild(); // as the window's reset does after loading
        const QDate today = QDate::currentDate();
        KvCalendarGridModel* page = month->gridModel(today);
        window.dates()->focusDate(today);
        window.dates()->selectDate(today);
        QSignalSpy canSelectAll(&window.manager, &KvCalendarManager::canSelectAllChanged);
        QSignalSpy canDeselectAll(&window.manager, &KvCalendarManager::canDeselectAllChanged);
        window.manager.selectAll();
        QCOMPARE(page->unselectedDayCount(), 0);
        QCOMPARE(canSelectAll.last().first().toBool(), false);
        QCOMPARE(canDeselectAll.last().first().toBool(), true);
        const QDate focused = window.dates()->focusedDate();
        window.manager.deselectAll();
        QCOMPARE(page->unselectedDayCount(), qsizetype(today.daysInMonth() - 1));
        QVERIFY(window.dates()->dateInfo(focused)->selected());
        QVERIFY(window.dates()->dateInfo(focused)->focused());
        QCOMPARE(canSelectAll.last().first().toBool(), true);
        QCOMPARE(canDeselectAll.last().first().toBool(), false);
    }

    void undoAndRedoOfTheSlotEditor_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("relayed");
        QTest::newRow("name field") << QString() << true;
        QTest::newRow("time input") << QStringLiteral("TimeInput") << false;
    }

    void undoAndRedoOfTheSlotEditor()
    {
        QFETCH(QString, type);
        QFETCH(bool, relayed);
        KvTestWindow window(newFile());
        const QDate today = QDate::currentDate();
        prepareToday(window, today);
        window.manager.getCalendarModel()->createNewTimeInfo(QDateTime(today, QTime(14, 0)));
        QVERIFY(window.activate(type, today, 0, 0, QStringLiteral("TimeItemEditor")));
        QSignalSpy undoRelay(&window.manager, &KvCalendarManager::undoOnItemInTimeItemEditor);
        QSignalSpy redoRelay(&window.manager, &KvCalendarManager::redoOnItemInTimeItemEditor);
        QSignalSpy selectAllRelay(&window.manager, &KvCalendarManager::selectAllOnItemInTimeItemEditor);
        window.manager.undo();
        window.manager.redo();
        window.manager.selectAll();
        QCOMPARE(undoRelay.count(), relayed ? 1 : 0);
        QCOMPARE(redoRelay.count(), relayed ? 1 : 0);
        QCOMPARE(selectAllRelay.count(), 1);
        QCOMPARE(window.timeModel(today)->rowCount(), 3); // undone and redone, or not touched
        window.manager.remove(); // never from the editor
        QCOMPARE(window.timeModel(today)->rowCount(), 3);
    }
};

QTEST_MAIN(TestKvEditCommands)
#include "tst_kveditcommands.moc"
