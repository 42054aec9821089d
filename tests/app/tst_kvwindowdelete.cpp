// Delete and Cut in a real main window, with the X server's pointer and keys (xdotool): after a first click
// on a slot or on the all-day bar of a date that is not focused (which only focuses and selects that date)
// both take nothing and Edit > Delete, Cut and Copy are disabled; after a second click they take what it
// selected; a date chosen by its header, an empty place of its column or its cell of the month view is
// emptied.
#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvundo.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTest>

using namespace KvDefs;
using namespace KvRealWindow;

namespace {
const QString kFirst = QStringLiteral("first slot");
const QString kSecond = QStringLiteral("second slot");
// The name the date's whole-day slot goes by in the test's lists.
const QString kAllDay = QStringLiteral("all day");
// The two slots of the date, in minutes (one pixel each), and an empty minute of its column.
constexpr int kFirstFrom = 600;
constexpr int kSecondFrom = 720;
constexpr int kLength = 60;
constexpr int kEmptyMinute = 840;
// The grid's content position: both slots and the empty minute in view.
constexpr int kScrollY = 500;

} // namespace

class TestKvWindowDelete : public MainWindowTest {
    Q_OBJECT

private:
    QDate m_day;

    KvCalendarManager* manager() const { return m_window->calendarManager(); }
    KvDateInfoContainer* dates() const { return manager()->getDateInfoContainer(DIT_Date); }
    KvTimeModel* timeModel() const
    {
        KvDateInfo* info = dates() ? dates()->dateInfo(m_day) : nullptr;
        return info ? info->timeModel() : nullptr;
    }
    KvDateInfo* dateInfo() const { return dates() ? dates()->dateInfo(m_day) : nullptr; }
    // The date's slots by name, its whole-day slot last.
    QStringList modelSlots() const
    {
        QStringList names;
        if (const KvTimeModel* model = timeModel()) {
            for (const KvTimeInfo* info : model->timeInfoList())
                names << info->name();
        }
        if (dateInfo() && dateInfo()->defaultTimeInfoEnabled())
            names << kAllDay;
        return names;
    }
    QStringList selectedSlots() const
    {
        QStringList names;
        if (const KvTimeModel* model = timeModel()) {
            for (const KvTimeInfo* info : model->selectedTimeInfoList())
                names << info->name();
        }
        if (dateInfo() && dateInfo()->defaultTimeInfoSelected())
            names << kAllDay;
        return names;
    }
    QStringList shownSlots() const
    {
        QStringList names;
        if (QQuickItem* day = column(m_day)) {
            for (QQuickItem* child : day->childItems()) {
                if (child->property("itemType").toString() == QLatin1String("TimeItem"))
                    names << child->property("nameProp").toString();
            }
        }
        names.sort();
        QQuickItem* bar = wholeDayBar();
        if (bar && bar->isVisible())
            names << kAllDay;
        return names;
    }
    // The date's whole-day slot in its column, and the all-day area that holds it (the item it activates).
    QQuickItem* wholeDayBar() const
    {
        QQuickItem* day = column(m_day);
        return day ? itemIn(day, QStringLiteral("defaultTimeInfoRect")) : nullptr;
    }
    QQuickItem* allDayArea() const
    {
        QQuickItem* day = column(m_day);
        return day ? itemIn(day, QStringLiteral("defaultTimeInfoArea")) : nullptr;
    }
    QQuickItem* slotItem(const QString& name) const
    {
        QQuickItem* day = column(m_day);
        for (QQuickItem* child : day ? day->childItems() : QList<QQuickItem*>()) {
            if (child->property("itemType").toString() == QLatin1String("TimeItem")
                && child->property("nameProp").toString() == name)
                return child;
        }
        return nullptr;
    }
    // Another date of the week in view.
    QQuickItem* otherColumn() const
    {
        for (QQuickItem* c : visibleColumns()) {
            if (dateOf(c->property("dateProp")) != m_day)
                return c;
        }
        return nullptr;
    }
    // The cell of the date in the month view, once the view rests on the page of the date's month: a
    // change of the focused month moves the pages in a later turn of the event loop and then animates.
    QQuickItem* monthCell() const
    {
        QQuickItem* list = item("monthList");
        auto* page = list ? list->property("currentItem").value<QQuickItem*>() : nullptr;
        if (!page || list->property("moving").toBool())
            return nullptr;
        const bool vertical = list->property("orientation").toInt() == Qt::Vertical;
        const double offset = vertical ? list->property("contentY").toDouble() - page->y()
                                       : list->property("contentX").toDouble() - page->x();
        if (qAbs(offset) > 0.5)
            return nullptr;
        QList<QQuickItem*> pending { page };
        while (!pending.isEmpty()) {
            QQuickItem* at = pending.takeFirst();
            if (at->property("itemType").toString() == QLatin1String("MonthCellItem")
                && at->property("isInThisMonth").toBool() && dateOf(at->property("dateProp")) == m_day)
                return at->isVisible() ? at : nullptr;
            pending << at->childItems();
        }
        return nullptr;
    }
    bool dayFocusedAndSelected(QDate date) const
    {
        const KvDateInfo* info = dates() ? dates()->dateInfo(date) : nullptr;
        return info && dates()->focusedDate() == date && info->selected();
    }

private slots:
    void initTestCase()
    {
        openWindow(QStringLiteral("delete.orvad"));
        if (QTest::currentTestFailed())
            return;
        // The window's first focused date is the day it takes as today: the slots go there.
        QTRY_VERIFY_WITH_TIMEOUT(dates() && dates()->focusedDate().isValid(), 60000);
        m_day = dates()->focusedDate();
        m_window->move(0, 0);
        m_window->resize(1400, 960);
        QTRY_VERIFY(column(m_day));
        QVERIFY(scrollGridTo(item("flickable"), kScrollY));
    }

