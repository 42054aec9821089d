// The native window side of the control library: KvQuickView's reports, their relay through CbManager,
// the Tab-key reports of KvTabKeyHandler and the floating window's set-up and relays.

#include "kvcomboboxmanager.h"
#include "kvfloatingwindow.h"
#include "kvquickview.h"
#include "kvtabkeyhandler.h"
#include "kvwindowmanipulator.h"

#include <QCloseEvent>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Refers to the plugin class of the statically linked QML module, so that the linker keeps it and
// the module's types can be registered in this executable.
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

using namespace KorvantaControl;

namespace {

// The local position (10, -10) lies above the client area, where a title bar would be. sendEvent
// runs the handlers before it returns, so the event can live on the stack and a spy can be checked
// right after the call.
void sendNonClientPress(QWindow* window)
{
    QMouseEvent event(QEvent::NonClientAreaMouseButtonPress, QPointF(10, -10), QPointF(110, 90),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// Only the event is delivered; the window's real position stays as it was.
void sendMove(QWindow* window, const QPoint& from, const QPoint& to)
{
    // QMoveEvent takes the new position first and the old one second, the reverse of this helper's
    // parameters.
    QMoveEvent event(to, from);
    QCoreApplication::sendEvent(window, &event);
}

void sendFocusOut(QWindow* window)
{
    QFocusEvent event(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(window, &event);
}

// Goes straight to the window, so no input focus is needed. Only the press is sent; a test that
// needs the release builds that event itself.
void sendKey(QWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(window, &event);
}

// Counts the key presses that reach the window's own handler.
class KeyCountingWindow : public QQuickWindow {
public:
    int keyPresses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Counted before the base call, which still hands the key on to the focused item as usual.
        ++keyPresses;
        QQuickWindow::keyPressEvent(event);
    }
};

// The using-declaration makes the hook public, so a test can call it with arguments of its own
// choice.
class ProbeView : public KvQuickView {
public:
    using KvQuickView::nativeEvent;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, calls cleanup() after each
// test function or data row, and takes a slot ending in _data as the table for the test of the
// same name.
class TestKvWindows : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void quickViewReportsTitleBarPress();
    void nativeHookNeverClaimsMessages();
    void quickViewReportsMovesFocusLossAndClosing();
    void comboManagerRelaysHostReports();
    void comboManagerConnectsEachHostOnce();
    void comboManagerIgnoresOtherWindows();
    void comboManagerWaitsForTheItemsWindow();
    void comboManagerForgetsDestroyedHosts();
    void popupFocusLossIsReportedOnNextTurn();
    void popupClosedMeanwhileReportsNull();

    void tabKeysAreReportedAndStillDelivered();
    void tabKeysOfItemsWithoutWindowYet();
    void unregisteringOneItemStopsTheWindow();

    void floatingWindowIsAFramelessOwnedToolWindow();
    void floatingWindowRelaysKeysAndRightClicks();
    void floatingWindowForwardsMinimumButNotMaximum();
    void floatingWindowDeletesItselfOnlyWhenAsked_data();
    void floatingWindowDeletesItselfOnlyWhenAsked();
    void floatingWindowSetContentHandsObjectToRoot();
    void floatingWindowPropertiesNotifyOnChange();
};

// Override cursors form a stack shared by the whole application and one restore pops one entry, so
// the loop runs until none is left. Otherwise a cursor set in one test would still be there in the
// next.
void TestKvWindows::cleanup()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void TestKvWindows::quickViewReportsTitleBarPress()
{
    KvQuickView view;
    QSignalSpy title(&view, &KvQuickView::titleBarPressed);
    sendNonClientPress(&view);
    QCOMPARE(title.size(), 1);

    // A click inside the window is no title-bar press.
    QMouseEvent inside(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(110, 110), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &inside);
    QCOMPARE(title.size(), 1);
}

void TestKvWindows::nativeHookNeverClaimsMessages()
{
    // The system's own handling (the move that starts on a title-bar press) always goes on.
    ProbeView view;
    QSignalSpy title(&view, &KvQuickView::titleBarPressed);
    qintptr result = 0;
    // Both calls pass a null message, so the hook has to cope with one under either event type as
    // well as return false.
    QVERIFY(!view.nativeEvent("xcb_generic_event_t", nullptr, &result));
    QVERIFY(!view.nativeEvent("windows_generic_MSG", nullptr, &result));
    QCOMPARE(title.size(), 0);
}

void TestKvWindows::quickViewReportsMovesFocusLossAndClosing()
{
    KvQuickView view;
    view.setGeometry(100, 100, 200, 150);
    QSignalSpy moved(&view, &KvQuickView::moved);
    QSignalSpy focus(&view, &KvQuickView::focusOut);
    QSignalSpy closed(&view, &KvQuickView::closed);

    // Moves and focus loss are checked while the window is still hidden; once it is shown, the
    // platform may send such events of its own and upset the counts.
    sendMove(&view, QPoint(100, 100), QPoint(130, 90));
    QCOMPARE(moved.size(), 1);
    // The signal carries the old position first and the new one second.
    QCOMPARE(moved.at(0).at(0).toPoint(), QPoint(100, 100));
    QCOMPARE(moved.at(0).at(1).toPoint(), QPoint(130, 90));

    sendFocusOut(&view);
    QCOMPARE(focus.size(), 1);

    // The window is shown first so that close() acts on a visible window and the final visibility
    // check proves something.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.close();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!view.isVisible());
}

void TestKvWindows::comboManagerRelaysHostReports()
{
    KvComboBoxManager manager;
    KvQuickView view;
    // The constructor argument becomes both the visual and the QObject parent, which puts the item
    // in the view's window. The item is declared after the view and so is destroyed first; in the
    // other order the view would delete an object that lives on the stack.
    QQuickItem combo(view.contentItem());
    manager.registerWindowForItem(&combo);

    QSignalSpy title(&manager, &KvComboBoxManager::windowTitleBarPressed);
    QSignalSpy moved(&manager, &KvComboBoxManager::windowMoved);
    QSignalSpy focus(&manager, &KvComboBoxManager::windowFocusOut);
    // The events go to the view while the spies listen on the manager, so each count shows that a
    // report was passed on.
    sendNonClientPress(&view);
    sendMove(&view, QPoint(100, 100), QPoint(130, 90));
    sendFocusOut(&view);

    QCOMPARE(title.size(), 1);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0).at(0).toPoint(), QPoint(100, 100));
    QCOMPARE(moved.at(0).at(1).toPoint(), QPoint(130, 90));
    // The combo list follows by pos - oldPos.
    QCOMPARE(moved.at(0).at(1).toPoint() - moved.at(0).at(0).toPoint(), QPoint(30, -10));
    QCOMPARE(focus.size(), 1);
}

// Two items in one window must lead to one connection. A second one would relay a single press
// twice, which the count at the end would show.
void TestKvWindows::comboManagerConnectsEachHostOnce()
{
    KvComboBoxManager manager;
    KvQuickView view;
    QQuickItem first(view.contentItem());
    QQuickItem second(view.contentItem());
    manager.registerWindowForItem(&first);
    manager.registerWindowForItem(&second);
    // A null item is ignored and adds no host.
    manager.registerWindowForItem(nullptr);
    QCOMPARE(manager.hostWindows().size(), 1);

    QSignalSpy title(&manager, &KvComboBoxManager::windowTitleBarPressed);
    sendNonClientPress(&view);
    QCOMPARE(title.size(), 1);
}

// A plain QQuickWindow has none of KvQuickView's signals to relay, so registering an item in it
// leaves the host list empty.
void TestKvWindows::comboManagerIgnoresOtherWindows()
{
    KvComboBoxManager manager;
    QQuickWindow window;
    QQuickItem combo(window.contentItem());
    manager.registerWindowForItem(&combo);
    QVERIFY(manager.hostWindows().isEmpty());

    QSignalSpy focus(&manager, &KvComboBoxManager::windowFocusOut);
    sendFocusOut(&window);
    QCOMPARE(focus.size(), 0);
}

void TestKvWindows::comboManagerWaitsForTheItemsWindow()
{
    KvComboBoxManager manager;
    KvQuickView view;
    KvQuickView later;
    QQuickItem combo;
    // The item has no window yet. Registering it twice while it waits must still give one host
    // entry once a window arrives.
    manager.registerWindowForItem(&combo);
    manager.registerWindowForItem(&combo);
    QVERIFY(manager.hostWindows().isEmpty());

    // Setting the visual parent alone gives the item its window; its QObject parent stays null.
    combo.setParentItem(view.contentItem());
    QCOMPARE(manager.hostWindows(), QList<QQuickWindow*> { &view });

    // Once tied, the item's later window changes are not followed.
    combo.setParentItem(later.contentItem());
    QCOMPARE(manager.hostWindows(), QList<QQuickWindow*> { &view });
}

void TestKvWindows::comboManagerForgetsDestroyedHosts()
{
    KvComboBoxManager manager;
    auto* view = new KvQuickView;
    QQuickItem combo(view->contentItem());
    manager.registerWindowForItem(&combo);
    QCOMPARE(manager.hostWindows().size(), 1);
    // Here the view goes before the item. Both parent links are cut first, because the view's
    // destruction would otherwise also delete the item, which lives on the stack.
    combo.setParentItem(nullptr);
    combo.setParent(nullptr);
    delete view;
    QVERIFY(manager.hostWindows().isEmpty());
}

void TestKvWindows::popupFocusLossIsReportedOnNextTurn()
{
    KvComboBoxManager manager;
    KvQuickView popup; // its focusOut signal shows whether the event reached the window
    QSignalSpy changed(&manager, &KvComboBoxManager::popupWindowChanged);
    // Setting the same popup again is no change, so the two calls give one signal.
    manager.setPopupWindow(&popup);
    manager.setPopupWindow(&popup);
    QCOMPARE(changed.size(), 1);

    QSignalSpy lost(&manager, &KvComboBoxManager::popupWindowLostFocus);
    QSignalSpy windowFocus(&popup, &KvQuickView::focusOut);
    sendFocusOut(&popup);
    QCOMPARE(windowFocus.size(), 0); // consumed by the manager
    // The loss is not reported inside the event handler; the report needs a turn of the event
    // loop, which QTRY_COMPARE below provides.
    QCOMPARE(lost.size(), 0);
    QTRY_COMPARE(lost.size(), 1);
    QCOMPARE(lost.at(0).at(0).value<QQuickWindow*>(), &popup);

    // Once the list is hidden, its focus events are the window's own again.
    manager.setPopupWindow(nullptr);
    sendFocusOut(&popup);
    QCOMPARE(windowFocus.size(), 1);
    // Gives a report that was wrongly queued the time to arrive before the count is checked again.
    QTest::qWait(10);
    QCOMPARE(lost.size(), 1);
}

void TestKvWindows::popupClosedMeanwhileReportsNull()
{
    KvComboBoxManager manager;
    QQuickWindow popup;
    manager.setPopupWindow(&popup);
    QSignalSpy lost(&manager, &KvComboBoxManager::popupWindowLostFocus);
    sendFocusOut(&popup);
    // The popup is cleared while the report is still pending. The report comes all the same, but
    // with null, so a receiver gets the popup set at delivery and not the one that lost the focus,
    // and has to handle null.
    manager.setPopupWindow(nullptr);
    QTRY_COMPARE(lost.size(), 1);
    QCOMPARE(lost.at(0).at(0).value<QQuickWindow*>(), nullptr);
}

// Three presses are sent: Tab and Backtab each raise their own signal once, A raises none, and the
// window's own handler counts all 3. The handler therefore watches the keys without consuming
// them.
void TestKvWindows::tabKeysAreReportedAndStillDelivered()
{
    KvTabKeyHandler handler;
    KeyCountingWindow window;
    QQuickItem list(window.contentItem());
    handler.registerItem(&list);
    handler.registerItem(nullptr);
    QCOMPARE(handler.getWindow(&list), &window);
    QCOMPARE(handler.getWindow(nullptr), nullptr);

    QSignalSpy tab(&handler, &KvTabKeyHandler::tabKeyPressed);
    QSignalSpy backtab(&handler, &KvTabKeyHandler::backtabKeyPressed);
    sendKey(&window, Qt::Key_Tab);
    // Qt reports Shift+Tab as a key code of its own, Key_Backtab, so the two directions are told
    // apart by the key and not by the modifier.
    sendKey(&window, Qt::Key_Backtab, Qt::ShiftModifier);
    sendKey(&window, Qt::Key_A);
    QCOMPARE(tab.size(), 1);
    // The signal carries the window that got the key, not the registered item.
    QCOMPARE(tab.at(0).at(0).value<QObject*>(), &window);
    QCOMPARE(backtab.size(), 1);
    QCOMPARE(backtab.at(0).at(0).value<QObject*>(), &window);
    QCOMPARE(window.keyPresses, 3);
}

void TestKvWindows::tabKeysOfItemsWithoutWindowYet()
{
    KvTabKeyHandler handler;
    QQuickWindow window;
    QQuickItem list;
    QCOMPARE(handler.getWindow(&list), nullptr);
    handler.registerItem(&list);
    // An item without a window is accepted but nothing is watched for it until it enters one.
    QVERIFY(handler.watchedWindows().isEmpty());
    list.setParentItem(window.contentItem());
    QCOMPARE(handler.watchedWindows(), QList<QObject*> { &window });

    QSignalSpy tab(&handler, &KvTabKeyHandler::tabKeyPressed);
    sendKey(&window, Qt::Key_Tab);
    QCOMPARE(tab.size(), 1);
}

void TestKvWindows::unregisteringOneItemStopsTheWindow()
{
    KvTabKeyHandler handler;
    QQuickWindow window;
    QQuickItem first(window.contentItem());
    QQuickItem second(window.contentItem());
    handler.registerItem(&first);
    handler.registerItem(&second);
    QCOMPARE(handler.watchedWindows().size(), 1);

    // Watching is per window and registrations are not counted: taking out one item ends the
    // reports for the whole window, although the second item was never unregistered.
    handler.unregisterItem(&first);
    QVERIFY(handler.watchedWindows().isEmpty());
    QSignalSpy tab(&handler, &KvTabKeyHandler::tabKeyPressed);
    sendKey(&window, Qt::Key_Tab);
    QCOMPARE(tab.size(), 0);
}

void TestKvWindows::floatingWindowIsAFramelessOwnedToolWindow()
{
    QWindow owner;
    // The owner is passed to the constructor but becomes only the transient parent, as the checks
    // below show. The QPointer goes null if the window is destroyed.
    QPointer<KvFloatingWindow> window = new KvFloatingWindow(&owner);
    QVERIFY(window->flags().testFlag(Qt::Tool));
    QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->flags().testFlag(Qt::NoDropShadowWindowHint));
    QCOMPARE(window->color(), QColor(Qt::transparent));
    QCOMPARE(window->transientParent(), &owner);
    QCOMPARE(window->parent(), nullptr); // a top-level window, not embedded in its owner
    QCOMPARE(window->resizeMode(), QQuickView::SizeRootObjectToView);
    QVERIFY(window->manipulator());
    QCOMPARE(window->manipulator()->window(), window.data());
    // As a child of the window, the manipulator is destroyed together with it.
    QCOMPARE(window->manipulator()->parent(), window.data());
    QVERIFY(window->deleteOnClose());
    QVERIFY(!window->semiTransparentEnabled());
    // The window has no QObject parent that would delete it, and it was not closed, so the test
    // has to.
    delete window;

