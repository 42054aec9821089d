// The main window's minimum size in a real window under the X server: the window tells the window manager
// its minimum, cannot be made smaller, and at that size every control of the header, the side view and the
// month view lies whole inside its own pane, clear of the others, and still answers the pointer. Run in
// English and in Japanese (the texts, and so the widths, differ).
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvconfig.h"
#include "kvmainwindow.h"
#include "kvstartup.h"
#include "kvwindowlist.h"
#include "kvrealwindowtesting.h"

#include <QApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>
#include <vector>

using namespace KvDefs;
using namespace KvRealWindow;

namespace {

// The minimum size the window gives the window manager (its WM_NORMAL_HINTS), or an invalid size.
QSize hintedMinimum(WId window)
{
    QProcess process;
    process.start(QStringLiteral("xprop"),
        { QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_NORMAL_HINTS") });
    if (!process.waitForFinished(10000))
        return QSize();
    const QString text = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("minimum size: (\\d+) by (\\d+)")).match(text);
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

QRectF rectIn(const QQuickItem* item, const QQuickItem* root)
{
    return item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height()));
}

// Whether `inner` lies within `outer`, allowing for the rounding of fractional positions.
bool within(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() - 0.5 && inner.top() >= outer.top() - 0.5
        && inner.right() <= outer.right() + 0.5 && inner.bottom() <= outer.bottom() + 0.5;
}

// Waits until `value` has kept one result over several turns of the event loop (the views restore their
// stored widths and slide their titles after the window shows); false when it keeps changing.
template <typename F> bool waitUntilSteady(F value)
{
    auto last = value();
    int same = 0;
    return QTest::qWaitFor(
        [&] {
            const auto now = value();
            same = now == last ? same + 1 : 0;
            last = now;
            return same >= 5;
        },
        10000);
}

QString describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2 %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

class TestKvWindowMinimum : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QTranslator>> m_translators;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        kvApplyLocaleAndFont(QLocale::system().name());
        m_translators = kvInstallTranslators();
        if (QLocale().language() == QLocale::Japanese)
            QVERIFY2(!m_translators.empty(), "the Japanese translation did not load");
        KvConfig::instance()->load();
        KvConfig::instance()->setAutoImportHolidays(false, false);
    }

    void cleanup()
    {
        for (const KvMainWindow* window : KvWindowList::instance()->windows()) {
            auto* w = const_cast<KvMainWindow*>(window);
            w->calendarManager()->setClosing(true);
            w->close();
        }
        QTRY_COMPARE(KvWindowList::instance()->count(), qsizetype(0));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void controlsStayWholeAtTheMinimumSize()
    {
        auto* window = new KvMainWindow(m_dir.filePath(QStringLiteral("minimum.orvad")));
        QSignalSpy initialized(window, &KvMainWindow::initialized);
        QVERIFY(initialized.wait(15000));
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // The header's title (whose width the minimum counts) slides to its text once the schedule has
        // loaded, and the switch moves with it: measure and click once it rests.
        QQuickItem* week = qobject_cast<QQuickItem*>(window->quickWidget()->rootObject())
                               ->findChild<QQuickItem*>(QStringLiteral("weekCalendar"));
        QVERIFY(week);
        auto settled = [week] {
            return !week->property("titleSliding").toBool() && !week->property("title").toString().isEmpty()
                && week->property("title") == week->property("titleTarget");
        };
        QVERIFY(QTest::qWaitFor(settled, 10000));

        // The window manager is told the minimum, and the window does not go below it.
        // The header may lay itself out anew once narrow, which can move the minimum: shrink again until
        // the window rests at a minimum that no longer moves.
        QSize minimum;
        for (int round = 0; round < 3 && minimum != window->minimumSize(); ++round) {
            QVERIFY(waitUntilSteady([window] { return window->minimumSize(); }));
            minimum = window->minimumSize();
            window->resize(500, 350);
            window->resize(200, 120);
            QTRY_COMPARE(window->size(), minimum);
            QTRY_COMPARE(window->quickWidget()->size(), minimum);
            QVERIFY(waitUntilSteady([window] { return window->minimumSize(); }));
        }
        QCOMPARE(window->minimumSize(), minimum);
        QCOMPARE(window->size(), minimum);
        QVERIFY2(minimum.width() > 500 && minimum.height() > 250,
            qPrintable(QStringLiteral("minimum %1 x %2").arg(minimum.width()).arg(minimum.height())));
        QTRY_COMPARE(hintedMinimum(window->winId()), minimum);

        QQuickItem* root = qobject_cast<QQuickItem*>(window->quickWidget()->rootObject());
        QVERIFY(root);
        auto child = [](const QQuickItem* parent, const char* name) {
            return parent ? parent->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
        };
        QQuickItem* mainView = child(root, "mainView");
        QQuickItem* sideView = child(root, "sideView");
        QQuickItem* monthView = child(root, "monthView");
        QQuickItem* month = child(root, "calendarArea");
        QVERIFY(mainView && sideView && monthView && month);
        const QRectF rootRect(0, 0, root->width(), root->height());
        QCOMPARE(rootRect.size(), QSizeF(minimum));

        struct Control {
            QQuickItem* pane;
            QQuickItem* scope;
            const char* name;
        };
        const QList<Control> controls {
            { mainView, week, "headerText" },
            { mainView, week, "returnToOriginalButton" },
            { mainView, week, "showEffectiveButton" },
            { mainView, week, "changeDatesModelButton" },
            { mainView, week, "changeHolidayModelButton" },
            { mainView, week, "changeDaysOfWeekModelButton" },
            { mainView, week, "changeDefaultModelButton" },
            { mainView, week, "moveToSelectedButton" },
            { mainView, week, "dayButton" },
            { mainView, week, "weekButton" },
            { mainView, week, "moveButtonLeft" },
            { mainView, week, "toTodayButton" },
            { mainView, week, "moveButtonRight" },
            { sideView, sideView, "logoBar" },
            { sideView, sideView, "addButton" },
            { sideView, sideView, "editButton" },
            { sideView, sideView, "removeButton" },
            { sideView, sideView, "removeToSelectedButton" },
            { sideView, sideView, "timeInfoCountItem" },
            { sideView, sideView, "defaultTimeInfoArea" },
            { monthView, month, "changeDatesViewButton" },
            { monthView, month, "moveToSelectedButton" },
            { monthView, month, "movePrevious" },
            { monthView, month, "todayButton" },
            { monthView, month, "moveNext" },
        };
        QVERIFY(QTest::qWaitFor(settled, 10000));
        // The split view lays its panes out on its next polish, which comes with a frame: draw frames and
        // measure once the panes rest.
        QVERIFY(waitUntilSteady([&] {
            window->quickWidget()->grabFramebuffer();
            return QList<QRectF> { rectIn(sideView, root), rectIn(mainView, root), rectIn(monthView, root),
                rectIn(child(week, "headerText"), root),
                rectIn(child(month, "changeDatesViewButton"), root) };
        }));
        QVERIFY2(within(rectIn(monthView, root), rootRect),
            qPrintable(QStringLiteral("side %1, main %2 (at least %3), month %4, window %5")
                           .arg(describe(rectIn(sideView, root)), describe(rectIn(mainView, root)))
                           .arg(root->property("minimumWidth").toReal())
                           .arg(describe(rectIn(monthView, root)), describe(rootRect))));
        QList<QPair<QString, QRectF>> headerRects;
        for (const Control& control : controls) {
            QQuickItem* item = child(control.scope, control.name);
            QVERIFY2(item, control.name);
            QVERIFY2(item->isVisible() && item->width() > 0 && item->height() > 0, control.name);
            const QRectF rect = rectIn(item, root);
            const QRectF pane = rectIn(control.pane, root);
            QVERIFY2(within(rect, pane) && within(rect, rootRect),
                qPrintable(QStringLiteral("%1 %2 is cut off by its pane %3 or the window %4")
                               .arg(control.name, describe(rect), describe(pane), describe(rootRect))));
            if (control.pane == mainView)
                headerRects.append({ QLatin1String(control.name), rect });
        }
        // No control of the header covers another.
        for (qsizetype i = 0; i < headerRects.size(); ++i) {
            for (qsizetype j = i + 1; j < headerRects.size(); ++j) {
                const QRectF overlap = headerRects[i].second.intersected(headerRects[j].second);
                QVERIFY2(overlap.width() < 1 || overlap.height() < 1,
                    qPrintable(QStringLiteral("%1 %2 overlaps %3 %4")
                                   .arg(headerRects[i].first, describe(headerRects[i].second),
                                       headerRects[j].first, describe(headerRects[j].second))));
            }
        }
        // A whole month page stays in sight in the month view, and the slot list keeps some room.
        QQuickItem* monthList = child(month, "kvMonthCalendar2");
        QVERIFY(monthList);
        QVERIFY2(monthList->height() >= monthList->property("calendarHeight").toReal(),
            qPrintable(QStringLiteral("month list %1 high, a month %2")
                           .arg(monthList->height())
                           .arg(monthList->property("calendarHeight").toReal())));
        QQuickItem* slotList = child(sideView, "listView");
        QVERIFY(slotList);
        QVERIFY2(slotList->height() >= 48, qPrintable(QString::number(slotList->height())));

        // The kind-of-day switch still answers the pointer at this size.
        KvCalendarModel* model = window->calendarManager()->getCalendarModel();
        auto clickOn = [&](const char* name) {
            QQuickItem* item = child(week, name);
            if (!QTest::qWaitFor(settled, 5000) || !waitUntilSteady([&] { return rectIn(item, root); }))
                return false;
            const QPoint centre = window->quickWidget()->mapToGlobal(
                item->mapToItem(root, QPointF(item->width() / 2, item->height() / 2)).toPoint());
            return xdo({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(centre.x()),
                       QString::number(centre.y()) })
                && xdo({ QStringLiteral("click"), QStringLiteral("1") });
        };
        QVERIFY(clickOn("changeDefaultModelButton"));
        QTRY_COMPARE(int(model->dateType()), int(DIT_Default));
        QVERIFY(clickOn("changeHolidayModelButton"));
        QTRY_COMPARE(int(model->dateType()), int(DIT_Holiday));
        QVERIFY(clickOn("changeDatesModelButton"));
        QTRY_COMPARE(int(model->dateType()), int(DIT_Date));
    }
};

QTEST_MAIN(TestKvWindowMinimum)
#include "tst_kvwindowminimum.moc"
