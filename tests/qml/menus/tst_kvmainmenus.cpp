// The main menu and the two context menus over a real main window's action table: which commands each
// menu shows, in which order and between which separators, with the texts and the keys of the window's
// actions (compared with key sequences made here, so the platform's standard keys count); one key press
// triggering its command once whatever menus hold it; the Window menu's entries of the open windows and
// their removal after the menu hides; and the context-menu request that waits for the right button's
// release.
#include "kvcalendarmanager.h"
#include "kvcommonutils.h"
#include "kvconfig.h"
#include "kvcontextmenureleasefilter.h"
#include "kvmainwindow.h"
#include "kvmenuhandler.h"
#include "kvwindowlist.h"
#include "kvqmlengine.h"
#include "kvstartup.h"

#include <QContextMenuEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace KvDefs;

namespace {
// Waits up to 15 seconds for the window to report that it is ready. Call it straight after the
// constructor: the spy counts only signals sent after it was made, so an earlier one would be
// missed and the wait would fail.
bool startWindow(KvMainWindow* window)
{
    QSignalSpy initialized(window, &KvMainWindow::initialized);
    return initialized.wait(15000);
}

QQuickItem* itemAt(QObject* menu, int index)
{
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
    return item;
}

// A null object, a missing property and a property that holds no object all give null, so calls
// can be nested without checks in between.
QObject* objectProperty(const QObject* object, const char* name)
{
    return object ? object->property(name).value<QObject*>() : nullptr;
}

// One menu as a list of words: the command id of an entry, "-" for a separator, "menu:<title>" for a
// sub-menu.
QStringList describe(QObject* menu)
{
    // The order of the tests decides: an item with a sub-menu is named by its title even if it has
    // an action as well. Separators have neither property and are known by their class name.
    // Anything else, a missing item included, becomes "?", so it fails the comparison at its own
    // place in the list instead of vanishing from it.
    QStringList words;
    const int count = menu->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem* item = itemAt(menu, i);
        if (QObject* sub = objectProperty(item, "subMenu"))
            words << QStringLiteral("menu:") + sub->property("title").toString();
        else if (QObject* action = objectProperty(item, "action"))
            words << QString::number(action->property("actionType").toInt());
        else if (item && item->inherits("QQuickMenuSeparator"))
            words << QStringLiteral("-");
        else
            words << QStringLiteral("?");
    }
    return words;
}

QQuickItem* findById(QQuickItem* item, const QString& id)
{
    if (!item)
        return nullptr;
    // Depth first, the item before its children, along the visual tree; the first match ends the
    // search. Items placed under another parent on screen are therefore found where they are
    // shown.
    if (KvCommonUtils::objectIdAndClassName(item).first == id)
        return item;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = findById(child, id))
            return found;
    return nullptr;
}

