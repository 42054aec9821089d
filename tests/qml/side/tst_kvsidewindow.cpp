// The side view where the root document hosts it, in the real main window under Xvfb: real mouse
// events through the window's Quick widget (so the controller's own event filter sees which view was
// pressed), the tool bar's count, the shared selection, delete and the whole-day add flow with the
// window's Undo command.
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvwindowlist.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest>

using namespace KvDefs;

namespace {
// The spy only sees signals sent after it exists, so call this right after constructing the
// window, before events run; otherwise the wait ends in false after 15 seconds. The cases can
// click only once the window is laid out and exposed.
bool startWindow(KvMainWindow* window)
{
    QSignalSpy initialized(window, &KvMainWindow::initialized);
    if (!initialized.wait(15000))
        return false;
    window->resize(1000, 640);
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

// The local slot only carries the values in: hour 8 becomes 480 to 510 minutes. The pointer
// returned is the model's own entry, looked up by name, so names must be unique within a date;
// with a duplicate the first match comes back.
KvTimeInfo* addSlot(KvDateInfo* info, int fromHour, const QString& name)
{
    KvTimeInfo slot(info->date(), fromHour * 60.0, fromHour * 60.0 + 30, TIT_Url, DIT_Date);
    slot.setName(name);
    if (!info->timeModel()->insertInStartOrder(slot))
        return nullptr;
    for (KvTimeInfo* added : info->timeModel()->timeInfoList())
        if (added->name() == name)
            return added;
    return nullptr;
}
} // namespace

// The cases share one window, one schedule file and one undo stack, so each works on its own date,
// three to six days ahead, and Undo is triggered right after the change it has to revert.
class TestKvSideWindow : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    KvMainWindow* m_window = nullptr;
    QQuickItem* m_panel = nullptr;
    QQuickItem* m_bar = nullptr;

    KvCalendarManager* manager() const { return m_window->calendarManager(); }

    QQuickItem* item(const char* name, QQuickItem* owner) const
    {
        return owner ? qvariant_cast<QQuickItem*>(owner->property(name)) : nullptr;
    }

