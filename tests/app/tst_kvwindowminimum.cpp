// The main window's minimum size in a real window under the X server: the window tells the window manager
// its minimum, cannot be made smaller, and at that size every control of the header, the side view and the
// month view lies whole inside its own pane, clear of the others, and still answers the pointer; a dialog
// open while the window shrinks stays centred inside it. Run in English and in Japanese (the texts, and so
// the widths, differ).
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvcolorscheme.h"
#include "kvconfig.h"
#include "kvholidayimportholidaysjp.h"
#include "kvholidayimportholidaysus.h"
#include "kvmainwindow.h"
#include "kvstartup.h"
#include "kvtesthttpserver.h"
#include "kvwindowlist.h"
#include "kvrealwindowtesting.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRegularExpression>
#include <QScopeGuard>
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

// A main window on the schedule file, initialised and shown at 1200 x 800; null when it does not come up
// (the test's clean-up closes it either way).
KvMainWindow* openWindow(const QString& path)
{
    auto* window = new KvMainWindow(path);
    QSignalSpy initialized(window, &KvMainWindow::initialized);
    // Bounded for a loaded machine, as the other real-window tests are: the load ends in the signal.
    if (!initialized.wait(120000))
        return nullptr;
    window->resize(1200, 800);
    window->show();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

// Shrinks the window as far as it goes and waits until it rests at its minimum (the header may lay itself
// out anew once narrow, which can move the minimum). Returns that minimum, or an invalid size.
QSize shrinkToMinimum(KvMainWindow* window)
{
    QSize minimum;
    for (int round = 0; round < 3 && minimum != window->minimumSize(); ++round) {
        if (!waitUntilSteady([window] { return window->minimumSize(); }))
            return QSize();
        minimum = window->minimumSize();
        window->resize(500, 350);
        window->resize(200, 120);
        if (!QTest::qWaitFor(
                [&] { return window->size() == minimum && window->quickWidget()->size() == minimum; })
            || !waitUntilSteady([window] { return window->minimumSize(); }))
            return QSize();
    }
    return window->minimumSize() == minimum && window->size() == minimum ? minimum : QSize();
}

// A picture of the window for looking at, when KV_TEST_OUTPUT names a folder.
void picture(KvMainWindow* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("KV_TEST_OUTPUT");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        window->quickWidget()->grabFramebuffer().save(
            QDir(folder).filePath(QStringLiteral("%1_%2.png").arg(name, QLocale().name())));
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
        KvMainWindow* window = openWindow(m_dir.filePath(QStringLiteral("minimum.orvad")));
        QVERIFY(window);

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
        const QSize minimum = shrinkToMinimum(window);
        QVERIFY2(minimum.isValid(),
            qPrintable(QStringLiteral("the window rests at %1 x %2, its minimum %3 x %4")
                           .arg(window->width())
                           .arg(window->height())
                           .arg(window->minimumSize().width())
                           .arg(window->minimumSize().height())));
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

    // Started offline, the window tells that the holidays could not be retrieved. Shrunk to its minimum
    // meanwhile, the greyed window keeps that dialog centred inside it, and its OK button answers a click.
    void dialogStaysCentredWhileTheWindowShrinks()
    {
        // The web holiday sources are a loopback server that knows no calendar, as good as no network.
        KvTestHttpServer server;
        QVERIFY(server.listen());
        KvHoliday::ImportHolidaysUS::setBaseUrl(server.baseUrl());
        KvHoliday::ImportHolidaysJP::setBaseUrl(server.baseUrl());
        const auto restore = qScopeGuard([] {
            KvConfig::instance()->setAutoImportHolidays(false, false);
            KvHoliday::ImportHolidaysUS::setBaseUrl(QString());
            KvHoliday::ImportHolidaysJP::setBaseUrl(QString());
        });
        KvConfig::instance()->setAutoImportHolidays(true, false);

        KvMainWindow* window = openWindow(m_dir.filePath(QStringLiteral("offline.orvad")));
        QVERIFY(window);
        QQuickItem* root = qobject_cast<QQuickItem*>(window->quickWidget()->rootObject());
        QVERIFY(root);
        QObject* dialog = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (dialog = root->findChild<QObject*>(QStringLiteral("callbackDialog"))) != nullptr; },
            15000));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), KvCalendarManager::tr("Holiday Retrieval Failed"));

        auto placement = [dialog] {
            return QRectF(dialog->property("x").toReal(), dialog->property("y").toReal(),
                dialog->property("width").toReal(), dialog->property("height").toReal());
        };
        auto centred = [&] {
            const QRectF rect = placement();
            const QSizeF area = window->quickWidget()->size();
            return qAbs(rect.center().x() - area.width() / 2) <= 0.5
                && qAbs(rect.center().y() - area.height() / 2) <= 0.5;
        };
        QVERIFY2(centred(), qPrintable(describe(placement())));

        const QSize minimum = shrinkToMinimum(window);
        QVERIFY(minimum.isValid());
        const QRectF windowRect(QPointF(0, 0), QSizeF(minimum));
        QVERIFY2(QTest::qWaitFor(centred) && within(placement(), windowRect),
            qPrintable(QStringLiteral("the dialog %1 in the window %2")
                           .arg(describe(placement()), describe(windowRect))));
        QVERIFY(dialog->property("visible").toBool());

        auto applyTheme = [](bool dark) {
            KvConfig::instance()->setTheme(dark ? QStringLiteral("Dark") : QStringLiteral("Light"), false);
            if (dark)
                KvConfig::applyDarkStyle();
            else
                KvConfig::applyLightStyle();
        };
        const bool wasDark = KvColorScheme::instance()->scheme() == KvColorScheme::Dark;
        const auto restoreTheme = qScopeGuard([&] { applyTheme(wasDark); });
        for (const bool dark : { false, true }) {
            applyTheme(dark);
            QTRY_COMPARE(
                KvColorScheme::instance()->scheme(), dark ? KvColorScheme::Dark : KvColorScheme::Light);
            picture(window,
                dark ? QStringLiteral("dialog_minimum_dark") : QStringLiteral("dialog_minimum_light"));
        }

        // The OK button answers the X server's own pointer where the window shows it.
        QVariant button;
        QVERIFY(QMetaObject::invokeMethod(dialog, "standardButton", Q_RETURN_ARG(QVariant, button),
            Q_ARG(QVariant, int(QDialogButtonBox::Ok))));
        auto* ok = button.value<QQuickItem*>();
        QVERIFY(ok);
        const QRectF okRect = rectIn(ok, root);
        QVERIFY2(within(okRect, windowRect), qPrintable(describe(okRect)));
        QPointer<QObject> shown(dialog);
        QVERIFY(pointerTo(window->quickWidget()->mapToGlobal(okRect.center().toPoint())));
        QVERIFY(xdo({ QStringLiteral("click"), QStringLiteral("1") }));
        QTRY_VERIFY(shown.isNull());
    }
};

QTEST_MAIN(TestKvWindowMinimum)
#include "tst_kvwindowminimum.moc"