    void cleanupTestCase() { QVERIFY(closeMainWindow(m_window)); }

    // Every row starts with the date's two slots and its whole-day slot, none selected, nothing to undo,
    // and another date focused.
    void init()
    {
        QVERIFY(timeModel());
        manager()->undoStack()->clear();
        timeModel()->clearTimeInfoSelections(-1, false);
        const QStringList present = modelSlots();
        if (!present.contains(kFirst))
            QVERIFY(manager()->addTimeInfo(
                m_day, QTime(kFirstFrom / 60, 0), QTime((kFirstFrom + kLength) / 60, 0), kFirst));
        if (!present.contains(kSecond))
            QVERIFY(manager()->addTimeInfo(
                m_day, QTime(kSecondFrom / 60, 0), QTime((kSecondFrom + kLength) / 60, 0), kSecond));
        if (!present.contains(kAllDay))
            QVERIFY(dateInfo()->createDefaultTimeInfo(QStringLiteral("/all-day"), false));
        QCOMPARE(modelSlots(), (QStringList { kFirst, kSecond, kAllDay }));
        QTRY_COMPARE(shownSlots(), (QStringList { kFirst, kSecond, kAllDay }));
        QVERIFY(gridResting(item("flickable")));

        QQuickItem* other = otherColumn();
        QVERIFY(other);
        const QDate otherDate = dateOf(other->property("dateProp"));
        QVERIFY(click(screenPoint(other, QPointF(other->width() / 2, kTimeStartY + kEmptyMinute))));
        QTRY_VERIFY(dayFocusedAndSelected(otherDate));
        QTRY_COMPARE(manager()->activatedItem().value(QStringLiteral("object")).value<QQuickItem*>(), other);
        QVERIFY(!dates()->dateInfo(m_day)->selected());
    }

