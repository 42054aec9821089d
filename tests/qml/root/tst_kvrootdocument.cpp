// The main window's root document in the real main window, with the real calendar manager over a
// temporary schedule file: the split layout (side moves, collapse and restore, width limits, handle
// grab strip), the waiting screen, the Yes/No question of native code (also nested), callback dialogs,
// "Move to Date", the file-path and warning dialogs, the context-menu guard and the editor placement.
#include "kvcalendarmanager.h"
#include "kvcallbackinfo.h"
#include "kvcommonutils.h"
#include "kvconfig.h"
#include "kvmainwindow.h"
#include "kvmenuhandler.h"
#include "kvwindowconfig.h"
#include "kvtimeinfo.h"
#include "kvwindowlist.h"

#include <QQmlApplicationEngine>

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QMenuBar>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace KvDefs;

namespace {
// A null object gives an invalid QVariant, which converts to false, 0 or an empty string. That
// lets the polling checks name an object that does not exist yet, but an expected false also holds
// while the object is absent.
QVariant prop(const QObject* object, const char* name)
{
    return object ? object->property(name) : QVariant();
}

// Calls a function of a QML document, whose parameters and result are passed as QVariant. The
// connection is direct, so the result is filled in when invokeMethod returns; it stays invalid if
// the call does not come about. At most four arguments are passed on.
QVariant call(QObject* object, const char* method, const QVariantList& args = {})
{
    QVariant result;
    QGenericArgument a[4];
    // Q_ARG keeps the address of the list's element and not a copy, so the list has to live until
    // the direct call is over. Entries left default-constructed mark the end of the arguments:
    // with one value in the list, a[1] to a[3] count as not given.
    for (int i = 0; i < args.size() && i < 4; ++i)
        a[i] = Q_ARG(QVariant, args[i]);
    QMetaObject::invokeMethod(object, method, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result), a[0], a[1], a[2], a[3]);
    return result;
}

// An id is known only to the QML context the object belongs to, not to the object itself. An
// object without a context or without an id gives an empty string.
QString qmlIdOf(const QObject* object)
{
    const QQmlContext* context = qmlContext(object);
    return context ? context->nameForObject(object) : QString();
}
} // namespace

// Every test opens a main window of its own on a new schedule file and leaves it in m_window, from
// which the helpers take the widget, the scene and the root document. The helpers therefore need
// an open window, and cleanup() closes it after every data row, so no row sees the layout or
// dialogs of another.
class TestKvRootDocument : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so the schedule files outlast the windows using them; the
    // folder is removed with it.
    QTemporaryDir m_dir;
    // Raised before use, giving root1.scd, root2.scd and so on. A number is not used twice, so a
    // window does not meet the schedule of an earlier test.
    int m_fileNumber = 0;
    // Not owned through this pointer: the window deletes itself when closed (WA_DeleteOnClose).
    // Whoever closes or deletes it has to set this to null, as cleanup() tests it.
    KvMainWindow* m_window = nullptr;

    QString newSchedulePath() { return m_dir.filePath(QStringLiteral("root%1.scd").arg(++m_fileNumber)); }

    // Returns null when one of the three waits runs out, which the callers turn into a failure
    // with QVERIFY. m_window is set by then in any case, so cleanup() closes a window that never
    // became ready too. A path is given when a stored window configuration is to be met.
    KvMainWindow* openWindow(const QString& path = QString())
    {
        m_window = new KvMainWindow(path.isEmpty() ? newSchedulePath() : path);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        // wait() sees only what is emitted while it runs, so nothing between the constructor and
        // this wait may process events.
        QSignalSpy initialized(m_window, &KvMainWindow::initialized);
        if (!initialized.wait(15000))
            return nullptr;
        // The tests count on this size: presses at fixed points such as (5, 300) have to land
        // beside a dialog, and the editor's expected positions are worked out for a width of 1400.
        m_window->resize(1400, 800);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window))
            return nullptr;
        // The waiting screen takes the clicks until the first load has ended.
        if (!QTest::qWaitFor([this] { return !prop(find("waitingScreen"), "visible").toBool(); }, 5000))
            return nullptr;
        return m_window;
    }

    // The context property holds a plain QObject pointer; the result is null if the property is
    // missing or holds another type.
    KvTimeInfo* blankTimeInfo() const
    {
        return qobject_cast<KvTimeInfo*>(
            m_window->engine()->rootContext()->contextProperty(QStringLiteral("kvcblanktimeinfo")).value<QObject*>());
    }

    // Null while the document has no root, or when its root is not an item; find() allows for
    // that.
    QQuickItem* root() const { return qobject_cast<QQuickItem*>(m_window->quickWidget()->rootObject()); }
    QQuickWindow* quickWindow() const { return m_window->quickWidget()->quickWindow(); }

    // Any object of the document by object name, popups in the overlay included.
    QObject* find(const QString& name) const
    {
        // findChild looks at descendants only, so the root itself has to be compared by hand.
        if (root() && root()->objectName() == name)
            return root();
        // findChild follows QObject parents, not visual ones. The scene's content item and the
        // root document can therefore reach different objects, and both trees are searched, the
        // scene first.
        if (QObject* found = quickWindow()->contentItem()->findChild<QObject*>(name))
            return found;
        return root() ? root()->findChild<QObject*>(name) : nullptr;
    }
    // Searches the same two trees as find() and drops what both reach. The order is that of the
    // search and says nothing about positions on screen. Unlike find(), it needs a loaded root.
    QList<QObject*> findAll(const QString& name) const
    {
        QList<QObject*> found = quickWindow()->contentItem()->findChildren<QObject*>(name);
        for (QObject* object : root()->findChildren<QObject*>(name)) {
            if (!found.contains(object))
                found << object;
        }
        return found;
    }
    // Null also when the object exists but is no item; a popup or dialog of Qt Quick Controls is a
    // plain QObject, so use find() for those.
    QQuickItem* item(const QString& name) const { return qobject_cast<QQuickItem*>(find(name)); }

    // The scene of a QQuickWidget fills the widget from its top left corner, so scene coordinates
    // serve as widget coordinates. toPoint() rounds to the nearest pixel.
    QPoint widgetPoint(QQuickItem* item, QPointF at) const { return item->mapToScene(at).toPoint(); }
    QPoint widgetCenter(QQuickItem* item) const
    {
        return widgetPoint(item, QPointF(item->width() / 2, item->height() / 2));
    }
    // The item must exist and be laid out, since its centre is worked out from its present size.
    // The events go to the widget, which passes them to the scene as it does for a real mouse.
    void click(QQuickItem* item)
    {
        // Moving there first gives the item its hover state before the press, as a real pointer
        // would.
        QTest::mouseMove(m_window->quickWidget(), widgetCenter(item));
        QTest::mouseClick(m_window->quickWidget(), Qt::LeftButton, Qt::NoModifier, widgetCenter(item));
    }
    // A button of a library dialog: standard by flag, else additional by key.
    QQuickItem* dialogButton(QObject* dialog, int standard, const QString& key = QString())
    {
        // Stays invalid if the dialog lacks the function or the button, and the result is then
        // null. With a key given, `standard` is ignored, which is why moveToDate() passes 0 for
        // it.
        QVariant button;
        if (key.isEmpty())
            QMetaObject::invokeMethod(dialog, "standardButton", Q_RETURN_ARG(QVariant, button), Q_ARG(QVariant, standard));
        else
            QMetaObject::invokeMethod(dialog, "additionalButton", Q_RETURN_ARG(QVariant, button), Q_ARG(QVariant, key));
        return qobject_cast<QQuickItem*>(button.value<QObject*>());
    }

    // The slot blocks of the week view showing `date`, by name.
