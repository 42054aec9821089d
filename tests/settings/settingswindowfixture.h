#pragma once
// A settings window as the program opens it, on a settings database, a holiday folder and a loopback
// holiday server of the test's own; helpers to find its items and pages and to wait for them (their waits
// end as soon as the test has failed, a QML error written by a step among others: kvqmlwarnings.h).

#include "holidayfilefixture.h"
#include "kvconfig.h"
#include "kvconfigtestaccess.h"
#include "kvholidayholidaylistmodel.h"
#include "kvholidayimportholidaysjp.h"
#include "kvholidayimportholidaysus.h"
#include "kvholidaysourceurl.h"
#include "kvholidaytesthelpers.h"
#include "kvqmlwarnings.h"
#include "kvsettingswindow.h"
#include "kvtesthttpserver.h"
#include "kvxdotool.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace SettingsTest {

// Looks through the object tree and the visual tree (items made by repeaters and views are children
// of their parent item only).
inline QObject* findObject(QObject* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QObject* child : root->children()) {
        if (QObject* found = findObject(child, name))
            return found;
    }
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems()) {
            if (child->parent() == root)
                continue; // seen above
            if (QObject* found = findObject(child, name))
                return found;
        }
    }
    return nullptr;
}

inline QQuickItem* findItem(QObject* root, const QString& name)
{
    return qobject_cast<QQuickItem*>(findObject(root, name));
}

using KvRealWindow::pointerTo;
using KvRealWindow::xdo;

// A key in xdotool's names to the window that has the X input focus.
inline bool key(const QString& name) { return xdo({ QStringLiteral("key"), name }); }

// Null when the test runs where it can drive a real window (an X server and xdotool), else why not.
inline const char* realWindowMissing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return "xdotool is not installed";
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return "runs under an X server (Xvfb)";
    return nullptr;
}

// The centre of an item in window coordinates.
inline QPoint centreOf(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// A left click at the item's centre as separate press and release (QTest's click pair has been seen
// to lose the click on a freshly replaced page).
inline void click(QWindow* window, const QQuickItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at = centreOf(item);
    QTest::mousePress(window, Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(window, Qt::LeftButton, modifiers, at);
}

// The open settings window, made through KvConfig as the "Settings..." command does.
class Session {
public:
    Session()
    {
        m_settingsDir = std::make_unique<QTemporaryDir>();
        config = KvConfigTestAccess::reset(m_settingsDir->filePath(QStringLiteral("config")));
        TavikScheduler::SettingsWindow::install();
        // Never the network: the web presets always point at the test's own server.
        m_serving = serve();
    }
    ~Session()
    {
        close();
        KvConfigTestAccess::destroy();
    }

    bool serve()
    {
        if (m_serving)
            return true;
        if (!server.listen())
            return false;
        // Before the first holiday page: its manager imports on creation.
        KvHoliday::setBaseUrlOverride(KvHoliday::ImportHolidaysJP::BaseUrlValueName, server.baseUrl());
        KvHoliday::setBaseUrlOverride(KvHoliday::ImportHolidaysUS::BaseUrlValueName, server.baseUrl());
        server.setRoute(KvHoliday::ImportHolidaysJP::SourcePath,
            serve_(KvHolidayTest::fixtureBytes("syukujitsu_cp932.csv")));
        server.setRoute(KvHoliday::ImportHolidaysUS::SourcePath,
            serve_(KvHolidayTest::fixtureBytes("federal_holidays.ics")));
        return true;
    }

    TavikScheduler::SettingsWindow* open()
    {
        KvQmlWarnings::watch();
        config->openSettingsWindow();
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (auto* settings = qobject_cast<TavikScheduler::SettingsWindow*>(w))
                window = settings;
        }
        if (window && !QTest::qWaitForWindowExposed(window.data()))
            return nullptr;
        // Moves the test's mouse clock past the double-click interval, so that a first click where the
        // previous test clicked last is a click of its own.
        if (window)
            QTest::mouseMove(window.data(), QPoint(1, 1), 1000);
        return window;
    }

    void close()
    {
        if (!window)
            return;
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
    }

    QObject* root() const { return window ? window->rootObject() : nullptr; }
    QQuickItem* item(const QString& name) const { return findItem(root(), name); }
    QObject* object(const QString& name) const { return findObject(root(), name); }
    QQuickItem* currentPage() const
    {
        QObject* stack = object(QStringLiteral("stack"));
        return stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
    }

    // Clicks the category row `index` and waits until its page has replaced the old one.
    QQuickItem* showCategory(int index)
    {
        QQuickItem* row = item(QStringLiteral("categoryRow%1").arg(index));
        if (!row)
            return nullptr;
        click(window.data(), row);
        QObject* stack = object(QStringLiteral("stack"));
        if (!KvQmlWarnings::waitFor([&]() { return !stack->property("busy").toBool(); }, 10000))
            return nullptr;
        return currentPage();
    }

    HolidayTest::DataFolder holidays;
    KvTestHttpServer server;
    KvConfig* config = nullptr;
    QPointer<TavikScheduler::SettingsWindow> window;

private:
    static KvTestHttpServer::Route serve_(const QByteArray& body) { return ::serve(body); }
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    bool m_serving = false;
};

// Waits until the holiday editor page has settled: the selectors have taken the default locale's pair
// (a timer of the page's own) and the list shows that pair's holidays with their rows made.
inline bool editorSettled(const Session& s, QObject* page)
{
    auto* holidays
        = qobject_cast<KvHoliday::HolidayListModel*>(page->property("holidayList").value<QObject*>());
    QObject* timer = page->property("setDefualtCountryTimer").value<QObject*>();
    QObject* territory = s.object(QStringLiteral("selectCountryBox"));
    QObject* language = s.object(QStringLiteral("selectLanguageBox"));
    QObject* list = s.object(QStringLiteral("holidayListView"));
    if (!holidays || !timer || !territory || !language || !list)
        return false;
    return KvQmlWarnings::waitFor(
        [&] {
            return !timer->property("running").toBool()
                && holidays->shows(language->property("currentValue").toString(),
                    territory->property("currentValue").toString())
                && list->property("count").toInt() == holidays->rowCount()
                && (holidays->rowCount() == 0 || s.item(QStringLiteral("holidayRow0")));
        },
        10000);
}

// Waits until what the window shows has come to rest: the page has replaced the last, the category bar
// stands at its row, and `popups` popups are shown, each fully open, none still closing.
inline bool atRest(const Session& s, int popups = 0)
{
    return KvQmlWarnings::waitFor(
        [&] {
            QObject* stack = s.object(QStringLiteral("stack"));
            QQuickItem* page = s.currentPage();
            QQuickItem* indicator = s.item(QStringLiteral("indicator"));
            if (!stack || stack->property("busy").toBool() || !page || !indicator || !indicator->parentItem())
                return false;
            const int selected = indicator->parentItem()->property("selectedIndex").toInt();
            QQuickItem* row = s.item(QStringLiteral("categoryRow%1").arg(selected));
            if (!row
                || qAbs(
                       indicator->mapToItem(row, QPointF(0, indicator->height() / 2)).y() - row->height() / 2)
                    > 0.5)
                return false;
            int shown = 0;
            for (QObject* popup : page->findChildren<QObject*>()) {
                if (!popup->inherits("QQuickPopup") || !popup->property("visible").toBool())
                    continue;
                if (!popup->property("opened").toBool())
                    return false; // on its way in or out
                ++shown;
            }
            return shown == popups;
        },
        10000);
}

} // namespace SettingsTest