    // The key (Delete or Cut's ctrl+x), where the date is clicked, the item then activated, what is then
    // selected, whether Edit > Delete and Edit > Cut are enabled, and the slots left after the key.
    void takeAfterClicks_data()
    {
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<QStringList>("clicks"); // "first", "allday", "header", "empty" or "month", in order
        QTest::addColumn<QString>("activated");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("takeEnabled");
        QTest::addColumn<QStringList>("left");
        const QStringList all { kFirst, kSecond, kAllDay };
        const QStringList none;
        for (const QString& keyName : { QStringLiteral("Delete"), QStringLiteral("ctrl+x") }) {
            const QByteArray command = keyName == QLatin1String("Delete") ? "Delete" : "Cut";
            const auto row = [&command](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", command.constData(), name);
            };
            row("first click on a slot")
                << keyName << QStringList { "first" } << "TimeItem" << none << false << all;
            row("second click on a slot")
                << keyName << QStringList { "first", "first" } << "TimeItem" << QStringList { kFirst } << true
                << QStringList { kSecond, kAllDay };
            row("first click on the all-day bar")
                << keyName << QStringList { "allday" } << "DefaultTimeItem" << none << false << all;
            row("second click on the all-day bar")
                << keyName << QStringList { "allday", "allday" } << "DefaultTimeItem"
                << QStringList { kAllDay } << true << QStringList { kFirst, kSecond };
            row("date header") << keyName << QStringList { "header" } << "WeekCalendarItem" << none << true
                               << none;
            row("empty place") << keyName << QStringList { "empty" } << "WeekCalendarItem" << none << true
                               << none;
            row("slot, then date header")
                << keyName << QStringList { "first", "header" } << "WeekCalendarItem" << none << true << none;
            row("all-day bar, then empty place")
                << keyName << QStringList { "allday", "empty" } << "WeekCalendarItem" << none << true << none;
            // The first click focuses the date, which brings its month into the month view.
            row("slot, then month view date")
                << keyName << QStringList { "first", "month" } << "MonthCellItem" << none << true << none;
        }
    }
    void takeAfterClicks()
    {
        QFETCH(QString, keyName);
        QFETCH(QStringList, clicks);
        QFETCH(QString, activated);
        QFETCH(QStringList, selected);
        QFETCH(bool, takeEnabled);
        QFETCH(QStringList, left);
        const bool cut = keyName != QLatin1String("Delete");
        QQuickItem* day = column(m_day);
        QVERIFY(day);
        QQuickItem* clicked = nullptr;
        for (const QString& where : clicks) {
            QPoint at;
            if (where == QLatin1String("first")) {
                clicked = slotItem(kFirst);
                QVERIFY(clicked);
                at = screenPoint(clicked, QPointF(clicked->width() / 2, clicked->height() / 2));
            } else if (where == QLatin1String("allday")) {
                QQuickItem* bar = wholeDayBar();
                QVERIFY(bar);
                clicked = allDayArea();
                at = screenPoint(bar, QPointF(bar->width() / 2, bar->height() / 2));
            } else if (where == QLatin1String("header")) {
                auto* header = day->property("headerArea").value<QQuickItem*>();
                QVERIFY(header);
                clicked = day;
                at = screenPoint(header, QPointF(header->width() / 2, header->height() / 2));
            } else if (where == QLatin1String("empty")) {
                clicked = day;
                at = screenPoint(day, QPointF(day->width() / 2, kTimeStartY + kEmptyMinute));
            } else {
                QTRY_VERIFY((clicked = monthCell()));
                at = screenPoint(clicked, QPointF(clicked->width() / 2, clicked->height() / 2));
            }
            QVERIFY(click(at));
            QTRY_COMPARE(
                manager()->activatedItem().value(QStringLiteral("object")).value<QQuickItem*>(), clicked);
            QTRY_VERIFY(dayFocusedAndSelected(m_day));
        }
        QCOMPARE(manager()->activatedItem().value(QStringLiteral("type")).toString(), activated);
        QTRY_COMPARE(selectedSlots(), selected);
        QTRY_COMPARE(slotItem(kFirst)->property("isSelected").toBool(), selected.contains(kFirst));
        QAction* remove = m_window->action(Act_Remove);
        QAction* cutAction = m_window->action(Act_Cut);
        // Compared after the slots, which show what the key did.
        const bool removeEnabledBefore = remove->isEnabled();
        const bool cutEnabledBefore = cutAction->isEnabled();
        const bool copyEnabledBefore = m_window->action(Act_Copy)->isEnabled();
        picture(QStringLiteral("delete-before_%1")
                    .arg(QString::fromLatin1(QTest::currentDataTag())
                             .replace(QLatin1String(", "), QLatin1String("_"))
                             .replace(QLatin1Char(' '), QLatin1Char('-'))));

        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        KeyReleases releases(m_window->windowHandle(), cut ? Qt::Key_X : Qt::Key_Delete);
        qApp->installEventFilter(&releases);
        QVERIFY(key(keyName));
        QTRY_COMPARE(releases.count, 1);
        qApp->removeEventFilter(&releases);
        QCOMPARE(modelSlots(), left);
        QTRY_COMPARE(shownSlots(), left);
        QCOMPARE(removeEnabledBefore, takeEnabled);
        QCOMPARE(cutEnabledBefore, takeEnabled);
        QCOMPARE(copyEnabledBefore, takeEnabled);
        QVERIFY(!remove->isEnabled());
        QVERIFY(!cutAction->isEnabled());
        // Cut put on the clipboard what it took: the slots, or the whole date.
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        if (!cut || left.size() == 3) {
            QCOMPARE(mime->text(), QStringLiteral("kept"));
        } else {
            QVERIFY(mime->hasFormat(left.isEmpty() ? QStringLiteral("application/tavik-dateinfo")
                                                   : QStringLiteral("application/tavik-timeinfo")));
        }

        // What went, went as one step, which Undo brings back.
        if (left.size() < 3) {
            QTRY_VERIFY(m_window->action(Act_Undo)->isEnabled());
            QVERIFY(key(QStringLiteral("ctrl+z")));
            QTRY_COMPARE(modelSlots(), (QStringList { kFirst, kSecond, kAllDay }));
            QTRY_COMPARE(shownSlots(), (QStringList { kFirst, kSecond, kAllDay }));
        } else {
            QVERIFY(!manager()->undoStack()->canUndo());
        }
    }
};

QTEST_MAIN(TestKvWindowDelete)
#include "tst_kvwindowdelete.moc"
