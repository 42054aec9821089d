// The day view's weekday in a real main window at its first size: the view switched with the window's key
// and the days stepped with its Next and Previous keys (xdotool), each day given a holiday name after the
// load. On every day of the week the weekday above the ruler shows whole, in the holiday colour (the plain
// colour again once the name is taken), and ends clear of the holiday name beside it. Run in English and
// Japanese, light and dark (KV_TEST_THEME), with pictures of a Wednesday and a holiday Thursday
// (KV_TEST_OUTPUT).
#include "../kvholidayname.h"
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"

#include <QAction>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTest>

using namespace KvDefs;
using namespace KvRealWindow;

namespace {
// Long enough for a slide of the list and a queued role change with the test on one busy core.
constexpr int kWait = 30000;
} // namespace

class TestKvWindowWeekday : public MainWindowTest {
    Q_OBJECT

private:
    KvCalendarManager* manager() const { return m_window->calendarManager(); }
    KvDateInfoContainer* dates() const { return manager()->getDateInfoContainer(DIT_Date); }

    // The date of the day view's current column.
    QDate shownDate() const
    {
        QQuickItem* list = item("listview");
        return list ? manager()->getCalendarModel()->getDate(list->property("currentIndex").toInt())
                    : QDate();
    }

    // An item's box in the scene.
    static QRectF sceneBox(QQuickItem* at)
    {
        return at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
    }

    QDate m_monday;

private slots:
    void initTestCase()
    {
        openWindow(QStringLiteral("weekday.orvad"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(dates()->focusedDate().isValid(), kWait);
        // A whole week two weeks on, read once: the same days whatever the clock does meanwhile.
        const QDate start = dates()->focusedDate().addDays(14);
        m_monday = start.addDays(1 - start.dayOfWeek());
        QVERIFY(key(QStringLiteral("ctrl+8")));
        QTRY_COMPARE_WITH_TIMEOUT(manager()->viewType(), KvDefs::View_Day, kWait);
        QQuickItem* week = item("weekCalendar");
        QVERIFY(week);
        // After the new view type's own delayed move.
        QTRY_VERIFY_WITH_TIMEOUT(!week->property("viewTypeSettling").toBool(), kWait);
        manager()->onMoveToDate(m_monday);
        QTRY_COMPARE_WITH_TIMEOUT(shownDate(), m_monday, kWait);
        // The view at rest on the Monday, with the focus's own late move (if any) made.
        QTRY_VERIFY_WITH_TIMEOUT(weekHeaderSettled(week) && week->property("pendingMoves").toInt() == 0
                && manager()->getCalendarModel()->focusedDate() == m_monday && column(m_monday),
            kWait);
    }

    void cleanupTestCase() { QVERIFY(closeMainWindow(m_window)); }

    void weekdayWholeBesideTheHolidayName_data()
    {
        QTest::addColumn<int>("day");
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
            QTest::addRow("%s", qPrintable(QLocale::c().dayName(day))) << day;
    }

    // The window's Next and Previous keys step to the day.
    void weekdayWholeBesideTheHolidayName()
    {
        QFETCH(int, day);
        const QDate date = m_monday.addDays(day - 1);
        const QString holidayName = QStringLiteral("Test Eve");
        kvSetHolidayName(dates(), date, holidayName);
        // Only the keys move the view here: a move through the focus would come a moment later, and could
        // take the view back after a key.
        while (shownDate() != date) {
            const QDate before = shownDate();
            const bool next = before < date;
            QAction* move = m_window->action(next ? Act_MoveMainViewToNext : Act_MoveMainViewToPrevious);
            QVERIFY(move);
            QTRY_VERIFY_WITH_TIMEOUT(move->isEnabled(), kWait);
            QVERIFY(key(next ? QStringLiteral("ctrl+alt+Right") : QStringLiteral("ctrl+alt+Left")));
            QTRY_COMPARE_WITH_TIMEOUT(shownDate(), before.addDays(next ? 1 : -1), kWait);
        }
        QQuickItem* week = item("weekCalendar");
        QVERIFY(week);
        QTRY_VERIFY_WITH_TIMEOUT(weekHeaderSettled(week), kWait);
        QQuickItem* dayColumn = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dayColumn = column(date)), kWait);
        QQuickItem* holiday = itemIn(dayColumn, QStringLiteral("holidayTitleText"));
        QVERIFY(holiday);
        QTRY_COMPARE_WITH_TIMEOUT(holiday->property("text").toString(), holidayName, kWait);
        QQuickItem* weekday = item("headerSubText");
        QQuickItem* ruler = item("timeLabels");
        QVERIFY(weekday && ruler);
        QVERIFY(weekday->isVisible());
        QCOMPARE(weekday->property("text").toString(), manager()->getDayOfWeekFullName(date));
        // In the holiday colour as the name beside it, though the name came after the load. A text keeps
        // its colour in eight bits a channel: compared as names.
        auto colourName = [](QObject* object, const char* property) {
            return object->property(property).value<QColor>().name(QColor::HexArgb);
        };
        const QString holidayColour = colourName(week, "holidayTextColor");
        const QString plainColour = colourName(week, "textColor");
        QVERIFY(holidayColour != plainColour);
        QTRY_COMPARE_WITH_TIMEOUT(colourName(weekday, "color"), holidayColour, kWait);
        QVERIFY(!weekday->property("truncated").toBool());
        QVERIFY2(weekday->implicitWidth() <= weekday->width() + 0.5,
            qPrintable(QStringLiteral("%1 of %2").arg(weekday->implicitWidth()).arg(weekday->width())));
        QRectF text = sceneBox(weekday);
        text.setWidth(qMax(text.width(), weekday->property("contentWidth").toReal()));
        const QRectF rulerBox = sceneBox(ruler);
        const QRectF name = sceneBox(holiday);
        QVERIFY(text.left() >= rulerBox.left() && text.right() <= rulerBox.right());
        QVERIFY2(name.left() >= text.right() + 3,
            qPrintable(QStringLiteral("weekday ends at %1, holiday name starts at %2")
                           .arg(text.right())
                           .arg(name.left())));
        QVERIFY(!text.intersects(name));
        QCOMPARE(shownDate(), date);
        if (day == Qt::Wednesday || day == Qt::Thursday) {
            if (day == Qt::Wednesday)
                kvSetHolidayName(dates(), date, QString());
            QTRY_COMPARE_WITH_TIMEOUT(
                holiday->property("text").toString(), day == Qt::Wednesday ? QString() : holidayName, kWait);
            // A name taken while the day is shown takes the holiday colour away at once.
            QTRY_COMPARE_WITH_TIMEOUT(
                colourName(weekday, "color"), day == Qt::Wednesday ? plainColour : holidayColour, kWait);
            picture(QStringLiteral("day-weekday-%1_%2_%3")
                        .arg(day == Qt::Wednesday ? QStringLiteral("wednesday")
                                                  : QStringLiteral("holiday-thursday"),
                            QLocale().name(),
                            qEnvironmentVariable("KV_TEST_THEME", QStringLiteral("Light")).toLower()));
        }
        kvSetHolidayName(dates(), date, QString());
    }
};

QTEST_MAIN(TestKvWindowWeekday)
#include "tst_kvwindowweekday.moc"