    KvFloatingWindow unowned;
    QCOMPARE(unowned.transientParent(), nullptr);
}

void TestKvWindows::floatingWindowRelaysKeysAndRightClicks()
{
    KvFloatingWindow window;
    window.setGeometry(100, 100, 300, 200);
    // The manipulator was tied to the window during construction, before this geometry was set, so
    // it is detached and tied again.
    window.manipulator()->setWindow(nullptr);
    window.manipulator()->setWindow(&window); // content rectangle from the geometry above
    QSignalSpy keys(&window, &KvFloatingWindow::keyPressed);
    QSignalSpy released(&window, &KvFloatingWindow::keyReleased);
    QSignalSpy right(&window, &KvFloatingWindow::rightButtonClicked);

    sendKey(&window, Qt::Key_W, Qt::ControlModifier);
    QKeyEvent releaseKey(QEvent::KeyRelease, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendEvent(&window, &releaseKey);
    QCOMPARE(keys.size(), 1);
    // Key and modifiers travel as plain integers, so they are compared with the enum values
    // converted to int.
    QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_W));
    QCOMPARE(keys.at(0).at(1).toInt(), int(Qt::ControlModifier));
    QCOMPARE(released.size(), 1);

    // Builds the global position from the local one: (50, 60) in a window at (100, 100) gives
    // (150, 160). The last argument holds the buttons still down after the event, hence NoButton
    // for a release.
    const auto mouse
        = [&window](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
              QMouseEvent event(
                  type, QPointF(local), QPointF(local + window.position()), button, buttons, Qt::NoModifier);
              QCoreApplication::sendEvent(&window, &event);
          };
    mouse(QEvent::MouseButtonPress, QPoint(50, 60), Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, QPoint(50, 60), Qt::RightButton, Qt::NoButton);
    // One press and release pair gives one report, with the position local to the window.
    QCOMPARE(right.size(), 1);
    QCOMPARE(right.at(0).at(0).toPoint(), QPoint(50, 60));

    // A right release that ends a left-button resize is no right click.
    mouse(QEvent::MouseButtonPress, QPoint(292, 100), Qt::LeftButton, Qt::LeftButton);
    // The press was at x = 292, 8 pixels inside the right edge of the 300 wide window, and so
    // started a resize. The release arrives as a right button, yet the count stays at 1.
    mouse(QEvent::MouseButtonRelease, QPoint(292, 100), Qt::RightButton, Qt::NoButton);
    QCOMPARE(right.size(), 1);
    // A left click is none either.
    mouse(QEvent::MouseButtonPress, QPoint(50, 60), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(50, 60), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(right.size(), 1);
}

