// Shift and the move buttons of the main and the month view in a real main window, through the X server's
// keyboard and pointer (xdotool): Shift held when a dialog, a dialog of the document or a menu takes the
// keyboard and let go there. The window forgets the key it no longer sees: the buttons show no jump, a
// plain click on Next steps one week instead of jumping to the end of the range, and the window's Next and
// Previous commands step whatever the window last saw of the key.
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvshelldialogs.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLocale>
#include <QQuickItem>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace KvDefs;
using namespace KvRealWindow;

class TestKvWindowShift : public MainWindowTest {
    Q_OBJECT

private:
    KvCalendarManager* manager() const { return m_window->calendarManager(); }

    // Two weeks after the window's today, read once: well inside the loaded range either way.
    QDate m_date;

    bool edgeBarShown(const char* button = "moveButtonRight") const
    {
        QQuickItem* bar = itemIn(item(button), QStringLiteral("edgeBar"));
        return bar && bar->isVisible();
    }

    // The move buttons of both views that show the jump to their edge.
    QStringList buttonsShowingJump() const
    {
        QStringList shown;
        for (const char* button : { "moveButtonLeft", "moveButtonRight", "movePrevious", "moveNext" }) {
            if (edgeBarShown(button))
                shown << QLatin1String(button);
        }
        return shown;
    }

    int monthPage() const { return item("monthList")->property("currentIndex").toInt(); }

    QObject* mainMenu(const char* name) const
    {
        QObject* bar = item("splitView")->property("mainMenu").value<QObject*>();
        return bar ? bar->property(name).value<QObject*>() : nullptr;
    }

