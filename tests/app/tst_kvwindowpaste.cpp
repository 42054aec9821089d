// Copy and paste by keyboard in a freshly started real main window, with the X server's keys and pointer
// (xdotool): a date reached by a command or by Tab (Go to Today, Go to Date, a new slot, Tab to a day's
// all-day "+") is the one the edit commands act on, as after a press on it; Copy, Cut and Delete are
// enabled alike and take the same; a paste lands on the date reached, at the copied times, or at the
// minute pressed.
#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTest>

using namespace KvDefs;
using namespace KvRealWindow;

namespace {
// Today's slot and the other date's own slot, both made before the keys.
const QString kTodaySlot = QStringLiteral("10:00-11:00");
const QString kOtherSlot = QStringLiteral("20:00-21:00");
// The minute of the other date's column that the pointer presses: early enough that every slot of a day,
// moved to start there, still ends within the day.
constexpr int kPressMinute = 30;

QString rangeOf(const KvTimeInfo* slot)
{
    return slot->from().toString(QStringLiteral("HH:mm")) + QLatin1Char('-')
        + slot->to().toString(QStringLiteral("HH:mm"));
}

int minuteOf(const QString& time)
{
    const QTime t = QTime::fromString(time, QStringLiteral("HH:mm"));
    return t.hour() * 60 + t.minute();
}

// Ranges moved by `minutes`.
QStringList shifted(const QStringList& ranges, int minutes)
{
    QStringList moved;
    for (const QString& range : ranges) {
        const QStringList ends = range.split(QLatin1Char('-'));
        const int from = minuteOf(ends.first());
        int to = minuteOf(ends.last());
        if (to <= from)
            to += 24 * 60; // a slot to midnight
        const auto text = [](int m) { return QTime(m / 60, m % 60).toString(QStringLiteral("HH:mm")); };
        moved << text(from + minutes) + QLatin1Char('-') + text(to + minutes);
    }
    return moved;
}
} // namespace

class TestKvWindowPaste : public MainWindowTest {
    Q_OBJECT

private:
    int m_files = 0;
    QDate m_today;
    QDate m_other;
    // Today's slots when the keys copied them.
    QStringList m_copied;

    KvCalendarManager* manager() const { return m_window->calendarManager(); }
    KvDateInfoContainer* dates() const { return manager()->getDateInfoContainer(DIT_Date); }
    QQuickItem* focusItem() const { return widget()->quickWindow()->activeFocusItem(); }
    // A date's slots, or only its selected ones, in order of time.
    QStringList slotsOf(QDate date, bool selectedOnly = false) const
    {
        QStringList ranges;
        const KvTimeModel* model = dates() ? dates()->timeModel(date) : nullptr;
        for (const KvTimeInfo* slot : model ? model->timeInfoList() : QList<KvTimeInfo*>()) {
            if (!selectedOnly || slot->selected())
                ranges << rangeOf(slot);
        }
        ranges.sort();
        return ranges;
    }
    // The all-day "+" of a column, when the focus is on it.
    QDate dateOfFocusedAddButton() const
    {
        QQuickItem* focused = focusItem();
        if (!focused || focused->objectName() != QLatin1String("addDefaultTimeInfoButton"))
            return QDate();
        for (QQuickItem* at = focused; at; at = at->parentItem()) {
            if (at->property("itemType").toString() == QLatin1String("WeekCalendarItem"))
                return dateOf(at->property("dateProp"));
        }
        return QDate();
    }
    QObject* shownMoveToDateDialog() const
    {
        return KvRealWindow::shownDialog(widget(), QStringLiteral("moveToDateDialog"));
    }

    QObject* editMenu() const
    {
        QObject* bar = item("splitView")->property("mainMenu").value<QObject*>();
        return bar ? bar->property("editMenu").value<QObject*>() : nullptr;
    }
    static QString pictureTag()
    {
        const QString theme = qEnvironmentVariable("KV_TEST_THEME");
        return theme.isEmpty() ? QStringLiteral("Light") : theme;
    }