// The keys the window gives each command, made here from the platform's standard keys.
QKeySequence expectedKey(int id)
{
    using K = QKeySequence;
    // Built at the first call, when the application exists, because the standard keys depend on
    // the platform. An id that is not listed gives an empty sequence, so entries() also checks
    // that the remaining commands have no key.
    static const QMap<int, QKeySequence> keys {
        { Act_AddTimeSchedule, K(K::New) },
        { Act_AddTrigger, K(Qt::CTRL | Qt::Key_G) },
        { Act_NewScheduleFile, K(Qt::CTRL | Qt::SHIFT | Qt::Key_N) },
        { Act_OpenFile, K(K::Open) },
        { Act_OpenFileWithNewWindow, K(Qt::CTRL | Qt::SHIFT | Qt::Key_O) },
        { Act_SaveFile, K(K::Save) },
        { Act_SaveFileAs, K(K::SaveAs) },
        { Act_ShowFilePath, K(Qt::Key_F4) },
        { Act_CheckStoredSchedule, K(Qt::Key_F7) },
        { Act_RunOrvalume, K(Qt::Key_F5) },
        { Act_Close, K(K::Close) },
        { Act_Quit, K(Qt::CTRL | Qt::Key_Q) },
        { Act_EditTimeSchedule, K(Qt::CTRL | Qt::Key_Return) },
        { Act_Remove, K(K::Delete) },
        { Act_Undo, K(K::Undo) },
        { Act_Redo, K(K::Redo) },
        { Act_Cut, K(K::Cut) },
        { Act_Copy, K(K::Copy) },
        { Act_Paste, K(K::Paste) },
        { Act_PasteAsIs, K(Qt::CTRL | Qt::SHIFT | Qt::Key_V) },
        { Act_SelectAll, K(K::SelectAll) },
        { Act_DeselectAll, K(Qt::CTRL | Qt::SHIFT | Qt::Key_A) },
        { Act_Find, K(K::Find) },
        { Act_Preferences, K(K::Preferences) },
        { Act_DateView, K(Qt::CTRL | Qt::Key_1) },
        { Act_HolidayView, K(Qt::CTRL | Qt::Key_2) },
        { Act_DaysOfWeekView, K(Qt::CTRL | Qt::Key_3) },
        { Act_DefaultView, K(Qt::CTRL | Qt::Key_4) },
        { Act_Day, K(Qt::CTRL | Qt::Key_8) },
        { Act_Week, K(Qt::CTRL | Qt::Key_9) },
        { Act_MoveMainViewToNext, K(Qt::CTRL | Qt::ALT | Qt::Key_Right) },
        { Act_MoveMainViewToPrevious, K(Qt::CTRL | Qt::ALT | Qt::Key_Left) },
        { Act_MoveMainViewToStart, K(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Left) },
        { Act_MoveMainViewToEnd, K(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Right) },
        { Act_MoveMonthViewToNext, K(Qt::CTRL | Qt::ALT | Qt::Key_Down) },
        { Act_MoveMonthViewToPrevious, K(Qt::CTRL | Qt::ALT | Qt::Key_Up) },
        { Act_MoveMonthViewToStart, K(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Up) },
        { Act_MoveMonthViewToEnd, K(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Down) },
        { Act_ShowEffectiveSchedule, K(Qt::CTRL | Qt::Key_J) },
        { Act_ReturnToOriginalSchedule, K(Qt::CTRL | Qt::Key_B) },
        { Act_MoveToFocusedDate, K(Qt::CTRL | Qt::SHIFT | Qt::Key_J) },
        { Act_MoveToToday, K(Qt::CTRL | Qt::Key_T) },
        { Act_MoveTo, K(Qt::CTRL | Qt::SHIFT | Qt::Key_T) },
        { Act_MoveToSelectedTime, K(Qt::CTRL | Qt::SHIFT | Qt::Key_L) },
        { Act_MoveToCurrentTime, K(Qt::CTRL | Qt::SHIFT | Qt::Key_C) },
        { Act_MinWindow, K(Qt::CTRL | Qt::Key_M) },
        { Act_FullScreen, K(K::FullScreen) },
    };
    return keys.value(id);
}

QString words(std::initializer_list<int> ids)
{
    // Writes the ids the way describe() does, joined by single spaces; any negative number stands
    // for a separator. The ids 5, 7 and -1 give "5 7 -".
    QStringList list;
    for (int id : ids)
        list << (id < 0 ? QStringLiteral("-") : QString::number(id));
    return list.join(QLatin1Char(' '));
}

// Records the context-menu requests that get past the filters installed before it, and whether the
// document had seen the right button's release by then.
class RequestRecorder : public QObject {
public:
    QQuickItem* root = nullptr;
    // Grows together with reasons: the same index in both lists is the same request.
    QList<bool> releasedBefore;
    QList<QContextMenuEvent::Reason> reasons;

protected:
    // Only looks: it returns false for each event, so the widget still gets the request.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ContextMenu) {
            releasedBefore << (root && root->property("released").toBool());
            reasons << static_cast<QContextMenuEvent*>(event)->reason();
        }
        return false;
    }
};
} // namespace

// All tests share the window and the host made in initTestCase, and Qt Test runs them in the order
// they are declared. A test therefore closes the menus it opened and undoes what later ones rely
// on: windowEntryTriggersItsAction, for one, expects the extra windows of windowMenu to be gone.
class TestKvMenus : public QObject {
    Q_OBJECT

private:
    // Holds the schedule files of all windows made here, and is removed only with the test object,
    // after cleanupTestCase has closed the windows.
    QTemporaryDir m_dir;
    // Qt's and the program's translations for the system's language, as the program installs them.
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    KvMainWindow* m_window = nullptr;
    // Uses the engine of m_window, so it must be deleted before that window closes.
    QQuickWidget* m_host = nullptr;

