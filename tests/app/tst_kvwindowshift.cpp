// Shift and the main view's Next button in a real main window, through the X server's keyboard and pointer
// (xdotool): Shift held when a dialog takes the keyboard and let go there. The window forgets the key it
// no longer sees, and a plain click on Next steps one week instead of jumping to the end of the range.
#include "kvcalendarmanager.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvshelldialogs.h"

#include <QApplication>
#include <QFileDialog>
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

    bool edgeBarShown() const
    {
        QQuickItem* bar = itemIn(item("moveButtonRight"), QStringLiteral("edgeBar"));
        return bar && bar->isVisible();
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
        // Never leave a key down for the next case.
        xdo({ QStringLiteral("keyup"), QStringLiteral("shift"), QStringLiteral("ctrl") });
        KvShellDialogs::setSaveFileDialog({});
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