    // Sends a key and waits until the window has handled it.
    bool sendKey(const QString& name, int qtKey)
    {
        KeyReleases releases(m_window->windowHandle(), qtKey);
        qApp->installEventFilter(&releases);
        const bool sent = key(name) && QTest::qWaitFor([&releases] { return releases.count == 1; });
        qApp->removeEventFilter(&releases);
        return sent && renderTwoFrames();
    }

private slots:
    void init()
    {
        // A row takes seconds and the window follows the day when it turns, moving the views: a row is not
        // started in the last minute and a half of a day.
        const QDate started = QDate::currentDate();
        if (QTime::currentTime() > QTime(23, 58, 30))
            QVERIFY(QTest::qWaitFor([started] { return QDate::currentDate() != started; }, 120000));
        // Today's slot is in the file, as a user's would be.
        m_today = QDate::currentDate();
        const QString name = QStringLiteral("paste%1.orvad").arg(++m_files);
        writeScheduleFile(m_dir.filePath(name), { m_today }, 10 * 60);
        if (QTest::currentTestFailed())
            return;
        openWindow(name);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(showDayOfFile(m_today));
        m_window->move(0, 0);
        m_window->resize(1400, 960);
        QTRY_VERIFY(column(m_today));
        QVERIFY(mainViewResting());
        m_other = QDate();
        for (const QDate date : shownDates()) {
            if (date != m_today)
                m_other = date;
        }
        QVERIFY(m_other.isValid());
        QVERIFY(manager()->addTimeInfo(m_other, QTime(20, 0), QTime(21, 0)));
        QCOMPARE(slotsOf(m_today), QStringList { kTodaySlot });
        QCOMPARE(slotsOf(m_other), QStringList { kOtherSlot });
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        m_copied.clear();
    }

    void cleanup() { QVERIFY(closeMainWindow(m_window)); }