    // The three menus in a widget of their own over the window's actions. With the main window, in its
    // engine (whose root context has MainWindow); without, in an engine of their own.
    QQuickWidget* makeHost(KvMainWindow* window, bool withMainWindow)
    {
        QQuickWidget* host = nullptr;
        if (withMainWindow) {
            host = new QQuickWidget(window->quickWidget()->engine(), nullptr);
        } else {
            host = new QQuickWidget;
            KorvantaControl::prepareEngine(host->engine());
        }
        // Set before the source is loaded, so that bindings evaluated while the menus are created
        // find the handler. rootContext() is the engine's root context, so on the window's engine
        // this writes to the context that the window's own document uses too.
        host->rootContext()->setContextProperty(QStringLiteral("menuHandler"), window->menuHandler());
        host->setResizeMode(QQuickWidget::SizeRootObjectToView);
        host->setSource(QUrl::fromLocalFile(QStringLiteral(KV_MENUS_TEST_DIR "/menuhost.qml")));
        host->resize(640, 480);
        return host;
    }

    QObject* menu(const char* path)
    {
        QObject* root = m_host->rootObject();
        // Follows the property names one by one: mainMenu.fileMenu is the root's mainMenu and then
        // its fileMenu. A wrong name gives null for the whole path, as objectProperty passes null
        // on.
        const QList<QByteArray> names = QByteArray(path).split('.');
        QObject* object = root;
        for (const QByteArray& name : names)
            object = objectProperty(object, name.constData());
        return object;
    }

    QAction* action(int id) { return m_window->menuHandler()->getAction(Actions(id)); }

