// The time-slot editor and its boxes in the main window, driven as a user drives them: the pointer and the
// keyboard of the X server (xdotool), the real document and calendar manager, a schedule file of the
// test's own. The trigger box closed by its close button; a folder chosen from the history, then Escape;
// the editor dragged partly out of the window; a left click with Meta on a day column.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvexecutableinfo.h"
#include "kvmainwindow.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvtriggereditormanager.h"
#include "kvurlhistorymodel.h"
#include "kvwindowlist.h"
#include "kvrealwindowtesting.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace KvDefs;
using namespace KvRealWindow;

namespace {
const QString kUrlSlot = QStringLiteral("folder slot");
const QString kTriggerSlot = QStringLiteral("trigger slot");
const QString kProgram = QStringLiteral("stop the players");
const QString kFirstFolder = QStringLiteral("/shows/first");
const QString kOtherFolder = QStringLiteral("/shows/other");
// Minutes of the two slots, and the minute of an empty part of the day; one pixel each.
constexpr int kUrlFrom = 600;
constexpr int kUrlTo = 660;
constexpr int kTriggerAt = 720;
constexpr int kEmptyAt = 900;
// Where minute 0 lies below the top of a day column.
constexpr int kTimeStartY = 64;
// The grid is scrolled to this content position, so that both slots are in view.
constexpr int kScrollY = 500;
// Where the window stands on the screen: the pointer can go left of it, as far as a drag needs.
constexpr int kWindowX = 320;

} // namespace