    // A real click at the centre of an item (or at a point of it), in the Quick widget's coordinates.
    void click(QQuickItem* target, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPointF at = QPointF(-1, -1))
    {
        // A failed check here leaves only this helper; the calling case runs on with the failure
        // recorded.
        QVERIFY(target);
        // A negative x, as in the default point, selects the centre: an item of 200 by 40 is
        // pressed at (100, 20).
        const QPointF local = at.x() < 0 ? QPointF(target->width() / 2, target->height() / 2) : at;
        const QPoint pos = target->mapToScene(local).toPoint();
        QTest::mouseClick(m_window->quickWidget(), Qt::LeftButton, modifiers, pos);
        // Outlasting the double-click interval keeps two clicks on the same item separate, which
        // the repeated Ctrl click on row 0 depends on; with an interval of 400 ms this waits 450
        // ms.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    }

    // Returns the record of the date it focuses, or null when the editor will not close. The panel
    // follows the focus on its own, so callers wait until its dateInfo is the returned object
    // before they go on.
    KvDateInfo* showFreshDate(int days)
    {
        // The slot editor an earlier case opened would lie over the panel.
        if (manager()->isTimeItemEditorShown()) {
            manager()->hideTimeItemEditor();
            if (!QTest::qWaitFor([this] { return !manager()->isTimeItemEditorShown(); }, 5000)) {
                QTest::qFail("the slot editor stays open", __FILE__, __LINE__);
                return nullptr;
            }
        }
        KvDateInfoContainer* dates = manager()->getDateInfoContainer(DIT_Date);
        const QDate date = QDate::currentDate().addDays(days);
        dates->selectDate(date);
        dates->focusDate(date);
        return dates->dateInfo(date);
    }

    QQuickItem* row(int index)
    {
        QQuickItem* list = item("listView", m_panel);
        if (!list)
            return nullptr;
        // Slots added a moment ago may have no delegates yet, so the layout is forced first.
        // itemAtIndex gives null for a row still without one, which is why cases poll this with
        // QTRY_VERIFY before clicking.
        QMetaObject::invokeMethod(list, "forceLayout");
        QQuickItem* result = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, result), Q_ARG(int, index));
        return result;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KvConfig::instance()->load();
        // Set after load(), so that a stored setting cannot turn the holiday import back on.
        KvConfig::instance()->setAutoImportHolidays(false, false);
        m_window = new KvMainWindow(m_dir.filePath(QStringLiteral("side.orvad")));
        QVERIFY(startWindow(m_window));
        // Ids of the root document are looked up through the context of its root object; the
        // property checks below then reject an item that merely carries the right id.
        QQmlContext* context = QQmlEngine::contextForObject(m_window->quickWidget()->rootObject());
        QVERIFY(context);
        m_panel = qobject_cast<QQuickItem*>(context->objectForName(QStringLiteral("currentSchedule")));
        m_bar = qobject_cast<QQuickItem*>(context->objectForName(QStringLiteral("sideToolBar")));
        QVERIFY2(m_panel && m_panel->metaObject()->indexOfProperty("dateInfo") >= 0,
            "the root document hosts no side panel");
        QVERIFY2(m_bar && m_bar->metaObject()->indexOfProperty("countLabel") >= 0,
            "the root document hosts no side tool bar");
        // The load focuses today.
        QTRY_VERIFY(m_panel->property("dateInfo").value<QObject*>() != nullptr);
        // The waiting screen takes every press until it has faded out after the load.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->quickWidget()->rootObject()->property("dialogVisibled").toBool(), 15000);
    }

    void cleanupTestCase()
    {
        // Qt Test runs this even when initTestCase failed, possibly before the window was created.
        if (!m_window)
            return;
        manager()->setClosing(true);
        m_window->close();
        QTRY_COMPARE(KvWindowList::instance()->count(), qsizetype(0));
    }

    void toolBarCountsTheShownSlotsAndTheWholeDaySlot()
    {
        KvDateInfo* info = showFreshDate(3);
        QVERIFY(info);
        QTRY_COMPARE(m_panel->property("dateInfo").value<QObject*>(), info);
        QCOMPARE(item("countLabel", m_bar)->property("text").toString(), QStringLiteral("0"));
        for (int hour = 8; hour < 11; ++hour)
            QVERIFY(addSlot(info, hour, QStringLiteral("slot %1").arg(hour)));
        // Hours 8, 9 and 10 give three slots. The plain comparison, without a retry, requires the
        // label to follow the model at once; the whole-day slot then has to count as the fourth.
        QCOMPARE(item("countLabel", m_bar)->property("text").toString(), QStringLiteral("3"));
        info->createDefaultTimeInfo(QString(), false);
        QCOMPARE(item("countLabel", m_bar)->property("text").toString(), QStringLiteral("4"));
    }

    void pressesOnRowsSelectAsTheWeekViewSees()
    {
        KvDateInfo* info = showFreshDate(4);
        QVERIFY(info);
        QTRY_COMPARE(m_panel->property("dateInfo").value<QObject*>(), info);
        QList<KvTimeInfo*> added;
        for (int hour = 8; hour < 12; ++hour)
            added << addSlot(info, hour, QStringLiteral("row %1").arg(hour));
        // Starting with slot 0 selected shows that a plain click replaces the selection. It goes
        // {0}, {2}, {0, 2}, {2}; the lists compare in order, so {0, 2} follows the start times and
        // not the order of the clicks.
        added[0]->setSelected(true);
        QTRY_VERIFY(row(3));
        click(row(2));
        QCOMPARE(info->timeModel()->selectedTimeInfoList(), QList<KvTimeInfo*> { added[2] });
        click(row(0), Qt::ControlModifier);
        QCOMPARE(info->timeModel()->selectedTimeInfoList(), (QList<KvTimeInfo*> { added[0], added[2] }));
        click(row(0), Qt::ControlModifier);
        QCOMPARE(info->timeModel()->selectedTimeInfoList(), QList<KvTimeInfo*> { added[2] });
        // A press in the panel makes the side view the view the edit commands act on.
        QCOMPARE(manager()->lastPressedViewId(), QStringLiteral("sideView"));
    }

    void deleteButtonRemovesTheSelectionOfTheShownDateWithUndo()
    {
        KvDateInfo* info = showFreshDate(5);
        QVERIFY(info);
        QTRY_COMPARE(m_panel->property("dateInfo").value<QObject*>(), info);
        addSlot(info, 9, QStringLiteral("keep"));
        addSlot(info, 10, QStringLiteral("drop"));
        QTRY_VERIFY(row(1));
        // Row 1 is the 10:00 slot, as rows follow the start times.
        click(row(1));
        QQuickItem* remove = item("removeButton", m_bar);
        QTRY_VERIFY(remove->isEnabled());
        click(remove);
        QCOMPARE(info->timeInfoCount(), 1);
        QCOMPARE(info->timeModel()->timeInfoList().first()->name(), QStringLiteral("keep"));
        m_window->action(Act_Undo)->trigger();
        QTRY_COMPARE(info->timeInfoCount(), 2);
    }

    void addingTheWholeDaySlotIsOneUndoStep()
    {
        KvDateInfo* info = showFreshDate(6);
        QVERIFY(info);
        QTRY_COMPARE(m_panel->property("dateInfo").value<QObject*>(), info);
        QSignalSpy editor(manager(), &KvCalendarManager::showTimeItemEditorRequested);
        QQuickItem* add = item("defaultTimeInfoNewButton", m_panel);
        QVERIFY(add && add->isVisible());
        click(add);
        QVERIFY(info->defaultTimeInfoEnabled());
        QVERIFY(info->defaultTimeInfoSelected());
        QCOMPARE(editor.count(), 1);
        QCOMPARE(editor.first().at(2).toBool(), true);
        QTRY_VERIFY(!add->isVisible());
        // Close whatever the root document opened for the new slot before undoing.
        QTest::keyClick(m_window->quickWidget(), Qt::Key_Escape);
        // One trigger has to take the slot away again; had the add flow pushed several commands,
        // it could still be there.
        m_window->action(Act_Undo)->trigger();
        QTRY_VERIFY(!info->defaultTimeInfoEnabled());
        QVERIFY(add->isVisible());
    }
};

QTEST_MAIN(TestKvSideWindow)
#include "tst_kvsidewindow.moc"
