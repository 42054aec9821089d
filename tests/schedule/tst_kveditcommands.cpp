// The edit commands of a window on a real schedule file: their target by the activated item and the view
// last pressed, new slots at the pressed minute, removal with undo, select and deselect all in the day
// calendar and in the month view, the Delete key, undo and redo relays of the slot editor.
#include "kvcalendargridmodel.h"
#include "kvcalendarmonthmodel.h"
#include "kvtestwindow.h"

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

    // Today focused and selected, holding 09:00-10:00, 11:00-12:00 and a whole-day slot.
    void prepareToday(KvTestWindow& window)
    {
        const QDate today = QDate::currentDate();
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
        prepareToday(window);
        const QDate today = QDate::currentDate();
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
        prepareToday(window);
        const QDate today = QDate::currentDate();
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
        prepareToday(window);
        window.manager.selectAll();
        window.manager.remove();
        QCOMPARE(window.timeModel(QDate::currentDate())->rowCount(), 2);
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
        prepareToday(window);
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

    void newSlotAtThePressedMinute_data()
    {
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::newRow("10:00") << 600.0 << QTime(10, 0) << QTime(11, 0);
        QTest::newRow("inside 11:00-12:00: the first free hour after it")
            << 690.0 << QTime(12, 0) << QTime(13, 0);
    }

    void newSlotAtThePressedMinute()
    {
        QFETCH(double, minutes);
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        KvTestWindow window(newFile());
        prepareToday(window);
        const QDate today = QDate::currentDate();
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

    // A press minute that is no whole minute of the day gives no time of its own: the new slot starts now.
    void newSlotAtAMinuteOutsideTheDayStartsNow_data()
    {
        QTest::addColumn<double>("minutes");
        QTest::newRow("before the day") << -1.0;
        QTest::newRow("the end of the day") << 1440.0;
        QTest::newRow("far beyond an int") << 1e300;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("not a whole minute") << 600.5;
    }

    void newSlotAtAMinuteOutsideTheDayStartsNow()
    {
        QFETCH(double, minutes);
        KvTestWindow window(newFile());
        const QDate today = QDate::currentDate();
        window.manager.getCalendarModel()->focus(today);
        QVERIFY(window.activate(QStringLiteral("WeekCalendarItem"), today, 0, minutes));
        QSignalSpy editor(&window.manager, &KvCalendarManager::showTimeItemEditorRequested);
        const QTime before = QTime::currentTime();
        window.manager.createNewTimeItem();
        const QTime after = QTime::currentTime();
        if (before > QTime(23, 58) || after < before) {
            // So late that no hour fits (or the day turned meanwhile): nothing is proposed then.
            QCOMPARE(window.timeModel(today)->rowCount(), editor.count());
            return;
        }
        QCOMPARE(editor.count(), 1);
        const QTime from = window.timeModel(today)->timeInfo(0)->from();
        QVERIFY2(QTime(before.hour(), before.minute()) <= from && from <= after, qPrintable(from.toString()));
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
        prepareToday(window);
        const QDate today = QDate::currentDate();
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