class TestKvWindowEditor : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;
    QDate m_day;
    KvMainWindow* m_window = nullptr;
    ClickSpacing m_clicks;

    QQuickWidget* widget() const { return m_window->quickWidget(); }
    QQuickItem* item(const char* name) const
    {
        return itemIn(widget()->quickWindow()->contentItem(), QLatin1String(name));
    }
    QObject* editor() const { return slotEditor(widget()); }
    bool editorShown() const { return slotEditorShown(widget()); }
    // A named child of the editor's content (the editor is a popup; its items hang below its popup item).
    QQuickItem* editorItem(const char* name) const
    {
        QObject* e = editor();
        auto* content = e ? e->property("contentItem").value<QQuickItem*>() : nullptr;
        return content ? itemIn(content, QLatin1String(name)) : nullptr;
    }
    QObject* triggerEditor() const
    {
        QObject* e = editor();
        return e ? e->property("triggerEditor").value<QObject*>() : nullptr;
    }
    QObject* triggerBox() const
    {
        QObject* list = triggerEditor();
        return list ? list->property("infoEditor").value<QObject*>() : nullptr;
    }

    QQuickItem* column(QDate date) const
    {
        auto* list = item("listview");
        auto* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
        if (!content)
            return nullptr;
        const QRectF view(0, 0, list->width(), list->height());
        for (QQuickItem* child : content->childItems()) {
            if (child->property("itemType").toString() != QLatin1String("WeekCalendarItem")
                || !child->isVisible() || dateOf(child->property("dateProp")) != date)
                continue;
            const QRectF box = child->mapRectToItem(list, QRectF(0, 0, child->width(), child->height()));
            if (box.left() >= view.left() - 0.5 && box.right() <= view.right() + 0.5)
                return child;
        }
        return nullptr;
    }
    QQuickItem* slotItem(const QString& name) const
    {
        QQuickItem* day = column(m_day);
        if (!day)
            return nullptr;
        for (QQuickItem* child : day->childItems()) {
            if (child->property("itemType").toString() == QLatin1String("TimeItem")
                && child->property("nameProp").toString() == name)
                return child;
        }
        return nullptr;
    }
    KvTimeInfo* slotInfo(const QString& name) const
    {
        KvDateInfoContainer* dates = m_window->calendarManager()->getDateInfoContainer(DIT_Date);
        KvDateInfo* info = dates ? dates->dateInfo(m_day) : nullptr;
        if (!info)
            return nullptr;
        for (KvTimeInfo* slot : info->timeModel()->timeInfoList()) {
            if (slot->name() == name)
                return slot;
        }
        return nullptr;
    }
    bool dayFocused() const
    {
        KvDateInfoContainer* dates = m_window->calendarManager()->getDateInfoContainer(DIT_Date);
        return dates && dates->focusedDate() == m_day;
    }

    // A point of an item on the screen, in whole pixels.
    QPoint screenPoint(QQuickItem* at, QPointF local) const { return screenPointOf(widget(), at, local); }
    // Waits until an item stays at one place of the scene over several turns of the event loop: a popup
    // that has just opened may still be placed and laid out.
    bool settled(QQuickItem* at) const
    {
        QRectF last;
        int same = 0;
        return QTest::qWaitFor([&] {
            const QRectF now = at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
            same = now == last && at->isVisible() ? same + 1 : 0;
            last = now;
            return same >= 4;
        });
    }
    QPoint centreOf(QQuickItem* at) const
    {
        return screenPoint(at, QPointF(at->width() / 2, at->height() / 2));
    }
    bool click(QPoint global, int count = 1)
    {
        m_clicks.wait();
        QStringList args { QStringLiteral("click") };
        if (count > 1)
            args << QStringLiteral("--repeat") << QString::number(count) << QStringLiteral("--delay")
                 << QStringLiteral("60");
        args << QStringLiteral("1");
        const bool done = pointerTo(global) && xdo(args);
        m_clicks.noteClick();
        return done;
    }
    bool key(const QString& name) { return xdo({ QStringLiteral("key"), name }); }
    // A picture of the window for looking at, when KV_TEST_OUTPUT names a folder.
    void picture(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("KV_TEST_OUTPUT");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            widget()->grabFramebuffer().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    // Opens the editor on a slot by double-clicking it, as a user does; the slot's date is focused first
    // (a first press on a slot of an unfocused date only focuses the date).
    void openEditorOn(const QString& name)
    {
        QVERIFY(!editorShown());
        QQuickItem* day = column(m_day);
        QVERIFY(day);
        if (!dayFocused()) {
            QVERIFY(click(screenPoint(day, QPointF(day->width() / 2, kTimeStartY + kEmptyAt))));
            QTRY_VERIFY(dayFocused());
        }
        QQuickItem* slot = slotItem(name);
        QVERIFY(slot);
        QVERIFY(click(centreOf(slot), 2));
        QTRY_VERIFY(editorShown());
        QTRY_VERIFY(editor()->property("opened").toBool());
        QCOMPARE(editor()->property("timeInfo").value<QObject*>(), slotInfo(name));
    }
    // Closes the editor after a case, wherever the case left the focus.
    void closeEditor()
    {
        if (!editorShown())
            return;
        QMetaObject::invokeMethod(editor(), "close");
        QTRY_VERIFY(!editorShown());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(
            !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool is not installed");
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs under an X server (Xvfb)");
        KvConfig::instance()->load();
        KvConfig::instance()->setAutoImportHolidays(false, false);

        // The schedule file: a folder slot and a trigger slot with one program, today.
        m_day = QDate::currentDate();
        m_path = m_dir.filePath(QStringLiteral("editor.scd"));
        {
            auto manager = std::make_unique<KvCalendarManager>(nullptr, m_path);
            manager->createDateInfoContainers();
            QString error;
            manager->getCalendarModel()->verifyScheduleFile(&error);
            QVERIFY2(manager->getCalendarModel()->resetDateRange(true),
                qPrintable(manager->getCalendarModel()->errorString()));
            KvDateInfo* day = manager->getDateInfoContainer(DIT_Date)->dateInfo(m_day);
            QVERIFY(day);
            KvTimeInfo folder(QDate(), kUrlFrom, kUrlTo, TIT_Url, DIT_Date);
            folder.setName(kUrlSlot);
            folder.setUrl(kFirstFolder);
            QVERIFY(day->timeModel()->insertInStartOrder(folder));
            KvTimeInfo trigger(QDate(), kTriggerAt, kTriggerAt, TIT_Trigger, DIT_Date);
            trigger.setName(kTriggerSlot);
            KvExecutableInfo program;
            program.applyWithPredefinedInfo(TRG_Shutdown);
            program.setName(kProgram);
            trigger.setExecutableInfo({ program });
            QVERIFY(day->timeModel()->insertInStartOrder(trigger));
            QVERIFY2(manager->getCalendarModel()->saveAll(),
                qPrintable(manager->getCalendarModel()->errorString()));
        }

        m_window = new KvMainWindow(m_path);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy initialized(m_window, &KvMainWindow::initialized);
        QVERIFY(initialized.wait(120000));
        m_window->move(kWindowX, 0);
        m_window->resize(1200, 960);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTRY_COMPARE(m_window->pos(), QPoint(kWindowX, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!item("waitingScreen")->isVisible(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(slotItem(kUrlSlot) && slotItem(kTriggerSlot), 60000);
        m_window->calendarManager()->setUrlHistoryList({ { kFirstFolder }, { kOtherFolder } });
        QCOMPARE(m_window->calendarManager()->urlHistoryModel()->rowCount(), 2);

        auto* grid = item("flickable");
        QVERIFY(grid);
        // The window scrolls to the current time when it starts, with an animation that runs once it shows.
        QVERIFY(KvRealWindow::scrollGridTo(grid, kScrollY));
    }

    void cleanupTestCase() { QVERIFY(closeMainWindow(m_window)); }

    void cleanup()
    {
        if (QTest::currentTestFailed() && m_window) {
            xdo({ QStringLiteral("keyup"), QStringLiteral("super") });
            closeEditor();
        }
    }

    // The trigger box's close button closes it as Escape does: the box goes, its copy returns to the
    // list, and the list takes input again. The box for a new program ("+") and the one of a listed
    // program (a double click on its row).
    void triggerBoxCloseButton_data()
    {
        QTest::addColumn<bool>("newProgram");
        QTest::newRow("New Trigger") << true;
        QTest::newRow("Trigger Property") << false;
    }
    void triggerBoxCloseButton()
    {
        QFETCH(bool, newProgram);
        openEditorOn(kTriggerSlot);
        QObject* list = triggerEditor();
        QVERIFY(list);
        auto* listView = list->property("listView").value<QQuickItem*>();
        QVERIFY(listView);
        KvTriggerEditorManager* triggers = m_window->calendarManager()->triggerEditorManager();
        QAbstractItemModel* programs = triggers->model();
        QTRY_COMPARE(programs->rowCount(), 1);
        // The list lies below the times and fields: the editor's content is scrolled to show it whole.
        auto* flickable = editor()->property("flickable").value<QQuickItem*>();
        QVERIFY(flickable);
        auto* content = flickable->property("contentItem").value<QQuickItem*>();
        QVERIFY(content);
        const QRectF listBox
            = listView->mapRectToItem(content, QRectF(0, 0, listView->width(), listView->height()));
        const double contentY = std::max(0.0, listBox.bottom() + 8 - flickable->height());
        flickable->setProperty("contentY", contentY);
        QTRY_COMPARE(flickable->property("contentY").toDouble(), contentY);
        const QRectF shown
            = listView->mapRectToItem(flickable, QRectF(0, 0, listView->width(), listView->height()));
        QVERIFY(shown.top() >= 24 && shown.bottom() <= flickable->height());
        const int nameRole = programs->roleNames().key("name", -1);
        QVERIFY(nameRole >= 0);
        QCOMPARE(programs->index(0, 0).data(nameRole).toString(), kProgram);

        if (newProgram) {
            QQuickItem* add = nullptr;
            auto* flow = list->property("buttonFlow").value<QQuickItem*>();
            QVERIFY(flow);
            for (QQuickItem* button : flow->childItems()) {
                if (button->property("actionType").toInt() == Act_Add)
                    add = button;
            }
            QVERIFY(add);
            QTRY_VERIFY(add->isEnabled());
            QVERIFY(settled(add));
            QVERIFY(click(centreOf(add)));
        } else {
            auto* rows = listView->property("listView").value<QQuickItem*>();
            QVERIFY(rows);
            QQuickItem* first = nullptr;
            QTRY_VERIFY(QMetaObject::invokeMethod(
                            rows, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, first), Q_ARG(int, 0))
                && first);
            QVERIFY(settled(first));
            QVERIFY(click(centreOf(first), 2));
        }
        QTRY_VERIFY(triggerBox());
        QPointer<QObject> box = triggerBox();
        QTRY_VERIFY(box->property("opened").toBool());
        QCOMPARE(box->property("title").toString(),
            newProgram ? QStringLiteral("New Trigger") : QStringLiteral("Trigger Property"));
        QVERIFY(!listView->isEnabled());
        QCOMPARE(box->property("index").toInt(), newProgram ? -1 : 0);

        // A change typed into the box, which the list receives when the box closes.
        auto* nameField = box->property("nameTextField").value<QQuickItem*>();
        QVERIFY(nameField);
        QString typed;
        if (!newProgram) {
            QVERIFY(click(centreOf(nameField)));
            QTRY_VERIFY(nameField->hasActiveFocus());
            QVERIFY(key(QStringLiteral("End")));
            QVERIFY(xdo({ QStringLiteral("type"), QStringLiteral("!") }));
            typed = kProgram + QLatin1Char('!');
            QTRY_COMPARE(nameField->property("text").toString(), typed);
        }
        picture(newProgram ? QStringLiteral("trigger-box-new") : QStringLiteral("trigger-box-property"));

        auto* closeButton = box->property("closeButton").value<QQuickItem*>();
        QVERIFY(closeButton);
        QVERIFY(settled(closeButton));
        QVERIFY(click(centreOf(closeButton)));
        QTRY_VERIFY(!box || !box->property("visible").toBool());
        QTRY_VERIFY(!triggerBox());
        QTRY_VERIFY(listView->isEnabled());
        QVERIFY(editorShown());
        QTRY_COMPARE(programs->rowCount(), 1);
        QCOMPARE(programs->index(0, 0).data(nameRole).toString(), newProgram ? kProgram : typed);

        closeEditor();
    }

    // A folder chosen from the history list becomes the slot's folder and hands the keyboard back to the
    // editor: Escape then closes the editor.
    void historyChoiceThenEscape()
    {
        openEditorOn(kUrlSlot);
        KvTimeInfo* slot = slotInfo(kUrlSlot);
        QVERIFY(slot);
        QCOMPARE(slot->url(), kFirstFolder);
        QQuickItem* historyButton = editorItem("historyButton");
        QVERIFY(historyButton);
        QVERIFY(click(centreOf(historyButton)));
        QObject* history = editor()->property("urlHistoryList").value<QObject*>();
        QVERIFY(history);
        QTRY_VERIFY(history->property("opened").toBool());
        auto* rows = history->property("listView").value<QQuickItem*>();
        QVERIFY(rows);
        QTRY_COMPARE(rows->property("count").toInt(), 2);
        picture(QStringLiteral("editor-history"));
        // The second row: the other folder.
        QVERIFY(click(screenPoint(rows, QPointF(rows->width() / 2, 28 + 14))));
        QTRY_VERIFY(!history->property("visible").toBool());
        QTRY_COMPARE(slot->url(), kOtherFolder);
        QVERIFY(editorShown());

        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!editorShown());
        QCOMPARE(slot->url(), kOtherFolder);
    }

    // Dragging the editor by its title line: it may leave the window on the left as long as 48 pixels of it
    // stay inside; a drag beyond that leaves it where it was.
    void editorDragLeft_data()
    {
        QTest::addColumn<int>("inside"); // pixels of the editor meant to stay inside the window
        QTest::addColumn<bool>("applied");
        QTest::newRow("100 px stay") << 100 << true;
        QTest::newRow("48 px stay") << 48 << true;
        QTest::newRow("40 px stay") << 40 << false;
    }
    void editorDragLeft()
    {
        QFETCH(int, inside);
        QFETCH(bool, applied);
        openEditorOn(kUrlSlot);
        QObject* e = editor();
        auto* panel = e->property("mainContentRect").value<QQuickItem*>();
        QVERIFY(panel);
        const double width = e->property("width").toDouble();
        const double startX = e->property("x").toDouble();
        const double startY = e->property("y").toDouble();
        QVERIFY(startX >= 0);
        // The title line, left of the close button.
        const QPoint grab = screenPoint(panel, QPointF(panel->width() - 50, 14));
        const double targetX = inside - width;
        const QPoint to = grab + QPoint(qRound(targetX - startX), 0);
        QVERIFY2(to.x() >= 0, "the pointer stays on the screen");

        m_clicks.wait();
        QVERIFY(pointerTo(grab));
        QVERIFY(xdo({ QStringLiteral("mousedown"), QStringLiteral("1") }));
        // A small step first, so the drag has started when the long move comes.
        QVERIFY(pointerTo(grab - QPoint(4, 0)));
        QTRY_COMPARE(e->property("x").toDouble(), startX - 4);
        QVERIFY(pointerTo(to));
        QVERIFY(xdo({ QStringLiteral("mouseup"), QStringLiteral("1") }));
        m_clicks.noteClick();
        QQuickItem* moveArea = editorItem("moveArea");
        QVERIFY(moveArea);
        QTRY_VERIFY(!moveArea->property("pressed").toBool());
        // The editor stays where the last applied move put it.
        QTRY_COMPARE(e->property("x").toDouble(), applied ? targetX : startX - 4);
        QCOMPARE(e->property("y").toDouble(), startY);
        picture(QStringLiteral("editor-left-%1").arg(inside));
        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!editorShown());
    }

    // A left click with Meta alone on a day column asks for the schedule context menu as a right press
    // does, and the menu opens there; the request does not stay pending.
    void metaClickOpensContextMenu()
    {
        QVERIFY(!editorShown());
        QQuickItem* day = column(m_day);
        QVERIFY(day);
        QObject* menu = nullptr;
        for (QObject* child :
            widget()->rootObject()->findChildren<QObject*>(QStringLiteral("scdContextMenu")))
            menu = child;
        QVERIFY(menu);
        QVERIFY(!menu->property("visible").toBool());
        KvCalendarManager* manager = m_window->calendarManager();
        QVERIFY(!manager->contextMenuRequestPending());
        const QPoint at = screenPoint(day, QPointF(day->width() / 2, kTimeStartY + kEmptyAt - 60));

        m_clicks.wait();
        QVERIFY(pointerTo(at));
        QVERIFY(xdo({ QStringLiteral("keydown"), QStringLiteral("super") }));
        QTRY_VERIFY(QGuiApplication::queryKeyboardModifiers() == Qt::MetaModifier);
        QVERIFY(xdo({ QStringLiteral("click"), QStringLiteral("1") }));
        m_clicks.noteClick();
        QVERIFY(xdo({ QStringLiteral("keyup"), QStringLiteral("super") }));
        QTRY_VERIFY(menu->property("opened").toBool());
        QVERIFY(!manager->contextMenuRequestPending());
        QCOMPARE(day->property("lastMousePressed").toPointF().y(), double(kTimeStartY + kEmptyAt - 60));
        picture(QStringLiteral("window-meta-menu"));
        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!menu->property("visible").toBool());
    }
};

QTEST_MAIN(TestKvWindowEditor)
#include "tst_kvwindoweditor.moc"