    // The shown dialog of the document with that object name, or null.
    QObject* shownDialog(const char* name) const
    {
        for (QObject* dialog : widget()->rootObject()->findChildren<QObject*>(QLatin1String(name))) {
            if (dialog->property("visible").toBool())
                return dialog;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        openWindow(QStringLiteral("shift.orvad"));
        if (QTest::currentTestFailed())
            return;
        const KvDateInfoContainer* dates = manager()->getDateInfoContainer(DIT_Date);
        QTRY_VERIFY(dates->focusedDate().isValid());
        m_date = dates->focusedDate().addDays(14);
    }

    void cleanupTestCase() { QVERIFY(closeMainWindow(m_window)); }

    void cleanup()
    {
        // Never leave a key down, or a menu or dialog open, for the next case.
        xdo({ QStringLiteral("keyup"), QStringLiteral("shift"), QStringLiteral("ctrl") });
        KvShellDialogs::setSaveFileDialog({});
        if (QObject* view = mainMenu("viewMenu"); view && view->property("visible").toBool()) {
            QMetaObject::invokeMethod(view, "close");
            QTRY_VERIFY(!view->property("visible").toBool());
        }
        if (QObject* dialog = shownDialog("moveToDateDialog")) {
            QMetaObject::invokeMethod(dialog, "close");
            QTRY_VERIFY(!shownDialog("moveToDateDialog"));
        }
    }

    // Each row holds Shift in the main view, lets the keyboard go to something else of the window (or
    // not), lets go of the key there, comes back and runs one of the window's step commands: by its keys,
    // or as its menu entry does with Shift still held. The buttons show the jump only while Shift is held
    // with the keyboard in the views, and the command steps once.
    void stepCommandsStepAfterShiftWasHeld_data()
    {
        QTest::addColumn<QString>("away"); // "moveToDate", "menu" or empty: the keyboard stays
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("keys"); // empty: run as its menu entry does, Shift held
        QTest::addColumn<int>("weeks"); // how far the main view moves
        QTest::addColumn<int>("months"); // how far the month view moves

        QTest::newRow("Move to Date, Next in Main View's keys")
            << QStringLiteral("moveToDate") << int(Act_MoveMainViewToNext) << QStringLiteral("ctrl+alt+Right")
            << 1 << 0;
        QTest::newRow("Move to Date, Previous in Main View's keys")
            << QStringLiteral("moveToDate") << int(Act_MoveMainViewToPrevious)
            << QStringLiteral("ctrl+alt+Left") << -1 << 0;
        QTest::newRow("Move to Date, Next in Month View's keys")
            << QStringLiteral("moveToDate") << int(Act_MoveMonthViewToNext) << QStringLiteral("ctrl+alt+Down")
            << 0 << 1;
        QTest::newRow("Move to Date, Previous in Month View's keys")
            << QStringLiteral("moveToDate") << int(Act_MoveMonthViewToPrevious)
            << QStringLiteral("ctrl+alt+Up") << 0 << -1;
        // One row only: once a menu of the bar was closed with Escape, the bar keeps its title current, and a
        // click on it opens nothing.
        QTest::newRow("View menu, Next in Main View's keys")
            << QStringLiteral("menu") << int(Act_MoveMainViewToNext) << QStringLiteral("ctrl+alt+Right") << 1
            << 0;
        QTest::newRow("Shift held, Next in Main View from its menu")
            << QString() << int(Act_MoveMainViewToNext) << QString() << 1 << 0;
        QTest::newRow("Shift held, Previous in Month View from its menu")
            << QString() << int(Act_MoveMonthViewToPrevious) << QString() << 0 << -1;
    }
    void stepCommandsStepAfterShiftWasHeld()
    {
        QFETCH(QString, away);
        QFETCH(int, command);
        QFETCH(QString, keys);
        QFETCH(int, weeks);
        QFETCH(int, months);
        const QString pictureName = QStringLiteral("shift-%1-%2-%3")
                                        .arg(away.isEmpty() ? QStringLiteral("held") : away,
                                            KvConfig::instance()->theme(), QLocale().name());

        if (manager()->viewType() != View_Week) {
            QVERIFY(key(QStringLiteral("ctrl+9")));
            QTRY_COMPARE(int(manager()->viewType()), int(View_Week));
        }
        manager()->onMoveToDate(m_date);
        QVERIFY(mainViewResting());
        QTRY_COMPARE(shownDates(), columnsFor(m_date, true));
        QVERIFY(item("monthList"));
        QTRY_VERIFY(!item("monthList")->property("moving").toBool());
        const int page = monthPage();
        QVERIFY(page > 0);
        // Shift pressed and let go in the views: whatever the last row left, the window has seen it up.
        QVERIFY(key(QStringLiteral("shift")));
        QTRY_VERIFY(!manager()->shiftKeyPressing());
        QVERIFY(buttonsShowingJump().isEmpty());

        // Held in the views, Shift shows the jump on the buttons of both views.
        QVERIFY(xdo({ QStringLiteral("keydown"), QStringLiteral("shift") }));
        QTRY_VERIFY(manager()->shiftKeyPressing());
        const QStringList all { QStringLiteral("moveButtonLeft"), QStringLiteral("moveButtonRight"),
            QStringLiteral("movePrevious"), QStringLiteral("moveNext") };
        QTRY_COMPARE(buttonsShowingJump(), all);

        if (away == QLatin1String("moveToDate")) {
            // Ctrl+Shift+T, let go in the dialog, Escape.
            QVERIFY(xdo({ QStringLiteral("keydown"), QStringLiteral("ctrl") }));
            QVERIFY(key(QStringLiteral("t")));
            QTRY_VERIFY(shownDialog("moveToDateDialog")
                && shownDialog("moveToDateDialog")->property("opened").toBool());
            QVERIFY(xdo({ QStringLiteral("keyup"), QStringLiteral("shift"), QStringLiteral("ctrl") }));
            QTRY_VERIFY(QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier);
            picture(pictureName + QStringLiteral("-dialog"));
            QVERIFY(key(QStringLiteral("Escape")));
            QTRY_VERIFY(!shownDialog("moveToDateDialog"));
        } else if (away == QLatin1String("menu")) {
            // The View menu opened by a click on its title, let go in the menu, Escape.
            QObject* view = mainMenu("viewMenu");
            QObject* bar = item("splitView")->property("mainMenu").value<QObject*>();
            QVERIFY(view && bar);
            QQuickItem* title = nullptr;
            for (int index = 0; index < bar->property("count").toInt() && !title; ++index) {
                QQuickItem* entry = nullptr;
                QMetaObject::invokeMethod(bar, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
                if (entry && entry->property("menu").value<QObject*>() == view)
                    title = entry;
            }
            QVERIFY(title);
            QVERIFY(click(screenPoint(title, QPointF(title->width() / 2, title->height() / 2))));
            QTRY_VERIFY(view->property("opened").toBool());
            QVERIFY(xdo({ QStringLiteral("keyup"), QStringLiteral("shift") }));
            QTRY_VERIFY(QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier);
            picture(pictureName + QStringLiteral("-menu"));
            QVERIFY(key(QStringLiteral("Escape")));
            QTRY_VERIFY(!view->property("visible").toBool());
        }

        QVERIFY(renderTwoFrames());
        picture(pictureName + QStringLiteral("-back"));
        if (away.isEmpty()) {
            QVERIFY(manager()->shiftKeyPressing());
            QCOMPARE(buttonsShowingJump(), all);
        } else {
            // Nothing shows a jump once Shift is up, though the views never saw it go up.
            QVERIFY(!manager()->shiftKeyPressing());
            QCOMPARE(buttonsShowingJump(), QStringList());
        }

        QAction* step = m_window->action(Actions(command));
        QVERIFY(step && step->isEnabled());
        if (keys.isEmpty())
            step->trigger();
        else
            QVERIFY(key(keys));
        // One step of the view the command moves (moving the main view may turn the month page too).
        const QList<QDate> expected = columnsFor(m_date.addDays(7 * weeks), true);
        if (weeks != 0)
            QTRY_COMPARE(shownDates(), expected);
        else
            QTRY_COMPARE(monthPage(), page + months);
        QVERIFY(mainViewResting());
        QTRY_VERIFY(!item("monthList")->property("moving").toBool());
        if (weeks != 0)
            QCOMPARE(shownDates(), expected);
        else
            QCOMPARE(monthPage(), page + months);
    }

    void shiftLetGoInADialogIsForgotten()
    {
        QVERIFY(key(QStringLiteral("ctrl+9")));
        QTRY_COMPARE(int(manager()->viewType()), int(View_Week));
        manager()->onMoveToDate(m_date);
        QVERIFY(mainViewResting());
        QTRY_COMPARE(shownDates(), columnsFor(m_date, true));

        // Held in the window, Shift shows the jump on the buttons.
        QVERIFY(xdo({ QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("shift") }));
        QTRY_VERIFY(manager()->shiftKeyPressing());
        QTRY_VERIFY(edgeBarShown());
        picture(QStringLiteral("shift-held"));

        // New Schedule File's dialog takes the keyboard; Shift is let go there, then the dialog is cancelled.
        // The dialog runs its own event loop: the steps inside it run from a timer started with it.
        bool dialogShown = false;
        bool windowLeft = false;
        bool keysLetGo = false;
        bool escapeCancelled = false;
        bool dialogDone = false;
        KvShellDialogs::setSaveFileDialog([&](QWidget* parent, const QString& caption, const QString& path,
                                              const QString& filter) {
            // A file dialog saving, of the class the program shows.
            QFileDialog dialog(parent, caption, path, filter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            QTimer::singleShot(0, this, [&] {
                dialogShown
                    = QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 30000);
                windowLeft = QTest::qWaitFor([this] { return !m_window->isActiveWindow(); }, 30000);
                keysLetGo = xdo({ QStringLiteral("keyup"), QStringLiteral("shift"), QStringLiteral("ctrl") })
                    && QTest::qWaitFor(
                        [] { return QGuiApplication::queryKeyboardModifiers() == Qt::NoModifier; });
                escapeCancelled = key(QStringLiteral("Escape"))
                    && QTest::qWaitFor([&] { return !dialog.isVisible(); }, 30000);
                if (!escapeCancelled)
                    dialog.reject();
            });
            dialog.exec();
            dialogDone = true;
            return QString();
        });
        QVERIFY(key(QStringLiteral("n")));
        QTRY_VERIFY_WITH_TIMEOUT(dialogDone, 60000);
        QVERIFY(dialogShown);
        QVERIFY(windowLeft);
        QVERIFY(keysLetGo);
        QVERIFY(escapeCancelled);
        // Under a bare X server no window manager hands the keyboard back to the window.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));

        QVERIFY(!manager()->shiftKeyPressing());
        QVERIFY(renderTwoFrames());
        QVERIFY(!edgeBarShown());
        picture(QStringLiteral("shift-forgotten"));

        // A plain click steps one week.
        QQuickItem* next = item("moveButtonRight");
        QVERIFY(next);
        QVERIFY(click(screenPoint(next, QPointF(next->width() / 2, next->height() / 2))));
        const QList<QDate> stepped = columnsFor(m_date.addDays(7), true);
        QTRY_COMPARE(shownDates(), stepped);
        QVERIFY(mainViewResting());
        QCOMPARE(shownDates(), stepped);
    }
};

QTEST_MAIN(TestKvWindowShift)
#include "tst_kvwindowshift.moc"