private slots:
    // Runs once, before any window exists: windows read the shared configuration, and with the
    // automatic holiday import off the tests do not depend on data from outside.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KvConfig::instance()->load();
        KvConfig::instance()->setAutoImportHolidays(false, false);
    }

    // Qt Test runs this after every data row, also after a failed one. A test that has deleted its
    // window itself leaves m_window null, as nestedQuestionsEndWithWindow() does, and only the two
    // last steps remain.
    void cleanup()
    {
        if (m_window) {
            m_window->calendarManager()->setClosing(true);
            m_window->close();
            m_window = nullptr;
        }
        // Closing may finish later, so this waits until no window is listed any more; otherwise
        // the next row could start beside the old one.
        QTRY_COMPARE(KvWindowList::instance()->count(), qsizetype(0));
        // Deferred deletions normally wait for the event loop. Carrying them out here ends the old
        // objects before the next row makes new ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The document as the shell and the manager see it: ids, the waiting screen from creation until the
    // first load ends, the menu bar above the split view, the root handed to the main window.
    void startUp()
    {
        // Made by hand and not by openWindow(), which returns only once the waiting screen has
        // gone, while the next checks are about the time before that.
        auto* window = new KvMainWindow(newSchedulePath());
        m_window = window;
        window->setAttribute(Qt::WA_DeleteOnClose);
        // No event has been processed since the constructor, so these checks see the state the
        // window is created in. A wait placed before them could let the first load end and hide
        // the waiting screen.
        QCOMPARE(root()->objectName(), QStringLiteral("rootItem"));
        QCOMPARE(prop(root(), "dialogVisibled").toBool(), true);
        QCOMPARE(prop(find("waitingScreen"), "visible").toBool(), true);
        QCOMPARE(prop(find("waitingScreen"), "message").toString(), QStringLiteral("Starting up..."));
        QSignalSpy initialized(window, &KvMainWindow::initialized);
        QVERIFY(initialized.wait(15000));
        window->resize(1400, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(prop(find("waitingScreen"), "visible").toBool(), false);
        QCOMPARE(prop(root(), "dialogVisibled").toBool(), false);
        QCOMPARE(window->mainQmlItem(), root());

        QCOMPARE(qmlIdOf(root()), QStringLiteral("rootItem"));
        for (const char* id : { "sideView", "mainView", "monthView", "kvMonthCalendar2" }) {
            QQuickItem* view = item(QString::fromLatin1(id));
            QVERIFY2(view, id);
            QCOMPARE(qmlIdOf(view), QString::fromLatin1(id));
            // The centre is converted to the root's coordinates and looked up with this one id
            // allowed. The main window tells the views apart by id, so renaming an id in the
            // document fails here even if the object name stays.
            QCOMPARE(KvCommonUtils::findItemAt(root(), view->mapToItem(root(), QPointF(view->width() / 2, view->height() / 2)),
                         { QString::fromLatin1(id) }), view);
        }
        auto* splitView = item("splitView");
        auto* menu = qvariant_cast<QQuickItem*>(prop(splitView, "mainMenu"));
        QVERIFY(menu);
        QVERIFY(menu->height() > 0);
        QCOMPARE(splitView->y(), menu->y() + menu->height());
        // Siblings are stacked by z first and by child order only where z is equal, so being the
        // last child counts only together with a z that is not negative.
        QVERIFY(menu->z() >= 0);
        // The menu bar was made last: above the waiting screen.
        QCOMPARE(root()->childItems().last(), menu);

        // The slot editor's backdrop carries the calendar colours of the window's theme and stays hidden.
        QObject* backdrop = find("dialogBase");
        QVERIFY(backdrop);
        QCOMPARE(prop(backdrop, "visible").toBool(), false);
        // A missing property would read as false and pass for a light theme in the next
        // comparison, so its existence is checked first.
        QCOMPARE(prop(backdrop, "darkTheme").isValid(), true);
        QCOMPARE(prop(backdrop, "darkTheme").toBool(), prop(root(), "darkMode").toBool());
        QVERIFY(prop(backdrop, "backgroundColor").value<QColor>().isValid());
        QCOMPARE(prop(backdrop, "color").value<QColor>(), QColor::fromRgbF(0, 0, 0, 0.6));
    }

    // Toggling the side swaps the side and month views around the main view, and back.
    void sidePosition_data()
    {
        // Each row gives the number of toggles and the views expected from left to right. Two
        // toggles must give the starting order again.
        QTest::addColumn<int>("toggles");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("start") << 0 << QStringList{ "sideView", "mainView", "monthView" };
        QTest::newRow("once") << 1 << QStringList{ "monthView", "mainView", "sideView" };
        QTest::newRow("twice") << 2 << QStringList{ "sideView", "mainView", "monthView" };
    }
    void sidePosition()
    {
        QFETCH(int, toggles);
        QFETCH(QStringList, order);
        QVERIFY(openWindow());
        for (int i = 0; i < toggles; ++i)
            m_window->action(Act_ToggleSideViewPosition)->trigger();
        for (int i = 0; i < order.size(); ++i) {
            QObject* view = find(order[i]);
            // Polled, since the views may be rearranged after the action has returned. The main
            // view is at index 1 in every row; only the two outer views have an itemIndex to
            // compare.
            QTRY_COMPARE(call(root(), "indexOfItemInSplitView", { QVariant::fromValue(view) }).toInt(), i);
            if (order[i] != QLatin1String("mainView"))
                QCOMPARE(prop(view, "itemIndex").toInt(), i);
        }
        // The main view's links to its neighbours have to follow the swap too, not only the order
        // on screen.
        QCOMPARE(qvariant_cast<QObject*>(prop(find("mainView"), "leftView")), find(order[0]));
        QCOMPARE(qvariant_cast<QObject*>(prop(find("mainView"), "rightView")), find(order[2]));
        // The hide button of the side view sits on the edge facing the main view.
        QCOMPARE(prop(find("sideHideRight"), "visible").toBool(), order[0] == QLatin1String("sideView"));
        QCOMPARE(prop(find("sideHideLeft"), "visible").toBool(), order[2] == QLatin1String("sideView"));
    }

    // A window stored with the side view at the right end and collapsed opens that way.
    void restoreCollapsedSide()
    {
        const QString path = newSchedulePath();
        auto stored = QSharedPointer<KvWindowConfig>::create();
        stored->setUrl(path);
        stored->setSideViewPosition(2);
        stored->setSideViewCollapsed(true);
        stored->setSideViewWidth(260);
        // Has to be registered before the window is made: the window finds its configuration by
        // the schedule path. The check after opening makes sure it took this very object and not a
        // new one.
        KvConfig::instance()->addWindowConfig(stored);
        QVERIFY(openWindow(path));
        QCOMPARE(m_window->windowConfig().data(), stored.data());
        auto* side = item("sideView");
        // The view is 0 wide although 260 is stored: collapsing is a state of its own and does not
        // replace the width.
        QTRY_COMPARE(side->width(), 0.0);
        QCOMPARE(call(root(), "indexOfItemInSplitView", { QVariant::fromValue<QObject*>(side) }).toInt(), 2);
        // The button that brings a collapsed view back sits at the main view's edge towards it,
        // here the right one. The month view is at the left end then, so its own hide button is on
        // its right.
        QTRY_COMPARE(prop(find("mainShowRight"), "visible").toBool(), true);
        QCOMPARE(prop(find("mainShowRight"), "toolTipText").toString(), QStringLiteral("Show Side View"));
        QCOMPARE(prop(find("mainShowLeft"), "visible").toBool(), false);
        QCOMPARE(prop(find("monthHideRight"), "visible").toBool(), true);
        // The logo row is mirrored so the logo sits at the window's edge.
        QCOMPARE(stored->sideViewWidth(), 260.0);

        // The stored width has stayed 260 while the view was 0 wide, and that is the width the
        // click has to bring back.
        click(item("mainShowRight"));
        QTRY_COMPARE(prop(side, "collapsed").toBool(), false);
        QTRY_COMPARE(side->width(), 260.0);
        // The side view's collapsed state is stored as a number, with 0 for expanded.
        QCOMPARE(stored->sideViewCollapsed(), 0.0);
        QTRY_COMPARE(prop(side, "expanded").toBool(), true);
    }

    // Widths stay within the limits, and the stored width follows.
    void widthLimits_data()
    {
        // The side view is held between 200 and 640: 1000 becomes 640, 100 becomes 200, and 333
        // stays. The month view has the same lower limit, but 700 passes, so the 640 does not
        // apply to it.
        QTest::addColumn<QString>("view");
        QTest::addColumn<double>("wanted");
        QTest::addColumn<double>("expected");
        QTest::newRow("side too wide") << "sideView" << 1000.0 << 640.0;
        QTest::newRow("side too narrow") << "sideView" << 100.0 << 200.0;
        QTest::newRow("side within") << "sideView" << 333.0 << 333.0;
        QTest::newRow("month wide") << "monthView" << 700.0 << 700.0;
        QTest::newRow("month too narrow") << "monthView" << 50.0 << 200.0;
    }
    void widthLimits()
    {
        QFETCH(QString, view);
        QFETCH(double, wanted);
        QFETCH(double, expected);
        QVERIFY(openWindow());
        KvWindowConfig* config = m_window->windowConfig().data();
        const bool side = view == QLatin1String("sideView");
        // From a width within the limits, so that the width changes.
        if (side)
            config->setSideViewWidth(300);
        else
            config->setMonthViewWidth(300);
        QTRY_COMPARE(item(view)->width(), 300.0);
        if (side)
            config->setSideViewWidth(wanted);
        else
            config->setMonthViewWidth(wanted);
        // The configuration takes the wanted value first, then the view limits it, then the
        // limited width goes back into the configuration. For a wanted 1000 the view ends at 640,
        // and the stored 1000 has to become 640 as well, so both are polled.
        QTRY_COMPARE(item(view)->width(), expected);
        QTRY_COMPARE(side ? config->sideViewWidth() : config->monthViewWidth(), expected);
    }

    // Collapsing and expanding animate the width; no width is stored meanwhile, and the stored width
    // after expanding is the one from before.
    void collapseKeepsStoredWidth_data()
    {
        // The button names fit the starting layout, side view left and month view right: the hide
        // button is on the view's edge facing the main view, the show button on the main view's
        // edge facing the view.
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("hideButton");
        QTest::addColumn<QString>("showButton");
        QTest::newRow("side") << "sideView" << "sideHideRight" << "mainShowLeft";
        QTest::newRow("month") << "monthView" << "monthHideLeft" << "mainShowRight";
    }
    void collapseKeepsStoredWidth()
    {
        QFETCH(QString, view);
        QFETCH(QString, hideButton);
        QFETCH(QString, showButton);
        QVERIFY(openWindow());
        KvWindowConfig* config = m_window->windowConfig().data();
        const bool side = view == QLatin1String("sideView");
        if (side)
            config->setSideViewWidth(300);
        else
            config->setMonthViewWidth(300);
        auto* target = item(view);
        QTRY_COMPARE(target->width(), 300.0);
        auto stored = [&] { return side ? config->sideViewWidth() : config->monthViewWidth(); };
        // The configuration keeps the side view's state as a number and the month view's as a
        // bool; both become a bool here so that one test body serves both rows.
        auto collapsedStored = [&] { return side ? config->sideViewCollapsed() != 0 : config->monthViewCollapsed(); };

        // While the width animates no width is stored, and the content keeps to one edge.
        QList<double> widths;
        QList<bool> expandedWhileAnimating;
        // Runs at every step of the animation, which is the only way to see a width stored in
        // between and put right again later. A failing QCOMPARE leaves just the lambda but still
        // fails the test.
        auto connection = connect(target, &QQuickItem::widthChanged, this, [&] {
            widths << target->width();
            // Only steps below the full 300 count, as the view may already be expanded when it
            // reaches 300. A step at 299 has to find it not expanded.
            if (target->width() < 300)
                expandedWhileAnimating << prop(target, "expanded").toBool();
            QCOMPARE(stored(), 300.0);
        });
        click(item(hideButton));
        QTRY_COMPARE(prop(target, "expanded").toBool(), false);
        // The collapsed state is stored at the start of the animation, so this holds before the
        // width has come down to 0.
        QVERIFY(collapsedStored());
        QTRY_COMPARE(target->width(), 0.0);
        // Shows that the width did change and the checks in the handler have run.
        QVERIFY(!widths.isEmpty());
        QCOMPARE(stored(), 300.0);
        QTRY_COMPARE(prop(find(showButton), "visible").toBool(), true);

        // Emptied so that the later check speaks for the expanding alone. The list of expanded
        // states is kept and covers both directions.
        widths.clear();
        click(item(showButton));
        QTRY_VERIFY(!collapsedStored());
        QTRY_COMPARE(target->width(), 300.0);
        QTRY_COMPARE(prop(target, "expanded").toBool(), true);
        disconnect(connection);
        QVERIFY(!widths.isEmpty());
        QVERIFY(!expandedWhileAnimating.contains(true));
        QCOMPARE(stored(), 300.0);
        QCOMPARE(prop(find(showButton), "visible").toBool(), false);
    }

    // The handle grabs 2 pixels either side of its line, not 3; beside a collapsed view it is disabled
    // while hovered.
    void handleGrabStrip_data()
    {
        // The strip is five pixels wide, offsets -2 to 2; the rows test both of its ends and the
        // first pixel beyond each.
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("grabs");
        QTest::newRow("on the line") << 0 << true;
        QTest::newRow("2 left") << -2 << true;
        QTest::newRow("2 right") << 2 << true;
        QTest::newRow("3 left") << -3 << false;
        QTest::newRow("3 right") << 3 << false;
    }
    void handleGrabStrip()
    {
        QFETCH(int, offset);
        QFETCH(bool, grabs);
        QVERIFY(openWindow());
        m_window->windowConfig()->setSideViewWidth(300);
        auto* side = item("sideView");
        QTRY_COMPARE(side->width(), 300.0);
        QTest::qWait(300); // the restore timers have run
        QQuickWidget* widget = m_window->quickWidget();
        // The handle's line is the right edge of the side view, taken at half height. With the
        // view starting at 0 and 300 wide the line is at x 300, and the row "2 left" presses at
        // 298.
        const QPointF line = side->mapToScene(QPointF(side->width(), side->height() / 2));
        const QPoint start(qRound(line.x()) + offset, qRound(line.y()));
        QTest::mouseMove(widget, start);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, start);
        // Moves in steps of 10 up to 50, since a drag begins only after the pointer has moved some
        // way with the button down. The width follows the distance and not the pointer's place:
        // pressed at 298 and released at 348, the view is still 350 wide.
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(widget, start + QPoint(10 * step, 0));
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, start + QPoint(50, 0));
        if (grabs)
            QTRY_COMPARE(side->width(), 350.0);
        else
            QCOMPARE(side->width(), 300.0);
    }

    void handleDisabledBesideCollapsed()
    {
        QVERIFY(openWindow());
        auto* side = item("sideView");
        // Gives the window's restore timers time to run, as in handleGrabStrip(), so that they do
        // not interfere with the collapse.
        QTest::qWait(300);
        click(item("sideHideRight"));
        QTRY_COMPARE(side->width(), 0.0);
        QList<QObject*> handles = findAll(QStringLiteral("splitHandle"));
        QCOMPARE(handles.size(), 2);
        // findAll() promises no order from left to right, so the two handles are sorted by x
        // below. The left one is beside the collapsed side view.
        auto* left = qobject_cast<QQuickItem*>(handles[0]);
        auto* right = qobject_cast<QQuickItem*>(handles[1]);
        if (left->x() > right->x())
            std::swap(left, right);
        QQuickWidget* widget = m_window->quickWidget();
        const QPoint onLeft = widgetPoint(left, QPointF(0, left->height() / 2));
        // Two moves, so that a move event reaches the line itself and the handle sees the pointer
        // there. The press comes only after the handle has been disabled by that hover.
        QTest::mouseMove(widget, onLeft + QPoint(0, 5));
        QTest::mouseMove(widget, onLeft);
        QTRY_COMPARE(left->isEnabled(), false);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, onLeft);
        QTest::mouseMove(widget, onLeft + QPoint(60, 0));
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, onLeft + QPoint(60, 0));
        QCOMPARE(side->width(), 0.0);
        // Leaving the handle enables it again; the other handle stays usable throughout.
        QTest::mouseMove(widget, onLeft + QPoint(300, 0));
        QTRY_COMPARE(left->isEnabled(), true);
        const QPoint onRight = widgetPoint(right, QPointF(0, right->height() / 2));
        QTest::mouseMove(widget, onRight);
        // A wrongly disabled handle would change only after the move has been handled; the pause
        // gives it time to before the check.
        QTest::qWait(50);
        QCOMPARE(right->isEnabled(), true);
    }

    // The waiting screen: the last of show and hide wins, also during a fade.
    void waitingScreenLastRequestWins_data()
    {
        // A request is "show:" followed by the message, "hide", or "wait", which waits until the
        // screen is fully opaque. Without a "wait" between them, requests follow at once, so
        // "hide", "show:B" asks for the screen while it is fading out.
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("visible");
        QTest::newRow("show during fade-out") << QStringList{ "show:A", "wait", "hide", "show:B" } << true;
        QTest::newRow("hide during fade-in") << QStringList{ "show:A", "hide" } << false;
        QTest::newRow("show again while shown") << QStringList{ "show:A", "wait", "show:B" } << true;
        QTest::newRow("hide while hidden") << QStringList{ "hide" } << false;
    }
    void waitingScreenLastRequestWins()
    {
        QFETCH(QStringList, requests);
        QFETCH(bool, visible);
        QVERIFY(openWindow());
        QObject* screen = find("waitingScreen");
        QTRY_COMPARE(prop(screen, "visible").toBool(), false);
        KvCalendarManager* manager = m_window->calendarManager();
        QString lastText;
        for (const QString& request : requests) {
            if (request == QLatin1String("wait")) {
                QTRY_COMPARE(prop(screen, "opacity").toDouble(), 1.0);
            } else if (request == QLatin1String("hide")) {
                emit manager->requestToCloseWaitingScreen();
            } else {
                // Drops the five characters of "show:", so "show:B" gives "B". The last text shown
                // is the one the screen has to carry at the end.
                lastText = request.mid(5);
                emit manager->requestToOpenWaitingScreen(lastText);
            }
        }
        // Every fade has ended and no request waits for one (a fade's end carries out a request that came
        // during it, on the next turn).
        auto settled = [screen] {
            // The fades are direct children of the screen. They are recognised by a part of the
            // class name, as the QML engine's class names have additions before and after it.
            for (const QObject* child : screen->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (QByteArray(child->metaObject()->className()).contains("SequentialAnimation")
                    && child->property("running").toBool())
                    return false;
            }
            // Between the end of a fade and the turn that carries out a waiting request nothing is
            // running; only the difference between the wanted and the actual state shows that more
            // is to come.
            return prop(screen, "wanted").toBool() == prop(screen, "visible").toBool();
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
        QCOMPARE(prop(screen, "visible").toBool(), visible);
        QCOMPARE(prop(root(), "dialogVisibled").toBool(), visible);
        if (visible) {
            QCOMPARE(prop(screen, "opacity").toDouble(), 1.0);
            QCOMPARE(prop(screen, "message").toString(), lastText);
        }
    }

    // The Yes/No question of native code: Yes answers 1, anything else 0; a second question asked
    // while the first waits is answered first, then the first is asked again.
    void yesNoQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << "yes" << 1;
        QTest::newRow("no") << "no" << 0;
        QTest::newRow("escape") << "escape" << 0;
        QTest::newRow("press outside") << "outside" << 0;
    }
    void yesNoQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(int, result);
        QVERIFY(openWindow());
        KvCalendarManager* manager = m_window->calendarManager();
        QObject* dialog = find("messageDialog");
        // -1 is neither answer, so the polling below can tell that the question has returned.
        int got = -1;
        bool answered = false;
        QTimer driver;
        driver.setInterval(20);
        // openMessageDialog() returns only once the question is answered, so the answer has to
        // come from a timer that runs while it waits. `answered` keeps later ticks from clicking a
        // dialog that is already closing.
        connect(&driver, &QTimer::timeout, this, [&] {
            if (answered || !prop(dialog, "opened").toBool())
                return;
            answered = true;
            if (answer == QLatin1String("yes"))
                click(dialogButton(dialog, QDialogButtonBox::Yes));
            else if (answer == QLatin1String("no"))
                click(dialogButton(dialog, QDialogButtonBox::No));
            else if (answer == QLatin1String("escape"))
                QTest::keyClick(quickWindow(), Qt::Key_Escape);
            else
                QTest::mouseClick(m_window->quickWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 300));
        });
        driver.start();
        // Asked from the event loop and not directly, since the test function itself would
        // otherwise stand still in the call; this way it goes on to the polling below.
        QTimer::singleShot(0, this, [&] { got = manager->openMessageDialog(QStringLiteral("Question"), QStringLiteral("Go on?")); });
        QTRY_COMPARE_WITH_TIMEOUT(got, result, 10000);
        QCOMPARE(prop(dialog, "title").toString(), QStringLiteral("Question"));
        QVERIFY(m_window->menuBar()->isEnabled());
    }

    void nestedYesNoQuestions()
    {
        QVERIFY(openWindow());
        KvCalendarManager* manager = m_window->calendarManager();
        QObject* dialog = find("messageDialog");
        int first = -1;
        int second = -1;
        QStringList shown;
        int step = 0;
        QTimer driver;
        driver.setInterval(20);
        // The steps: "First?" opens and "Second?" is asked (0 to 1), "Second?" is answered Yes (1
        // to 2), and once "First?" is back it is answered No (2 to 3). `step` moves on before each
        // action, so a tick during the action does not repeat it.
        connect(&driver, &QTimer::timeout, this, [&] {
            if (!prop(dialog, "opened").toBool())
                return;
            const QString message = prop(dialog, "message").toString();
            if (shown.isEmpty() || shown.last() != message || step == 2)
                shown << message;
            if (step == 0 && message == QLatin1String("First?")) {
                step = 1;
                // Posted, so that the tick ends before the second question starts to wait; asked
                // from inside the tick, it would hold up the timer that has to answer it.
                QTimer::singleShot(0, manager, [&] { second = manager->openMessageDialog(QStringLiteral("Q2"), QStringLiteral("Second?")); });
            } else if (step == 1 && message == QLatin1String("Second?")) {
                step = 2;
                click(dialogButton(dialog, QDialogButtonBox::Yes));
            } else if (step == 2 && second >= 0 && message == QLatin1String("First?")) {
                step = 3;
                click(dialogButton(dialog, QDialogButtonBox::No));
            }
        });
        driver.start();
        QTimer::singleShot(0, manager, [&] { first = manager->openMessageDialog(QStringLiteral("Q1"), QStringLiteral("First?")); });
        // The first call is the outer one and cannot return before the second, so waiting for it
        // covers both.
        QTRY_VERIFY_WITH_TIMEOUT(first >= 0, 15000);
        QCOMPARE(second, 1);
        QCOMPARE(first, 0);
        QVERIFY(!prop(dialog, "visible").toBool() || !prop(dialog, "opened").toBool());
        QVERIFY(m_window->menuBar()->isEnabled());
    }

    // Destroying the window while two questions wait ends both, answering No.
    void nestedQuestionsEndWithWindow()
    {
        QVERIFY(openWindow());
        KvCalendarManager* manager = m_window->calendarManager();
        // The dialog goes with the window while the timer keeps ticking, so the pointer has to
        // turn null by itself.
        QPointer<QObject> dialog = find("messageDialog");
        int first = -1;
        int second = -1;
        int step = 0;
        QTimer driver;
        driver.setInterval(20);
        connect(&driver, &QTimer::timeout, this, [&] {
            if (!dialog || !prop(dialog, "opened").toBool())
                return;
            const QString message = prop(dialog, "message").toString();
            if (step == 0 && message == QLatin1String("First?")) {
                step = 1;
                QTimer::singleShot(0, manager, [&, manager] { second = manager->openMessageDialog(QStringLiteral("Q2"), QStringLiteral("Second?")); });
            } else if (step == 1 && message == QLatin1String("Second?")) {
                step = 2;
                // The member is emptied before the delete, so cleanup() does not touch the window
                // again. It is deleted outright and not closed, while both calls are still waiting
                // further down the stack.
                KvMainWindow* window = m_window;
                m_window = nullptr;
                delete window;
            }
        });
        driver.start();
        QTimer::singleShot(0, manager, [&, manager] { first = manager->openMessageDialog(QStringLiteral("Q1"), QStringLiteral("First?")); });
        QTRY_VERIFY_WITH_TIMEOUT(first >= 0, 15000);
        QCOMPARE(second, 0);
        QCOMPARE(first, 0);
    }

    // A callback dialog answers each question once: the clicked button's role, else the reject role.
    void callbackDialog_data()
    {
        // Yes and No report the role of their own button; Escape and a press outside choose no
        // button and count as the reject role.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("role");
        QTest::newRow("yes button") << "yes" << int(QDialogButtonBox::YesRole);
        QTest::newRow("no button") << "no" << int(QDialogButtonBox::NoRole);
        QTest::newRow("escape") << "escape" << int(QDialogButtonBox::RejectRole);
        QTest::newRow("press outside") << "outside" << int(QDialogButtonBox::RejectRole);
    }
    void callbackDialog()
    {
        QFETCH(QString, action);
        QFETCH(int, role);
        QVERIFY(openWindow());
        KvCalendarManager* manager = m_window->calendarManager();
        QMap<int, int> calls;
        KvCallbackInfo info;
        // All three roles get a counting callback, so an answer under a wrong role is counted too
        // instead of going unnoticed. Each lambda copies its role, as the loop variable changes.
        for (int r : { QDialogButtonBox::YesRole, QDialogButtonBox::NoRole, QDialogButtonBox::RejectRole })
            info.setCallback(r, [&calls, r] { ++calls[r]; });
        manager->openDialogWithCallback(QStringLiteral("Asked"), QStringLiteral("<b>Sure?</b>"),
            QDialogButtonBox::Yes | QDialogButtonBox::No, ICT_Question, info, Qt::RichText);
        QObject* dialog = nullptr;
        // The dialog is made on request, so each poll looks it up anew; the assignment keeps the
        // one found for the checks that follow.
        QTRY_VERIFY((dialog = find("callbackDialog")) && prop(dialog, "opened").toBool());
        QCOMPARE(prop(dialog, "title").toString(), QStringLiteral("Asked"));
        QCOMPARE(prop(dialog, "iconType").toString(), QStringLiteral("question"));
        QCOMPARE(prop(root(), "dialogVisibled").toBool(), true);
        // Turns null when the dialog is destroyed, which is how the test sees the end of it.
        // `dialog` itself must not be used after that.
        QPointer<QObject> guard = dialog;
        if (action == QLatin1String("yes"))
            click(dialogButton(dialog, QDialogButtonBox::Yes));
        else if (action == QLatin1String("no"))
            click(dialogButton(dialog, QDialogButtonBox::No));
        else if (action == QLatin1String("escape"))
            QTest::keyClick(quickWindow(), Qt::Key_Escape);
        else
            QTest::mouseClick(m_window->quickWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 300));
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(calls.value(role), 1);
        // The right role was called once; the sum over all roles also rules out a second answer,
        // such as a reject that follows a button when the dialog closes.
        int total = 0;
        for (int count : calls)
            total += count;
        QCOMPARE(total, 1);
        QCOMPARE(prop(root(), "dialogVisibled").toBool(), false);
    }

    // Texts from files and other programs show as plain text in the warning, file-path and waiting screens.
    void plainTextOfOutsideTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("saving failed") << "saving";
        QTest::newRow("opening failed") << "opening";
        QTest::newRow("file path") << "path";
    }
    void plainTextOfOutsideTexts()
    {
        QFETCH(QString, kind);
        QVERIFY(openWindow());
        KvCalendarManager* manager = m_window->calendarManager();
        // Holds tags, an image reference and an entity, all of which rich text would interpret. As
        // plain text it has to arrive character for character, with "&amp;" still written out.
        const QString text = QStringLiteral("<img src=\"file:///x.png\"><b>/tmp/a&amp;b</b>");
        QString dialogName = QStringLiteral("warningDialog");
        if (kind == QLatin1String("saving")) {
            emit manager->savingScheduleFailed(text);
        } else if (kind == QLatin1String("opening")) {
            emit manager->openingScheduleFailed(text);
        } else {
            emit manager->showFilePathRequested(text);
            dialogName = QStringLiteral("filePathDialog");
        }
        QObject* dialog = nullptr;
        QTRY_VERIFY((dialog = find(dialogName)) && prop(dialog, "opened").toBool());
        // The file-path dialog keeps its text in a label with an object name; the warning dialog
        // hands out its label through the `contents` property.
        QObject* label = kind == QLatin1String("path") ? find("pathLabel") : qvariant_cast<QObject*>(prop(dialog, "contents"));
        QVERIFY(label);
        QCOMPARE(prop(label, "text").toString(), text);
        QCOMPARE(prop(label, "textFormat").toInt(), int(Qt::PlainText));
        if (kind == QLatin1String("saving"))
            QCOMPARE(prop(dialog, "title").toString(), QStringLiteral("Error Occurred while Saving"));
        // The file-path dialog only informs, so its icon type is empty.
        QCOMPARE(prop(dialog, "iconType").toString(), kind == QLatin1String("path") ? QString() : QStringLiteral("warning"));
        QPointer<QObject> guard = dialog;
        QTest::keyClick(quickWindow(), Qt::Key_Escape);
        QTRY_VERIFY(guard.isNull());
    }

    // "Move to Date" moves to a real date of the selector and refuses an invalid one.
    void moveToDate()
    {
        QVERIFY(openWindow());
        KvCalendarManager* manager = m_window->calendarManager();
        QSignalSpy moved(manager, &KvCalendarManager::moveToDate);
        emit manager->requestToOpenMoveToDateDialog();
        QObject* dialog = nullptr;
        QTRY_VERIFY((dialog = find("moveToDateDialog")) && prop(dialog, "opened").toBool());
        QCOMPARE(prop(dialog, "title").toString(), QStringLiteral("Move to Date"));
        auto* selector = qvariant_cast<QObject*>(prop(dialog, "selector"));
        QVERIFY(selector);
        QQuickItem* move = dialogButton(dialog, 0, QStringLiteral("move"));
        QVERIFY(move);
        QCOMPARE(prop(move, "text").toString(), QStringLiteral("Move"));

        // No day chosen: no date, Move does nothing.
        QObject* dayBox = qvariant_cast<QObject*>(prop(selector, "dayComboBox"));
        QVERIFY(dayBox);
        QTest::qWait(100);
        // Forgets moves signalled up to here, so the count below concerns only the attempt without
        // a day.
        moved.clear();
        // Index -1 means no choice in a combo box, which leaves the selector without a valid date.
        QVERIFY(dayBox->setProperty("currentIndex", -1));
        QTRY_COMPARE(prop(move, "enabled").toBool(), false);
        // Emits the dialog's signal directly, past the disabled button, to show that the handler
        // refuses an invalid date as well. The dialog has to stay open.
        QMetaObject::invokeMethod(dialog, "accepted");
        QTest::qWait(50);
        QCOMPARE(moved.count(), 0);
        QVERIFY(prop(dialog, "visible").toBool());

        // The index counts from 0, so 4 is the 5th, a day that every month has.
        QVERIFY(dayBox->setProperty("currentIndex", 4));
        QTRY_COMPARE(prop(move, "enabled").toBool(), true);
        // Read before the click, as the selector is destroyed together with the dialog.
        const QDate wanted = prop(selector, "selectedDate").toDate();
        QVERIFY(wanted.isValid());
        QCOMPARE(wanted.day(), 5);
        QPointer<QObject> guard = dialog;
        click(move);
        QTRY_VERIFY(!moved.isEmpty());
        QCOMPARE(moved.last().first().toDate(), wanted);
        QTRY_VERIFY(guard.isNull());
    }

    // The context menu stays shut while the waiting screen or a dialog shows.
    void contextMenuGuard()
    {
        QVERIFY(openWindow());
        QObject* menu = find("scdContextMenu");
        QVERIFY(menu);
        QCOMPARE(prop(root(), "dialogVisibled").toBool(), false);
        // The root's function returns the dialog it made, so the test closes exactly this one.
        QObject* warning = call(root(), "openWarningDialog", { QStringLiteral("T"), QStringLiteral("M") }).value<QObject*>();
        QVERIFY(warning);
        QTRY_COMPARE(prop(root(), "dialogVisibled").toBool(), true);
        emit m_window->menuHandler()->showContextMenuRequested();
        // Time for the menu to appear if the guard did not hold; without it the check would come
        // too early to notice.
        QTest::qWait(50);
        QCOMPARE(prop(menu, "visible").toBool(), false);
        QPointer<QObject> guard = warning;
        click(dialogButton(warning, QDialogButtonBox::Ok));
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(prop(root(), "dialogVisibled").toBool(), false);

        // The request carries no position, so the pointer is put over the window first. The same
        // request that was refused before now has to open the menu.
        QCursor::setPos(m_window->quickWidget()->mapToGlobal(QPoint(700, 400)));
        emit m_window->menuHandler()->showContextMenuRequested();
        QTRY_COMPARE(prop(menu, "visible").toBool(), true);
        QMetaObject::invokeMethod(menu, "close");
        QTRY_COMPARE(prop(menu, "visible").toBool(), false);
    }

    // The editor opens beside the pointer, inside the window.
    void editorPlacement_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QSize>("windowSize");
        // y -1: resting on the area's bottom; -2: centred on the pointer
        QTest::addColumn<QPoint>("expected");
        // With room enough the editor's left edge is at the pointer's x. At 1300 in a window 1400
        // wide it does not fit to the right and starts 328 further left, at 972. Near the top or
        // bottom the centring on the pointer gives way to the edge.
        QTest::newRow("middle") << QPoint(500, 400) << QSize(1400, 800) << QPoint(500, -2);
        QTest::newRow("right edge: to the left") << QPoint(1300, 400) << QSize(1400, 800) << QPoint(1300 - 328, -2);
        QTest::newRow("top edge") << QPoint(500, 20) << QSize(1400, 800) << QPoint(500, 0);
        QTest::newRow("bottom edge") << QPoint(500, 780) << QSize(1400, 800) << QPoint(500, -1);
    }
    void editorPlacement()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QSize, windowSize);
        QFETCH(QPoint, expected);
        QVERIFY(openWindow());
        m_window->resize(windowSize);
        QTest::qWait(100);
        QQuickWidget* widget = m_window->quickWidget();
        QCursor::setPos(widget->mapToGlobal(pointer));
        // The new position may be reported only after a while, and the editor must not be asked
        // for before that.
        QTRY_COMPARE(widget->mapFromGlobal(QCursor::pos()), pointer);
        KvCalendarManager* manager = m_window->calendarManager();
        QVERIFY(prop(root(), "timeItemEditorInstance").value<QObject*>());
        // The point passed is a null one in every row, so the placement checked here comes from
        // the pointer alone.
        emit manager->showTimeItemEditorRequested(blankTimeInfo(), QPoint(), false);
        QObject* editor = prop(root(), "timeItemEditorInstance").value<QObject*>();
        QTRY_VERIFY(prop(editor, "opened").toBool());
        QCOMPARE(prop(root(), "dialogVisibled").toBool(), true);
        const double height = prop(editor, "height").toDouble();
        const double areaHeight = widget->height();
        // Turns the marks of the data rows into a position, using the editor's real height. For a
        // height of 300 and a pointer at y 400, -2 gives 400 - 150 = 250; -1 gives the widget's
        // height less 300; 0 is taken as it stands.
        const double y = expected.y() == -1 ? areaHeight - height : expected.y() == -2 ? pointer.y() - height / 2 : expected.y();
        QCOMPARE(prop(editor, "x").toDouble(), double(expected.x()));
        QCOMPARE(prop(editor, "y").toDouble(), y);

        emit manager->destroyTimeItemEditorRequested();
        // The root lets go of the editor when it is destroyed, and dialogVisibled has to fall back
        // with it, or the context menu would stay shut.
        QTRY_VERIFY(!prop(root(), "timeItemEditorInstance").value<QObject*>());
        QCOMPARE(prop(root(), "dialogVisibled").toBool(), false);
    }


    // In a window lower than the editor, the editor fills the height from the top.
    void editorInLowWindow()
    {
        QVERIFY(openWindow());
        m_window->resize(900, 260);
        QQuickWidget* widget = m_window->quickWidget();
        // The window shares its height with other parts and may not take the size at once, so the
        // test waits for a low widget and compares with its actual height instead of 260.
        QTRY_VERIFY(widget->height() < 300);
        QCursor::setPos(widget->mapToGlobal(QPoint(100, 100)));
        KvCalendarManager* manager = m_window->calendarManager();
        emit manager->showTimeItemEditorRequested(blankTimeInfo(), QPoint(), false);
        QObject* editor = prop(root(), "timeItemEditorInstance").value<QObject*>();
        QTRY_VERIFY(prop(editor, "opened").toBool());
        QCOMPARE(prop(editor, "y").toDouble(), 0.0);
        QCOMPARE(prop(editor, "height").toDouble(), double(widget->height()));
    }
};

// Makes the application object before the test object, which the windows and the event loop need,
// and runs the private slots in the order they are declared, each with its data rows.
QTEST_MAIN(TestKvRootDocument)
#include "tst_kvrootdocument.moc"
