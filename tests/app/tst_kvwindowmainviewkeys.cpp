// The main view's Next and Previous keys (Ctrl+Alt+Right and Ctrl+Alt+Left) in a real main window, pressed
// through the X server (xdotool) right after the window has loaded: the day view steps one day, the week
// view one week, as the header's arrow buttons do. Run in English and in Japanese, whose names of the arrow
// keys are arrows.
#include "kvcalendarmanager.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"

#include <QQuickItem>
#include <QTest>

using namespace KvDefs;
using namespace KvRealWindow;

class TestKvWindowMainViewKeys : public MainWindowTest {
    Q_OBJECT

private:
    KvCalendarManager* manager() const { return m_window->calendarManager(); }

    // Two weeks after the window's today, read once: well inside the loaded range either way.
    QDate m_date;

private slots:
    void initTestCase()
    {
        openWindow(QStringLiteral("mainviewkeys.orvad"));
        if (QTest::currentTestFailed())
            return;
        const KvDateInfoContainer* dates = manager()->getDateInfoContainer(DIT_Date);
        QTRY_VERIFY(dates->focusedDate().isValid());
        m_date = dates->focusedDate().addDays(14);
    }

    void cleanupTestCase() { QVERIFY(closeMainWindow(m_window)); }

    void stepByKey_data()
    {
        QTest::addColumn<bool>("week");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("days");
        QTest::newRow("day view, next") << false << QStringLiteral("ctrl+alt+Right") << 1;
        QTest::newRow("day view, previous") << false << QStringLiteral("ctrl+alt+Left") << -1;
        QTest::newRow("week view, next") << true << QStringLiteral("ctrl+alt+Right") << 7;
        QTest::newRow("week view, previous") << true << QStringLiteral("ctrl+alt+Left") << -7;
    }

    void stepByKey()
    {
        QFETCH(bool, week);
        QFETCH(QString, keys);
        QFETCH(int, days);
        QVERIFY(key(week ? QStringLiteral("ctrl+9") : QStringLiteral("ctrl+8")));
        QTRY_COMPARE(int(manager()->viewType()), int(week ? View_Week : View_Day));
        manager()->onMoveToDate(m_date);
        QVERIFY(mainViewResting());
        QTRY_COMPARE(shownDates(), columnsFor(m_date, week));

        QVERIFY(key(keys));
        const QList<QDate> moved = columnsFor(m_date.addDays(days), week);
        QTRY_COMPARE(shownDates(), moved);
        QVERIFY(mainViewResting());
        QCOMPARE(shownDates(), moved);
        QCOMPARE(int(manager()->viewType()), int(week ? View_Week : View_Day));
    }
};

QTEST_MAIN(TestKvWindowMainViewKeys)
#include "tst_kvwindowmainviewkeys.moc"