void TestKvWindows::floatingWindowForwardsMinimumButNotMaximum()
{
    KvFloatingWindow window;
    window.setMinimumWidth(240);
    window.setMinimumHeight(180);
    // Width and height are set by separate calls, and both must have reached the manipulator: 240
    // and 180 give QSize(240, 180).
    QCOMPARE(window.manipulator()->minimumSize(), QSize(240, 180));
    // Read beforehand, so that the check needs no knowledge of the manipulator's default maximum.
    const QSize maximumBefore = window.manipulator()->maximumSize();
    window.setMaximumWidth(600);
    QCOMPARE(window.manipulator()->maximumSize(), maximumBefore);
}

void TestKvWindows::floatingWindowDeletesItselfOnlyWhenAsked_data()
{
    // The column's name and type must match the QFETCH in the test function.
    QTest::addColumn<bool>("deleteOnClose");
    QTest::newRow("delete on close") << true;
    QTest::newRow("kept for reuse") << false;
}

void TestKvWindows::floatingWindowDeletesItselfOnlyWhenAsked()
{
    QFETCH(bool, deleteOnClose);
    // The QPointer tells whether the window still exists, without touching an object that may be
    // gone.
    QPointer<KvFloatingWindow> window = new KvFloatingWindow;
    window->setDeleteOnClose(deleteOnClose);
    window->resize(200, 150);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->close();
    if (deleteOnClose) {
        // Keeps the event loop running while it waits, so a deletion deferred to a later turn can
        // take place.
        QTRY_VERIFY(window.isNull());
    } else {
        // The opposite case has no event to wait for, so a fixed pause gives an unwanted deletion
        // the time to happen.
        QTest::qWait(50);
        QVERIFY(!window.isNull());
        window->show(); // still usable
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A window that is kept after closing belongs to its creator, here the test.
        delete window;
    }
}