    // The steps: keys by their xdotool names; "click slot" and "click other slot" (today's or the other
    // date's slot, once; the other date is not focused then, and the click only focuses it), "click other"
    // (an empty place of the other date's column), "click today button" (the main view's), "go to other"
    // (View > Go to Date by its keys, onto the other date), "tab to other" (Tab until the other date's
    // all-day "+" has the focus), "states" (Copy, Cut and Delete are enabled as `takes`, Paste as `paste`),
    // "edit menu" (opened by its key for a picture, then closed) and "menu copy" (Edit > Copy clicked, which
    // copies the date whole). `otherAfter`: the other date's slots at the end: "kept", "copied whole" (kept,
    // and on the clipboard whole), "emptied", or today's copied slots added "at copied times" or "at the
    // press".
    void keysThenPaste_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("takes");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("otherAfter");
        QTest::newRow("new slot, Escape, select all, copy, press on the other date, paste")
            << QStringList { "ctrl+n", "Escape", "ctrl+a", "states", "ctrl+c", "click other", "ctrl+v" }
            << true << false << "at the press";
        QTest::newRow("go to today, select all, copy: paste on the same date")
            << QStringList { "ctrl+t", "ctrl+a", "ctrl+c", "states" } << true << true << "kept";
        QTest::newRow("go to today, select all, copy, go to the other date, paste") << QStringList { "ctrl+t",
            "ctrl+a", "ctrl+c", "go to other", "states", "ctrl+v" } << true << true << "at copied times";
        QTest::newRow("select all, copy, Tab to the other date's all-day button, paste")
            << QStringList { "ctrl+a", "ctrl+c", "tab to other", "states", "ctrl+v" } << true << true
            << "at copied times";
        QTest::newRow("press on a slot, go to the other date: its whole date, cut")
            << QStringList { "click slot", "go to other", "states", "edit menu", "ctrl+x" } << true << false
            << "emptied";
        QTest::newRow("press on a slot, go to the other date, Edit > Copy by mouse: its whole date")
            << QStringList { "click slot", "go to other", "menu copy", "states" } << true << true << "kept";
        QTest::newRow("first press on the other date's slot, go to the selected date: its whole date")
            << QStringList { "click other slot", "ctrl+shift+j", "states", "ctrl+c" } << true << false
            << "copied whole";
        QTest::newRow("first press on the other date's slot, the main view's Today button: today whole")
            << QStringList { "click other slot", "click today button", "states" } << true << false << "kept";
    }

    void keysThenPaste()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, takes);
        QFETCH(bool, paste);
        QFETCH(QString, otherAfter);
        QQuickItem* grid = item("flickable");
        QVERIFY(grid);
        for (const QString& step : steps) {
            if (step == QLatin1String("states")) {
                const bool copy = m_window->action(Act_Copy)->isEnabled();
                QCOMPARE(m_window->action(Act_Cut)->isEnabled(), copy);
                QCOMPARE(m_window->action(Act_Remove)->isEnabled(), copy);
                QCOMPARE(copy, takes);
                QCOMPARE(m_window->action(Act_Paste)->isEnabled(), paste);
            } else if (step == QLatin1String("edit menu")) {
                // The Edit menu shows the states just checked.
                QObject* edit = editMenu();
                QVERIFY(edit);
                QVERIFY(key(QStringLiteral("alt+e")));
                QTRY_VERIFY(edit->property("opened").toBool());
                picture(QStringLiteral("paste-edit-menu_%1_%2").arg(pictureTag(), QLocale().name()));
                QVERIFY(key(QStringLiteral("Escape")));
                QTRY_VERIFY(!edit->property("visible").toBool());
            } else if (step == QLatin1String("menu copy")) {
                // Edit > Copy clicked: the press on the menu's entry is none in the view below it.
                QObject* edit = editMenu();
                QVERIFY(edit);
                QVERIFY(key(QStringLiteral("alt+e")));
                QTRY_VERIFY(edit->property("opened").toBool());
                QQuickItem* entry = nullptr;
                for (int index = 0; !entry && index < edit->property("count").toInt(); ++index) {
                    QQuickItem* at = nullptr;
                    QMetaObject::invokeMethod(
                        edit, "itemAt", Q_RETURN_ARG(QQuickItem*, at), Q_ARG(int, index));
                    if (at && at->property("text").toString() == m_window->action(Act_Copy)->text())
                        entry = at;
                }
                QVERIFY(entry);
                QVERIFY(renderTwoFrames());
                // Its left part, which lies over the side panel.
                QVERIFY(click(screenPoint(entry, QPointF(entry->width() / 4, entry->height() / 2))));
                QTRY_VERIFY(!edit->property("visible").toBool());
                QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(
                    QStringLiteral("application/tavik-dateinfo")));
            } else if (step == QLatin1String("click slot") || step == QLatin1String("click other slot")) {
                const bool today = step == QLatin1String("click slot");
                QVERIFY(scrollGridTo(grid, today ? 500 : 900));
                QQuickItem* slot = slotItemOf(today ? m_today : m_other);
                QVERIFY(slot);
                QVERIFY(click(screenPoint(slot, QPointF(slot->width() / 2, slot->height() / 2))));
                QTRY_COMPARE(
                    manager()->activatedItem().value(QStringLiteral("object")).value<QQuickItem*>(), slot);
            } else if (step == QLatin1String("click today button")) {
                QQuickItem* button = item("toTodayButton");
                QVERIFY(button && button->isEnabled());
                QVERIFY(click(screenPoint(button, QPointF(button->width() / 2, button->height() / 2))));
                QTRY_COMPARE(dates()->focusedDate(), m_today);
                QVERIFY(mainViewResting());
            } else if (step == QLatin1String("click other")) {
                QVERIFY(scrollGridTo(grid, 0));
                QQuickItem* day = column(m_other);
                QVERIFY(day);
                QVERIFY(click(screenPoint(day, QPointF(day->width() / 2, kTimeStartY + kPressMinute))));
                QTRY_COMPARE(
                    manager()->activatedItem().value(QStringLiteral("object")).value<QQuickItem*>(), day);
            } else if (step == QLatin1String("go to other")) {
                QVERIFY(sendKey(QStringLiteral("ctrl+shift+t"), Qt::Key_T));
                QObject* dialog = nullptr;
                QTRY_VERIFY((dialog = shownMoveToDateDialog()));
                auto* selector = dialog->property("selector").value<QQuickItem*>();
                QVERIFY(selector);
                // The boxes are filled over a few turns of the event loop after the dialog opens.
                QTRY_VERIFY(dateOf(selector->property("selectedDate")).isValid());
                selector->setProperty("defaultDate", QVariant::fromValue(m_other.startOfDay(Qt::UTC)));
                QVERIFY(QMetaObject::invokeMethod(selector, "selectDefaultDate"));
                QTRY_COMPARE(dateOf(selector->property("selectedDate")), m_other);
                QTRY_VERIFY(dialog->property("dateAcceptable").toBool());
                QVERIFY(sendKey(QStringLiteral("Return"), Qt::Key_Return));
                QTRY_VERIFY(!shownMoveToDateDialog());
                QTRY_COMPARE(dates()->focusedDate(), m_other);
                QVERIFY(mainViewResting());
            } else if (step == QLatin1String("tab to other")) {
                for (int tab = 0; tab < 100 && dateOfFocusedAddButton() != m_other; ++tab)
                    QVERIFY(sendKey(QStringLiteral("Tab"), Qt::Key_Tab));
                QCOMPARE(dateOfFocusedAddButton(), m_other);
                QTRY_COMPARE(dates()->focusedDate(), m_other);
            } else {
                const QString keyName = step.section(QLatin1Char('+'), -1);
                const int qtKey = QKeySequence::fromString(keyName)[0].key();
                QVERIFY2(qtKey != Qt::Key_unknown, qPrintable(step));
                const bool editorBefore = editorShown();
                QVERIFY(sendKey(step, qtKey));
                if (step == QLatin1String("ctrl+t") && dates()->focusedDate() != m_today)
                    QSKIP("The day turned during the row.");
                if (step == QLatin1String("ctrl+n")) {
                    // Late in the day no slot is proposed; else its editor opens.
                    QTRY_VERIFY(editorShown() || slotsOf(m_today).size() == 1);
                } else if (step == QLatin1String("Escape") && editorBefore) {
                    QTRY_VERIFY(!editorShown());
                } else if (step == QLatin1String("ctrl+a")) {
                    QTRY_COMPARE(slotsOf(m_today, true), slotsOf(m_today));
                } else if (step == QLatin1String("ctrl+c")) {
                    m_copied = slotsOf(m_today);
                }
            }
        }

        QStringList expected { kOtherSlot };
        if (otherAfter == QLatin1String("emptied")) {
            expected.clear();
            QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(
                QStringLiteral("application/tavik-dateinfo")));
        } else if (otherAfter == QLatin1String("copied whole")) {
            QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(
                QStringLiteral("application/tavik-dateinfo")));
        } else if (otherAfter == QLatin1String("at copied times")) {
            QVERIFY(!m_copied.isEmpty());
            expected << m_copied;
        } else if (otherAfter == QLatin1String("at the press")) {
            QVERIFY(!m_copied.isEmpty());
            expected << shifted(m_copied, kPressMinute - minuteOf(m_copied.first().left(5)));
        }
        expected.sort();
        QTRY_COMPARE(slotsOf(m_other), expected);
    }
};

QTEST_MAIN(TestKvWindowPaste)
#include "tst_kvwindowpaste.moc"