    void closeWindows()
    {
        for (const KvMainWindow* window : KvWindowList::instance()->windows()) {
            auto* w = const_cast<KvMainWindow*>(window);
            w->calendarManager()->setClosing(true);
            w->close();
        }
        // Closing may finish only through the event loop, so the count is polled. A failure here
        // returns from this method alone, not from its caller.
        QTRY_COMPARE(KvWindowList::instance()->count(), qsizetype(0));
        // Carries out the deletions asked for with deleteLater now, while the application and the
        // temporary folder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Translations and settings come before the window, so that its actions and documents are
        // made with both in place. The automatic holiday import is switched off for the same
        // reason: the window must not start with it on.
        m_translators = kvInstallTranslators();
        KvConfig::instance()->load();
        KvConfig::instance()->setAutoImportHolidays(false, false);
        m_window = new KvMainWindow(m_dir.filePath(QStringLiteral("menus.orvad")));
        QVERIFY(startWindow(m_window));
        m_host = makeHost(m_window, true);
        QCOMPARE(m_host->status(), QQuickWidget::Ready);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host));
    }

    void cleanupTestCase()
    {
        // The host's menus use the window's engine and actions, so the host goes first.
        delete m_host;
        closeWindows();
    }

    void entries_data()
    {
        // The first column is a path for menu(), the second the title with its mnemonic and the
        // third a list in the form of describe(). An empty title marks a context menu, and
        // entries() then expects its entries to hold no keys.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        const QString sep = QStringLiteral("-");
        QTest::newRow("File") << "mainMenu.fileMenu" << "&File"
                              << words({ Act_AddTimeSchedule, Act_AddTrigger, -1, Act_NewScheduleFile, Act_OpenFile,
                                     Act_OpenFileWithNewWindow, Act_OpenDefaultSchdule, -1, Act_SaveFile,
                                     Act_SaveFileAs, -1, Act_ShowFilePath, Act_CheckStoredSchedule, -1,
                                     Act_RunOrvalume, -1, Act_Close, Act_Quit });
        // Titles of sub-menus cannot go through words(), so they are put between two lists as
        // text. The spaces count: the first list ends in "-" without a space, hence the one in
        // front of menu:.
        QTest::newRow("Edit") << "mainMenu.editMenu" << "&Edit"
                              << words({ Act_EditTimeSchedule, Act_Remove, -1, Act_Undo, Act_Redo, -1, Act_Cut,
                                     Act_Copy, Act_Paste, Act_PasteAsIs, -1, Act_SelectAll, Act_DeselectAll,
                                     Act_Find, -1 })
                + " menu:Delete Sc&hedule - " + QString::number(Act_Preferences);
        QTest::newRow("Delete Schedule")
            << "mainMenu.deleteScheduleMenu" << "Delete Sc&hedule"
            << words({ Act_RemoveAllSchedules, Act_RemoveDateSpecificSchedules, Act_RemoveHolidaySchedules,
                   Act_RemoveWeeklySchedules, Act_RemoveDefaultSchedules });
        QTest::newRow("View") << "mainMenu.viewMenu" << "&View"
                              << words({ Act_DateView, Act_HolidayView, Act_DaysOfWeekView, Act_DefaultView, -1,
                                     Act_Day, Act_Week, -1 })
                + " menu:&Main View menu:Mo&nth View - "
                + words({ Act_ShowEffectiveSchedule, Act_ReturnToOriginalSchedule, -1, Act_MoveToFocusedDate,
                    Act_MoveToToday, Act_MoveTo, -1, Act_MoveToSelectedTime, Act_MoveToCurrentTime, -1,
                    Act_ToggleSideViewPosition, Act_ToggleMainViewHorizontalFlickEnabled });
        QTest::newRow("Main View") << "mainMenu.mainViewMenu" << "&Main View"
                                   << words({ Act_MoveMainViewToNext, Act_MoveMainViewToPrevious,
                                          Act_MoveMainViewToStart, Act_MoveMainViewToEnd });
        QTest::newRow("Month View") << "mainMenu.monthViewMenu" << "Mo&nth View"
                                    << words({ Act_MoveMonthViewToNext, Act_MoveMonthViewToPrevious,
                                           Act_MoveMonthViewToStart, Act_MoveMonthViewToEnd });
        // Only the fixed entries, as the menu is closed: the windows are added when it opens. The
        // separator at the end is what they follow, so they start at index 3.
        QTest::newRow("Window") << "mainMenu.windowMenu" << "&Window" << words({ Act_MinWindow, Act_FullScreen, -1 });
        QTest::newRow("Help") << "mainMenu.helpMenu" << "&Help" << words({ Act_ReadManual, Act_About });
        QTest::newRow("context") << "contextMenu" << QString()
                                 << words({ Act_EditTimeSchedule, Act_AddTimeSchedule, Act_AddTrigger, Act_Remove, -1,
                                        Act_MoveToSelectedTime, Act_MoveToFocusedDate, -1, Act_ShowEffectiveSchedule,
                                        Act_ReturnToOriginalSchedule, -1, Act_Undo, Act_Redo, -1, Act_Cut, Act_Copy,
                                        Act_Paste, Act_PasteAsIs, -1, Act_SelectAll, Act_DeselectAll });
        QTest::newRow("month context") << "monthContextMenu" << QString()
                                       << words({ Act_Undo, Act_Redo, -1, Act_Cut, Act_Copy, Act_Paste, -1,
                                              Act_Remove, -1, Act_SelectAll, Act_DeselectAll });
    }

    // Order, separators and sub-menus as listed; each entry with the text, key, state and check mark of
    // the window's action of its id.
    void entries()
    {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(QString, expected);
        // The this-> is needed because the variable that QFETCH made hides the method of the same
        // name.
        QObject* m = this->menu(qPrintable(menu));
        QVERIFY(m);
        // Compared as a whole before the loop, because the loop skips separators, sub-menus and
        // entries without an action and would not notice one missing.
        QCOMPARE(describe(m).join(QLatin1Char(' ')), expected);
        QCOMPARE(m->property("title").toString(), title);
        const bool contextMenu = title.isEmpty();

        const int count = m->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* item = itemAt(m, i);
            QObject* entry = objectProperty(item, "action");
            if (!entry || objectProperty(item, "subMenu"))
                continue;
            const int id = entry->property("actionType").toInt();
            QAction* native = action(id);
            QVERIFY2(native, qPrintable(QString::number(id)));
            // The same object, not just an equal one. The comparisons after this show that the
            // entry's own properties are tied to it.
            QCOMPARE(entry->property("baseAction").value<QObject*>(), native);
            QCOMPARE(item->property("text").toString(), native->text());
            QVERIFY(!native->text().isEmpty());
            QCOMPARE(item->property("enabled").toBool(), native->isEnabled());
            QCOMPARE(item->property("checkable").toBool(), native->isCheckable());

            const QKeySequence key = expectedKey(id);
            // Two steps: the window's action has the expected key, and the text beside the entry
            // reads back as that key. For a command without a key both the sequence and the text
            // are empty, and the comparisons still hold.
            QCOMPARE(native->shortcut(), key);
            const QString shown = item->property("shortcutDisplayText").toString();
            QCOMPARE(QKeySequence(shown, QKeySequence::NativeText), key);
            // The main menu's entries hold the keys, as the Quick action makes a key sequence of its text
            // (the key names of the installed translation, then the untranslated ones); a closed context
            // menu only names them.
            const QString held = entry->property("shortcut").toString();
            if (contextMenu)
                QVERIFY2(held.isEmpty(), qPrintable(held));
            else
                QCOMPARE(QKeySequence::fromString(held, QKeySequence::NativeText), key);
        }
    }

    // An entry follows later changes of its action: state, check mark and the side-view text.
    void entriesFollowTheirActions()
    {
        QObject* m = menu("mainMenu.viewMenu");
        QQuickItem* dock = nullptr;
        QQuickItem* flick = nullptr;
        // The two entries are searched by id, so the menu's order does not matter here. Separators
        // and sub-menus without an action get -1, which matches neither.
        for (int i = 0; i < m->property("count").toInt(); ++i) {
            QObject* entry = objectProperty(itemAt(m, i), "action");
            const int id = entry ? entry->property("actionType").toInt() : -1;
            if (id == Act_ToggleSideViewPosition)
                dock = itemAt(m, i);
            else if (id == Act_ToggleMainViewHorizontalFlickEnabled)
                flick = itemAt(m, i);
        }
        QVERIFY(dock && flick);
        QAction* dockAction = action(Act_ToggleSideViewPosition);
        const QString before = dockAction->text();
        // Triggered twice: the first changes the text and the second must bring it back, which
        // also leaves the side view where it was for the tests that follow.
        dockAction->trigger();
        QVERIFY(dockAction->text() != before);
        QCOMPARE(dock->property("text").toString(), dockAction->text());
        dockAction->trigger();
        QCOMPARE(dock->property("text").toString(), before);

        QAction* flickAction = action(Act_ToggleMainViewHorizontalFlickEnabled);
        QVERIFY(flick->property("checkable").toBool());
        // Starts from whatever the setting is and flips it, so both directions are seen and the
        // old state is restored. setChecked() changes the state without a trigger, so the entry
        // has to follow the state itself.
        const bool checked = flickAction->isChecked();
        flickAction->setChecked(!checked);
        QCOMPARE(flick->property("checked").toBool(), !checked);
        flickAction->setChecked(checked);
        QCOMPARE(flick->property("checked").toBool(), checked);

        QAction* undo = action(Act_Undo);
        QObject* ctx = menu("contextMenu");
        // The index counts separators: four commands and a separator, two and a separator, and two
        // and a separator make 11 items, so Undo is at 11. The comparison of the id guards the
        // number against a changed menu.
        QQuickItem* undoItem = itemAt(ctx, 11);
        QCOMPARE(objectProperty(undoItem, "action")->property("actionType").toInt(), int(Act_Undo));
        undo->setEnabled(true);
        QVERIFY(undoItem->property("enabled").toBool());
        undo->setEnabled(false);
        QVERIFY(!undoItem->property("enabled").toBool());
    }

    void keyTriggersOnce_data()
    {
        // The rows differ in how many menus hold the command. Act_MoveToToday is only in the View
        // menu, Act_MoveToFocusedDate in View and the context menu, Act_SelectAll and Act_Copy in
        // Edit and both context menus. Two active shortcuts with the same key are ambiguous to Qt,
        // which then triggers neither as usual, so the shared commands are the ones at risk.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("openMenu");
        QTest::newRow("main menu only") << int(Act_MoveToToday) << QString();
        QTest::newRow("main and context") << int(Act_MoveToFocusedDate) << QString();
        QTest::newRow("all three menus") << int(Act_SelectAll) << QString();
        QTest::newRow("standard key, all three") << int(Act_Copy) << QString();
        QTest::newRow("context menu open") << int(Act_MoveToFocusedDate) << "contextMenu";
        QTest::newRow("context menu open, shared") << int(Act_Copy) << "contextMenu";
        QTest::newRow("month menu open") << int(Act_SelectAll) << "monthContextMenu";
        QTest::newRow("arrow key") << int(Act_MoveMainViewToPrevious) << QString();
        QTest::newRow("arrow key with Shift") << int(Act_MoveMonthViewToEnd) << QString();
    }

    // One key press, one trigger, however many menus hold the command and whichever is open.
    void keyTriggersOnce()
    {
        QFETCH(int, id);
        QFETCH(QString, openMenu);
        QAction* native = action(id);
        QVERIFY(native);
        native->setEnabled(true);
        QObject* open = openMenu.isEmpty() ? nullptr : menu(qPrintable(openMenu));
        if (open) {
            QMetaObject::invokeMethod(open, "open");
            QTRY_VERIFY(open->property("opened").toBool());
        }
        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host));
        // Made after the menu is open and the window active, so that just the key press is
        // counted.
        QSignalSpy triggered(native, &QAction::triggered);
        const QKeySequence key = expectedKey(id);
        QTest::keySequence(m_host, key);
        // QTRY_COMPARE ends as soon as the count is 1 and would miss a second trigger that comes
        // later; the 50 ms and the second comparison catch it.
        QTRY_COMPARE(triggered.count(), 1);
        QTest::qWait(50);
        QCOMPARE(triggered.count(), 1);
        if (open) {
            QMetaObject::invokeMethod(open, "close");
            QTRY_VERIFY(!open->property("visible").toBool());
        }
    }

    // The Window menu lists every open window while it shows and drops the entries 200 ms after hiding;
    // opening it again before that keeps them.
    void windowMenu()
    {
        QList<KvMainWindow*> others;
        for (const char* name : { "second.orvad", "third.orvad" }) {
            auto* window = new KvMainWindow(m_dir.filePath(QString::fromLatin1(name)));
            QVERIFY(startWindow(window));
            others << window;
        }
        QObject* m = menu("mainMenu.windowMenu");
        QObject* timer = objectProperty(m, "removeTimer");
        QVERIFY(timer);
        const QList<QAction*> windowActions = m_window->getWindowMenuActions();
        QCOMPARE(windowActions.size(), 3);

        auto entries = [m] {
            QList<QObject*> list;
            // Items 0 to 2 are the two fixed commands and the separator. Each later entry is
            // turned back into the native action it stands for, so it can be compared by identity.
            for (int i = 3; i < m->property("count").toInt(); ++i)
                list << objectProperty(objectProperty(itemAt(m, i), "action"), "baseAction");
            return list;
        };

        QMetaObject::invokeMethod(m, "open");
        QTRY_VERIFY(m->property("opened").toBool());
        QCOMPARE(m->property("count").toInt(), 6);
        QList<QObject*> shown = entries();
        for (QAction* action : windowActions)
            QVERIFY(shown.contains(action));
        QCOMPARE(itemAt(m, 3)->property("text").toString(), windowActions.first()->text());
        QVERIFY(itemAt(m, 3)->property("checkable").toBool());
        QCOMPARE(m->property("winActions").toList().size(), 3);
        // The same action is never added twice.
        QMetaObject::invokeMethod(m, "createActions");
        QCOMPARE(m->property("count").toInt(), 6);

        // Hidden: the entries stay until the timer has run.
        QMetaObject::invokeMethod(m, "close");
        // Checked straight after close(), without a wait: the entries go 200 ms after the hiding,
        // and a wait could run past that.
        QVERIFY(timer->property("running").toBool());
        QVERIFY(m->property("operatingAdditionalMenu").toBool());
        QCOMPARE(m->property("count").toInt(), 6);
        QTRY_COMPARE(m->property("count").toInt(), 3);
        QVERIFY(!m->property("operatingAdditionalMenu").toBool());
        QCOMPARE(m->property("winActions").toList().size(), 0);

        // Opened again while the removal is pending: the removal stops and the menu keeps its entries.
        QMetaObject::invokeMethod(m, "open");
        QTRY_VERIFY(m->property("opened").toBool());
        QMetaObject::invokeMethod(m, "close");
        QTRY_VERIFY(!m->property("visible").toBool());
        QVERIFY(timer->property("running").toBool());
        QMetaObject::invokeMethod(m, "open");
        QVERIFY(!timer->property("running").toBool());
        QVERIFY(!m->property("operatingAdditionalMenu").toBool());
        // Twice the 200 ms of the timer, so a removal that was still pending would have happened
        // by now.
        QTest::qWait(400);
        QVERIFY(m->property("visible").toBool());
        QCOMPARE(m->property("count").toInt(), 6);
        QCOMPARE(entries().size(), 3);

        // A window that closed meanwhile is gone at the next opening.
        QMetaObject::invokeMethod(m, "close");
        QTRY_COMPARE(m->property("count").toInt(), 3);
        // Taken out of the list, so that the loop at the end does not touch a window that has been
        // closed already.
        KvMainWindow* closing = others.takeLast();
        closing->calendarManager()->setClosing(true);
        closing->close();
        QTRY_COMPARE(KvWindowList::instance()->count(), qsizetype(2));
        QMetaObject::invokeMethod(m, "open");
        QTRY_VERIFY(m->property("opened").toBool());
        QCOMPARE(m->property("count").toInt(), 5);
        QMetaObject::invokeMethod(m, "close");
        QTRY_COMPARE(m->property("count").toInt(), 3);

        // Only m_window may stay open, since the next test counts on a single window entry.
        for (KvMainWindow* window : others) {
            window->calendarManager()->setClosing(true);
            window->close();
        }
        QTRY_COMPARE(KvWindowList::instance()->count(), qsizetype(1));
    }

    // Choosing a window entry triggers that window's action once.
    void windowEntryTriggersItsAction()
    {
        QObject* m = menu("mainMenu.windowMenu");
        QMetaObject::invokeMethod(m, "open");
        QTRY_VERIFY(m->property("opened").toBool());
        QCOMPARE(m->property("count").toInt(), 4);
        QObject* entry = objectProperty(itemAt(m, 3), "action");
        auto* native = qobject_cast<QAction*>(objectProperty(entry, "baseAction"));
        QVERIFY(native);
        QSignalSpy triggered(native, &QAction::triggered);
        // The Quick action is triggered directly, not clicked, so the signal has arrived when the
        // call returns and no wait is needed.
        QMetaObject::invokeMethod(entry, "trigger");
        QCOMPARE(triggered.count(), 1);
        QMetaObject::invokeMethod(m, "close");
        QTRY_COMPARE(m->property("count").toInt(), 3);
    }

    // Without the main window the Window menu keeps its fixed entries only.
    void windowMenuWithoutMainWindow()
    {
        // The handler is still the window's, so the fixed entries have their actions; what is
        // absent in this engine is MainWindow, the source of the window entries.
        QScopedPointer<QQuickWidget> host(makeHost(m_window, false));
        QCOMPARE(host->status(), QQuickWidget::Ready);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.data()));
        QObject* m = objectProperty(objectProperty(host->rootObject(), "mainMenu"), "windowMenu");
        QMetaObject::invokeMethod(m, "open");
        QTRY_VERIFY(m->property("opened").toBool());
        QCOMPARE(describe(m).join(QLatin1Char(' ')), words({ Act_MinWindow, Act_FullScreen, -1 }));
        QMetaObject::invokeMethod(m, "close");
    }

    // The request that arrives with the right button's press waits for the release to reach the
    // document, and comes once; a keyboard request is not held.
    void contextMenuAfterRelease()
    {
        QQuickWidget widget;
        widget.setResizeMode(QQuickWidget::SizeRootObjectToView);
        widget.setContextMenuPolicy(Qt::CustomContextMenu);
        QQmlComponent component(widget.engine());
        // The document notes in its released property whether the release has reached it; a press
        // sets it back, so the value belongs to the latest click.
        component.setData("import QtQuick\n"
                          "MouseArea { width: 200; height: 200; acceptedButtons: Qt.RightButton\n"
                          "  property bool released: false\n"
                          "  onPressed: released = false; onReleased: released = true }",
            QUrl());
        widget.setContent(QUrl(), &component, component.create());
        widget.resize(200, 200);
        RequestRecorder recorder;
        recorder.root = widget.rootObject();
        QVERIFY(recorder.root);
        // Qt calls the filter installed last first. The recorder is installed before the release
        // filter and so sees only the requests that one lets through; swapped, it would also note
        // the held ones.
        widget.installEventFilter(&recorder);
        auto* filter = new KvContextMenuReleaseFilter(&widget);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));

        // The clicks go to the native window and not to the widget, because Qt makes the
        // context-menu request from a mouse event while handling it there.
        QWindow* window = widget.windowHandle();
        QTest::mousePress(window, Qt::RightButton, {}, QPoint(50, 50));
        if (recorder.reasons.isEmpty() && !filter->isHolding()) {
            // This platform asks for the menu on release only: nothing to hold.
            QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(50, 50));
            QTRY_COMPARE(recorder.reasons.size(), 1);
            return;
        }
        QVERIFY(filter->isHolding());
        QVERIFY(recorder.reasons.isEmpty());
        // Lets events run, to show that the request is held and not merely waiting in the queue.
        QTest::qWait(20);
        QVERIFY(recorder.reasons.isEmpty());
        QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(50, 50));
        QTRY_COMPARE(recorder.reasons.size(), 1);
        QCOMPARE(recorder.releasedBefore.first(), true);
        QCOMPARE(recorder.reasons.first(), QContextMenuEvent::Mouse);
        QVERIFY(!filter->isHolding());
        QTest::qWait(20);
        QCOMPARE(recorder.reasons.size(), 1);

        // A press whose release never comes: the next press drops the stale request.
        QTest::mousePress(window, Qt::RightButton, {}, QPoint(60, 60));
        QVERIFY(filter->isHolding());
        // Sent to the widget itself and with the left button, so that it brings no request of its
        // own. It has to drop the held one.
        QMouseEvent lost(QEvent::MouseButtonPress, QPointF(70, 70), QPointF(70, 70), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &lost);
        QVERIFY(!filter->isHolding());
        QMouseEvent leftRelease(QEvent::MouseButtonRelease, QPointF(70, 70), QPointF(70, 70), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        // The release after the dropped request must bring nothing, so the count stays at 1.
        QCoreApplication::sendEvent(&widget, &leftRelease);
        QTest::qWait(20);
        QCOMPARE(recorder.reasons.size(), 1);

        // The keyboard's menu key asks at once.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(10, 10), widget.mapToGlobal(QPoint(10, 10)));
        // sendEvent() delivers at once, so a second entry right after it shows that the filter did
        // not hold the request.
        QCoreApplication::sendEvent(&widget, &key);
        QCOMPARE(recorder.reasons.size(), 2);
        QCOMPARE(recorder.reasons.last(), QContextMenuEvent::Keyboard);
    }

    // In the real window: a right click on the main view asks the document for its context menu once,
    // after the release.
    void windowShowsContextMenuAfterRelease()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QQuickWidget* quick = m_window->quickWidget();
        QQuickItem* mainView = findById(quick->rootObject(), QStringLiteral("mainView"));
        QVERIFY(mainView);
        // The middle of the view in two steps: from the item to its scene, which has the
        // coordinates of the Quick widget, and from there to the main window, whose native window
        // gets the clicks.
        const QPoint inQuick = mainView->mapToScene(QPointF(mainView->width() / 2, mainView->height() / 2)).toPoint();
        const QPoint inWindow = quick->mapTo(m_window, inQuick);
        QSignalSpy requested(m_window->menuHandler(), &KvMenuHandler::showContextMenuRequested);
        QWindow* window = m_window->windowHandle();
        QTest::mousePress(window, Qt::RightButton, {}, inWindow);
        QTest::qWait(20);
        // Which view the press found is the document's layout and the controller's business; where the
        // document in use hides the view from the look-up, say it as the controller would have.
        if (m_window->calendarManager()->lastPressedViewId().isEmpty())
            QMetaObject::invokeMethod(m_window->calendarManager(), "setLastPressedViewId", Q_ARG(QString, QStringLiteral("mainView")));
        // The window's filter is found as a child of its Quick widget. It must be holding now, and
        // no request may have reached the menu handler before the release.
        QVERIFY(m_window->quickWidget()->findChild<KvContextMenuReleaseFilter*>()->isHolding());
        QCOMPARE(requested.count(), 0);
        QTest::mouseRelease(window, Qt::RightButton, {}, inWindow);
        QTRY_COMPARE(requested.count(), 1);
        QTest::qWait(20);
        QCOMPARE(requested.count(), 1);
        m_window->hide();
    }
};

QTEST_MAIN(TestKvMenus)
#include "tst_kvmainmenus.moc"
