// A click on an empty place of a day column, then New (Ctrl+N), in a real main window at its first size:
// the pointer and the keyboard of the X server (xdotool), the real document and calendar manager. The new
// slot starts at the clicked minute whatever came before: a switch of the kind of day shown, a closed
// editor, the grid centred on the last new slot (which leaves it between two pixels).
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvstartup.h"
#include "kvtimeinfo.h"
#include "kvwindowlist.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace KvDefs;
using namespace KvRealWindow;

namespace {
// The grid's first content position: minutes 350 to about 1220 in view at the window's first size.
constexpr int kScrollY = 360;
} // namespace

class TestKvWindowClick : public MainWindowTest {
    Q_OBJECT

private:
    // The one column of the holiday or the default schedule.
    QQuickItem* columnOf(int kind) const
    {
        const QList<QQuickItem*> columns = visibleColumns();
        const auto found = std::find_if(columns.cbegin(), columns.cend(),
            [kind](const QQuickItem* c) { return c->property("dateType").toInt() == kind; });
        return found == columns.cend() ? nullptr : *found;
    }

private slots:
    void initTestCase()
    {
        openWindow(QStringLiteral("click.scd"));
        if (QTest::currentTestFailed())
            return;

        // The grid centres a new slot's time a quarter of its height below its top. At the window's first
        // size that height is odd, and the grid then rests between two pixels; a window whose grid came out
        // even is made one pixel lower, so that the clicks below always meet that case.
        auto* grid = item("flickable");
        QVERIFY(grid);
        QVERIFY(KvRealWindow::scrollGridTo(grid, kScrollY));
        if (int(grid->height()) % 2 == 0) {
            const double before = grid->height();
            m_window->resize(m_window->width(), m_window->height() - 1);
            QTRY_COMPARE(grid->height(), before - 1);
            QVERIFY(KvRealWindow::scrollGridTo(grid, kScrollY));
        }
        QVERIFY(grid->height() == std::floor(grid->height()) && int(grid->height()) % 2 == 1);
    }

    void cleanupTestCase() { QVERIFY(closeMainWindow(m_window)); }

    void cleanup()
    {
        if (QTest::currentTestFailed() && editorShown()) {
            QMetaObject::invokeMethod(editor(), "close");
            QTRY_VERIFY(!editorShown());
        }
    }

    // One user's steps in order: each row switches the kind shown (or not), clicks an empty place of its
    // column at a minute and presses Ctrl+N; the editor opens on a new slot from that minute, and Escape
    // closes it. Every row after the first clicks a grid the last new slot has centred.
    void newSlotAtTheClickedMinute_data()
    {
        QTest::addColumn<QString>("kindKey"); // empty: the kind shown stays
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("minute");
        QTest::addColumn<bool>("betweenPixels"); // the grid rests between two pixels when clicked
        QTest::newRow("Holiday") << QStringLiteral("ctrl+2") << int(DIT_Holiday) << 600 << false;
        QTest::newRow("Default after Holiday") << QStringLiteral("ctrl+4") << int(DIT_Default) << 780 << true;
        QTest::newRow("Default after its editor closed") << QString() << int(DIT_Default) << 660 << true;
        QTest::newRow("Holiday after Default") << QStringLiteral("ctrl+2") << int(DIT_Holiday) << 720 << true;
    }
    void newSlotAtTheClickedMinute()
    {
        QFETCH(QString, kindKey);
        QFETCH(int, kind);
        QFETCH(int, minute);
        QFETCH(bool, betweenPixels);
        KvCalendarManager* manager = m_window->calendarManager();
        QVERIFY(!editorShown());
        if (!kindKey.isEmpty())
            QVERIFY(key(kindKey));
        QTRY_COMPARE(int(manager->calendarModelDateType()), kind);
        QQuickItem* column = nullptr;
        QTRY_VERIFY((column = columnOf(kind)));
        auto* grid = item("flickable");
        QVERIFY(grid);
        // The last new slot's time is centred with an animation: the click waits for its end.
        QVERIFY(gridResting(grid));
        const double contentY = grid->property("contentY").toDouble();
        QCOMPARE(contentY != std::floor(contentY), betweenPixels);

        QVERIFY(click(screenPoint(column, QPointF(column->width() / 2, kTimeStartY + minute))));
        QTRY_COMPARE(manager->activatedItem().value(QStringLiteral("object")).value<QQuickItem*>(), column);
        QCOMPARE(manager->activatedItem().value(QStringLiteral("type")).toString(),
            QStringLiteral("WeekCalendarItem"));
        QVERIFY(key(QStringLiteral("ctrl+n")));
        QTRY_VERIFY(editorShown());
        QTRY_VERIFY(editor()->property("opened").toBool());
        auto* created = editor()->property("timeInfo").value<KvTimeInfo*>();
        QVERIFY(created);
        QCOMPARE(created->from(), QTime(minute / 60, minute % 60));
        QCOMPARE(created->to(), QTime(minute / 60 + 1, minute % 60));
        QCOMPARE(int(created->dateType()), kind);
        picture(QStringLiteral("click-new-%1_%2_%3")
                    .arg(QString::number(minute), KvConfig::instance()->theme(), QLocale().name()));

        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!editorShown());
    }
};

QTEST_MAIN(TestKvWindowClick)
#include "tst_kvwindowclick.moc"