void TestKvWindows::floatingWindowSetContentHandsObjectToRoot()
{
    KvFloatingWindow window;
    window.setRootItem(nullptr);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("Content.qml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\nRectangle { objectName: \"content\"; width: 10; height: 10 }\n");
    // Closing flushes the text to disk before the engine reads the file.
    file.close();
    const QUrl url = QUrl::fromLocalFile(file.fileName());

    // An expected warning must be announced before the call that prints it. The test also fails if
    // the warning does not come, so this checks the message as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no root document"));
    QVERIFY(!window.setContent(url));

    // Uses the window's own engine, so the root and the content loaded into it share one.
    QQmlComponent rootComponent(window.engine());
    // The root needs a contentItem property, since that is where setContent() puts the object it
    // creates.
    rootComponent.setData("import QtQuick\nItem { property Item contentItem: null }", QUrl());
    std::unique_ptr<QObject> root(rootComponent.create());
    QVERIFY2(root, qPrintable(rootComponent.errorString()));
    // The window gets the item without taking it over; the unique_ptr still owns it.
    window.setRootItem(qobject_cast<QQuickItem*>(root.get()));

    QVERIFY(window.setContent(url));
    auto* content = root->property("contentItem").value<QQuickItem*>();
    QVERIFY(content);
    QCOMPARE(content->objectName(), QStringLiteral("content"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot create"));
    QVERIFY(!window.setContent(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Missing.qml")))));
    // A failed load also clears the property, so the earlier content does not stay on show under a
    // new address.
    QCOMPARE(root->property("contentItem").value<QQuickItem*>(), nullptr);
    // Takes the root out of the window before the unique_ptr destroys it at the end of the scope.
    window.setRootItem(nullptr);
}

// Each property signal must come once, and only for a real change. deleteOnClose starts as true,
// so setting true is silent and only the false after it counts; the other two start as false, and
// their repeated true is silent.
void TestKvWindows::floatingWindowPropertiesNotifyOnChange()
{
    KvFloatingWindow window;
    QSignalSpy activated(&window, &KvFloatingWindow::rootContentActivatedChanged);
    QSignalSpy deleteChanged(&window, &KvFloatingWindow::deleteOnCloseChanged);
    QSignalSpy semi(&window, &KvFloatingWindow::semiTransparentEnabledChanged);
    QSignalSpy closeRequested(&window, &KvFloatingWindow::closeRequested);
    window.setRootContentActivated(true);
    window.setRootContentActivated(true);
    window.setDeleteOnClose(true);
    window.setDeleteOnClose(false);
    window.setSemiTransparentEnabled(true);
    window.setSemiTransparentEnabled(true);
    window.closeWithAnimation();
    QCOMPARE(activated.size(), 1);
    QVERIFY(window.rootContentActivated());
    // The activation state is passed on to the manipulator too, not just stored in the window.
    QVERIFY(window.manipulator()->rootContentActivated());
    QCOMPARE(deleteChanged.size(), 1);
    QCOMPARE(semi.size(), 1);
    QCOMPARE(closeRequested.size(), 1);
}

// Supplies main() with an application object and runs the class. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestKvWindows)
#include "tst_kvwindows.moc"
