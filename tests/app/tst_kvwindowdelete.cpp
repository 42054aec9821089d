// Delete in a real main window, with the X server's pointer and keys (xdotool): after a first click on a
// slot of a date that is not focused (which only focuses and selects that date) Delete removes nothing and
// Edit > Delete is disabled; after a second click it removes that one slot; a date chosen by its header, an
// empty place of its column or its cell of the month view is emptied.
#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTest>

using namespace KvDefs;
using namespace KvRealWindow;

namespace {
const QString kFirst = QStringLiteral("first slot");
const QString kSecond = QStringLiteral("second slot");
// The two slots of the date, in minutes (one pixel each), and an empty minute of its column.
constexpr int kFirstFrom = 600;
constexpr int kSecondFrom = 720;
constexpr int kLength = 60;
constexpr int kEmptyMinute = 840;
// The grid's content position: both slots and the empty minute in view.
constexpr int kScrollY = 500;

// Counts the releases of the Delete key that reach a window: the press before each one has been handled
// (its shortcut run, or the key passed on) when it arrives.
class DeleteReleases : public QObject {
public:
    explicit DeleteReleases(QObject* window)
        : m_window(window)
    {
    }
    int count = 0;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && object == m_window) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Delete && !key->isAutoRepeat())
                ++count;
        }
        return false;
    }

private:
    QObject* m_window;
};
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
    QStringList modelSlots() const
    {
        QStringList names;
        if (const KvTimeModel* model = timeModel()) {
            for (const KvTimeInfo* info : model->timeInfoList())
                names << info->name();
        }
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
        return names;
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

    // Every row starts with the date's two slots, none selected, and another date focused.
    void init()
    {
        QVERIFY(timeModel());
        timeModel()->clearTimeInfoSelections(-1, false);
        const QStringList present = modelSlots();
        if (!present.contains(kFirst))
            QVERIFY(manager()->addTimeInfo(
                m_day, QTime(kFirstFrom / 60, 0), QTime((kFirstFrom + kLength) / 60, 0), kFirst));
        if (!present.contains(kSecond))
            QVERIFY(manager()->addTimeInfo(
                m_day, QTime(kSecondFrom / 60, 0), QTime((kSecondFrom + kLength) / 60, 0), kSecond));
        QCOMPARE(modelSlots(), (QStringList { kFirst, kSecond }));
        QTRY_COMPARE(shownSlots(), (QStringList { kFirst, kSecond }));
        QVERIFY(gridResting(item("flickable")));

        QQuickItem* other = otherColumn();
        QVERIFY(other);
        const QDate otherDate = dateOf(other->property("dateProp"));
        QVERIFY(click(screenPoint(other, QPointF(other->width() / 2, kTimeStartY + kEmptyMinute))));
        QTRY_VERIFY(dayFocusedAndSelected(otherDate));
        QTRY_COMPARE(manager()->activatedItem().value(QStringLiteral("object")).value<QQuickItem*>(), other);
        QVERIFY(!dates()->dateInfo(m_day)->selected());
    }

    // Where the date is clicked, the item then activated, whether Edit > Delete is enabled, and the slots
    // left after Delete.
    void deleteAfterClicks_data()
    {
        QTest::addColumn<QStringList>("clicks"); // "first", "header", "empty" or "month", in order
        QTest::addColumn<QString>("activated");
        QTest::addColumn<bool>("slotSelected");
        QTest::addColumn<bool>("removeEnabled");
        QTest::addColumn<QStringList>("left");
        const QStringList both { kFirst, kSecond };
        QTest::newRow("first click on a slot")
            << QStringList { "first" } << "TimeItem" << false << false << both;
        QTest::newRow("second click on a slot")
            << QStringList { "first", "first" } << "TimeItem" << true << true << QStringList { kSecond };
        QTest::newRow("date header") << QStringList { "header" } << "WeekCalendarItem" << false << true
                                     << QStringList();
        QTest::newRow("empty place") << QStringList { "empty" } << "WeekCalendarItem" << false << true
                                     << QStringList();
        QTest::newRow("slot, then date header")
            << QStringList { "first", "header" } << "WeekCalendarItem" << false << true << QStringList();
        // The first click focuses the date, which brings its month into the month view.
        QTest::newRow("slot, then month view date")
            << QStringList { "first", "month" } << "MonthCellItem" << false << true << QStringList();
    }
    void deleteAfterClicks()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, activated);
        QFETCH(bool, slotSelected);
        QFETCH(bool, removeEnabled);
        QFETCH(QStringList, left);
        QQuickItem* day = column(m_day);
        QVERIFY(day);
        QQuickItem* clicked = nullptr;
        for (const QString& where : clicks) {
            QPoint at;
            if (where == QLatin1String("first")) {
                clicked = slotItem(kFirst);
                QVERIFY(clicked);
                at = screenPoint(clicked, QPointF(clicked->width() / 2, clicked->height() / 2));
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
        QTRY_COMPARE(slotItem(kFirst)->property("isSelected").toBool(), slotSelected);
        QAction* remove = m_window->action(Act_Remove);
        // Compared after the slots, which show what Delete did.
        const bool removeEnabledBefore = remove->isEnabled();
        picture(QStringLiteral("delete-before_%1")
                    .arg(QString::fromLatin1(QTest::currentDataTag())
                             .replace(QLatin1Char(' '), QLatin1Char('-'))));

        DeleteReleases releases(m_window->windowHandle());
        qApp->installEventFilter(&releases);
        QVERIFY(key(QStringLiteral("Delete")));
        QTRY_COMPARE(releases.count, 1);
        qApp->removeEventFilter(&releases);
        QCOMPARE(modelSlots(), left);
        QTRY_COMPARE(shownSlots(), left);
        QCOMPARE(removeEnabledBefore, removeEnabled);
        QVERIFY(!remove->isEnabled());

        // What went, went as one step, which Undo brings back.
        if (left.size() < 2) {
            QTRY_VERIFY(m_window->action(Act_Undo)->isEnabled());
            QVERIFY(key(QStringLiteral("ctrl+z")));
            QTRY_COMPARE(modelSlots(), (QStringList { kFirst, kSecond }));
            QTRY_COMPARE(shownSlots(), (QStringList { kFirst, kSecond }));
        }
    }
};

QTEST_MAIN(TestKvWindowDelete)
#include "tst_kvwindowdelete.moc"
