// Helpers of the tests that drive a real main window under the X server: xdotool for the pointer and the
// keyboard, items found along the visual tree, dates as the views hand them over, the week grid brought
// to rest at a content position, the document's slot editor and the window's close. Their waits end as
// soon as the test has failed (a QML error written by a step among others: kvqmlwarnings.h).
#pragma once

#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvdatainfo.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvqmlwarnings.h"
#include "kvstartup.h"
#include "kvwindowlist.h"
#include "kvxdotool.h"

#include <QCursor>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <vector>

namespace KvRealWindow {

// Where minute 0 lies below the top of a day column of the week view; one pixel is one minute.
constexpr int kTimeStartY = 64;

// Counts the releases of a key that reach a window: the press before each one has been handled (its
// shortcut run, or the key passed on) when it arrives.
class KeyReleases : public QObject {
public:
    KeyReleases(QObject* window, int key)
        : m_window(window)
        , m_key(key)
    {
    }
    int count = 0;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && object == m_window) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == m_key && !key->isAutoRepeat())
                ++count;
        }
        return false;
    }

private:
    QObject* m_window;
    int m_key;
};

// A schedule file with a slot of an hour from `minutes` on each of `dates` (Date kind), written before a
// window opens it. Check QTest::currentTestFailed() after it.
inline void writeScheduleFile(const QString& path, const QList<QDate>& dates, int minutes)
{
    const QString connection = QStringLiteral("fixture-") + path;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QString error;
        QVERIFY2(KvDataInfo::verifyScheduleFile(db, &error), qPrintable(error));
        for (const QDate& date : dates) {
            QSqlQuery query(db);
            QVERIFY(query.prepare(QStringLiteral(
                "INSERT INTO schedule_tbl (version, updatetime, user, date, date_type, name, start_time, "
                "end_time, type, url, extra) VALUES ('3.0.0.0', '2026-01-01 00:00:00', 'unknown', :date, "
                ":date_type, 'loaded', :start, :end, 1, '/loaded', '')")));
            query.bindValue(QStringLiteral(":date"), date.toString(QStringLiteral("yyyy-MM-dd")));
            query.bindValue(QStringLiteral(":date_type"), int(KvDefs::DIT_Date));
            query.bindValue(QStringLiteral(":start"), double(minutes));
            query.bindValue(QStringLiteral(":end"), double(minutes + 60));
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Keeps the clicks of a test apart: two clicks closer than the double-click interval would make a double
// click. wait() before a press, noteClick() after its release.
class ClickSpacing {
public:
    void wait() const
    {
        // A spacing, not a condition: it holds after a failed step too, for the clicks of the cleanup.
        const qint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
        if (m_sinceLastClick.isValid() && m_sinceLastClick.elapsed() <= interval)
            QTest::qWait(int(interval + 1 - m_sinceLastClick.elapsed()));
    }
    void noteClick() { m_sinceLastClick.start(); }

private:
    QElapsedTimer m_sinceLastClick;
};

// A date of a view: a JS date made from a date arrives as UTC midnight.
inline QDate dateOf(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime utc = value.toDateTime().toUTC();
        return utc.time() == QTime(0, 0) ? utc.date() : value.toDateTime().date();
    }
    return value.toDate();
}

// An item of the scene by object name, searched along the visual tree (popups and delegates have no
// object parent there).
inline QQuickItem* itemIn(QQuickItem* parent, const QString& name)
{
    for (QQuickItem* child : parent->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = itemIn(child, name))
            return found;
    }
    return nullptr;
}

// A point of an item of a Quick widget on the screen, in whole pixels.
inline QPoint screenPointOf(const QQuickWidget* widget, const QQuickItem* at, QPointF local)
{
    const QPointF scene = at->mapToScene(local);
    return widget->mapToGlobal(QPoint(qRound(scene.x()), qRound(scene.y())));
}

// Closes a test's main window without the question about unsaved changes and waits until it is gone.
// True when no window of the program is left.
inline bool closeMainWindow(KvMainWindow*& window)
{
    if (window) {
        window->calendarManager()->setClosing(true);
        window->close();
        window = nullptr;
    }
    return QTest::qWaitFor([] { return KvWindowList::instance()->count() == 0; });
}

// The dialog of a main window's document named `objectName` that is shown now, or null.
inline QObject* shownDialog(const QQuickWidget* widget, const QString& objectName)
{
    const QObject* root = widget->rootObject();
    for (QObject* dialog : root ? root->findChildren<QObject*>(objectName) : QList<QObject*>()) {
        if (dialog->property("visible").toBool())
            return dialog;
    }
    return nullptr;
}

// The time-slot editor of a main window's document, once the document has made it.
inline QObject* slotEditor(const QQuickWidget* widget)
{
    const QObject* root = widget->rootObject();
    return root ? root->property("timeItemEditorInstance").value<QObject*>() : nullptr;
}

inline bool slotEditorShown(const QQuickWidget* widget)
{
    const QObject* editor = slotEditor(widget);
    return editor && editor->property("visible").toBool();
}

// True once the week view's title has slid in to its final text and the header has taken the height
// that text asks for (two lines for a week over two years), so that nothing below it moves any more.
inline bool weekHeaderSettled(QQuickItem* week)
{
    QQuickItem* title = itemIn(week, QStringLiteral("headerText"));
    QQuickItem* header = title ? title->parentItem() : nullptr;
    if (!header)
        return false;
    const bool twoLines = week->property("isLineBreak").toBool();
    return title->property("text").toString() == week->property("titleTarget").toString()
        && qFuzzyCompare(header->height(), twoLines ? 60.0 : 33.0)
        && qFuzzyCompare(week->property("headerHeight").toReal(), header->height());
}

// Waits until the week grid's content rests: no flick, and none of its scroll animations (the centring
// on a time, the start-up scroll) running. False when it never comes to rest.
inline bool gridResting(QQuickItem* grid)
{
    QList<const QObject*> animations;
    for (const QObject* child : grid->findChildren<QObject*>()) {
        if (child->property("property").toString() == QLatin1String("contentY"))
            animations << child;
    }
    if (animations.isEmpty())
        return false;
    return KvQmlWarnings::waitFor([grid, animations] {
        return !grid->property("moving").toBool()
            && std::none_of(animations.cbegin(), animations.cend(),
                [](const QObject* animation) { return animation->property("running").toBool(); });
    });
}

// Lets the week grid's start-up scroll (an animation that runs once the window shows) and the header's
// title end, then puts its content at `contentY` and waits until it rests there. False when it never
// comes to rest there.
inline bool scrollGridTo(QQuickItem* grid, int contentY)
{
    QQuickItem* week = grid;
    while (week && week->objectName() != QLatin1String("weekCalendar"))
        week = week->parentItem();
    if (!week || !KvQmlWarnings::waitFor([week] { return weekHeaderSettled(week); }))
        return false;
    if (!gridResting(grid))
        return false;
    grid->setProperty("contentY", contentY);
    return gridResting(grid) && grid->property("contentY").toDouble() == double(contentY);
}

// Shows a test's main window, made active, and waits until its document has finished loading (the
// waiting screen is gone). The window's place and size are the caller's, set before.
inline bool showAndActivate(KvMainWindow* window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    QQuickItem* content = window->quickWidget()->quickWindow()->contentItem();
    return KvQmlWarnings::waitFor(
        [content] {
            QQuickItem* waiting = itemIn(content, QStringLiteral("waitingScreen"));
            return waiting && !waiting->isVisible();
        },
        60000);
}

// The theme KV_TEST_THEME (Light or Dark) asks for the pictures of KV_TEST_OUTPUT; the settings' own
// theme when it names neither.
inline void applyTestTheme()
{
    const QString theme = qEnvironmentVariable("KV_TEST_THEME");
    if (theme == QLatin1String("Dark") || theme == QLatin1String("Light")) {
        KvConfig::instance()->setTheme(theme, false);
        if (theme == QLatin1String("Dark"))
            KvConfig::applyDarkStyle();
        else
            KvConfig::applyLightStyle();
    }
}

// The base of the tests that drive one main window with real X input: its folder, the window, the
// spacing of the clicks, the program's translators and the document's named items and slot editor.
class MainWindowTest : public QObject {
protected:
    QTemporaryDir m_dir;
    KvMainWindow* m_window = nullptr;
    ClickSpacing m_clicks;
    std::vector<std::unique_ptr<QTranslator>> m_translators;

    QQuickWidget* widget() const { return m_window->quickWidget(); }
    QQuickItem* item(const char* name) const
    {
        return itemIn(widget()->quickWindow()->contentItem(), QLatin1String(name));
    }
    QObject* editor() const { return slotEditor(widget()); }
    bool editorShown() const { return slotEditorShown(widget()); }
    // A point of an item on the screen, in whole pixels.
    QPoint screenPoint(QQuickItem* at, QPointF local) const { return screenPointOf(widget(), at, local); }

    // A left click (`count` of them, a double click for 2) at a point of the screen, spaced from the
    // test's last click so that two tests' clicks never make a double click.
    bool click(QPoint global, int count = 1)
    {
        m_clicks.wait();
        QStringList args { QStringLiteral("click") };
        if (count > 1)
            args << QStringLiteral("--repeat") << QString::number(count) << QStringLiteral("--delay")
                 << QStringLiteral("60");
        args << QStringLiteral("1");
        const bool done = pointerTo(global) && xdo(args);
        m_clicks.noteClick();
        return done;
    }
    bool key(const QString& name) { return xdo({ QStringLiteral("key"), name }); }
    // The day columns of the main view wholly in view, from left to right.
    QList<QQuickItem*> visibleColumns() const
    {
        QList<QQuickItem*> columns;
        auto* list = item("listview");
        auto* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
        if (!content)
            return columns;
        const QRectF view(0, 0, list->width(), list->height());
        for (QQuickItem* child : content->childItems()) {
            if (child->property("itemType").toString() != QLatin1String("WeekCalendarItem")
                || !child->isVisible())
                continue;
            // A column the list keeps for reuse stays visible where it last was.
            QQuickItem* ofRow = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, ofRow),
                Q_ARG(int, child->property("indexProp").toInt()));
            if (ofRow != child)
                continue;
            const QRectF box = child->mapRectToItem(list, QRectF(0, 0, child->width(), child->height()));
            if (box.left() >= view.left() - 0.5 && box.right() <= view.right() + 0.5)
                columns << child;
        }
        std::sort(columns.begin(), columns.end(), [list](QQuickItem* a, QQuickItem* b) {
            return a->mapToItem(list, QPointF()).x() < b->mapToItem(list, QPointF()).x();
        });
        return columns;
    }
    // The day column in view of a date of the kind shown.
    QQuickItem* column(QDate date) const
    {
        for (QQuickItem* c : visibleColumns()) {
            if (dateOf(c->property("dateProp")) == date)
                return c;
        }
        return nullptr;
    }
    // The first slot block shown in the day column of a date in view.
    QQuickItem* slotItemOf(QDate date) const
    {
        QQuickItem* day = column(date);
        for (QQuickItem* child : day ? day->childItems() : QList<QQuickItem*>()) {
            if (child->property("itemType").toString() == QLatin1String("TimeItem") && child->isVisible())
                return child;
        }
        return nullptr;
    }
    // The dates of the main view's day columns in view, from left to right.
    QList<QDate> shownDates() const
    {
        QList<QDate> dates;
        for (QQuickItem* c : visibleColumns())
            dates << dateOf(c->property("dateProp"));
        return dates;
    }

    // The columns the main view shows for a date of the Date kind: its week from the first day of the
    // week, or the day alone.
    QList<QDate> columnsFor(QDate date, bool week) const
    {
        if (!week)
            return { date };
        const QDate first
            = date.addDays(1 - m_window->calendarManager()->getDayOfWeekSequenceNumberByDate(date));
        QList<QDate> dates;
        for (int day = 0; day < 7; ++day)
            dates << first.addDays(day);
        return dates;
    }

    // Waits until no move of the main view is queued or under way and the scene shows where it rests.
    bool mainViewResting() const
    {
        QQuickItem* week = item("weekCalendar");
        QQuickItem* list = item("listview");
        return week && list && KvQmlWarnings::waitFor([week, list] {
            return week->property("pendingMoves").toInt() == 0 && !week->property("viewTypeSettling").toBool()
                && !list->property("moving").toBool();
        }) && renderTwoFrames();
    }

    // The window opens on the day it takes as today once it has loaded: when the date changed after the
    // test wrote its file for `day`, the views go to that day. False when the window never loaded.
    bool showDayOfFile(QDate day)
    {
        KvCalendarManager* manager = m_window->calendarManager();
        const auto loadFocus = [manager] {
            const KvDateInfoContainer* dates = manager->getDateInfoContainer(KvDefs::DIT_Date);
            return dates ? dates->focusedDate() : QDate();
        };
        if (!KvQmlWarnings::waitFor([&loadFocus] { return loadFocus().isValid(); }, 60000))
            return false;
        if (loadFocus() != day)
            manager->onMoveToDate(day);
        return true;
    }

    static void applyTestTheme() { KvRealWindow::applyTestTheme(); }

    // The start of a test case: the X server and xdotool, the program's translators, the settings with the
    // holiday retrieval off, the theme KV_TEST_THEME (Light or Dark) asks for the pictures of KV_TEST_OUTPUT,
    // and a main window on `fileName` in the test's folder, shown, active and loaded. Check
    // QTest::currentTestFailed() after it.
    void openWindow(const QString& fileName)
    {
        KvQmlWarnings::watch();
        QVERIFY(m_dir.isValid());
        QVERIFY2(
            !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool is not installed");
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs under an X server (Xvfb)");
        m_translators = kvInstallTranslators();
        KvConfig::instance()->load();
        KvConfig::instance()->setAutoImportHolidays(false, false);
        applyTestTheme();
        m_window = new KvMainWindow(m_dir.filePath(fileName));
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy initialized(m_window, &KvMainWindow::initialized);
        QVERIFY(initialized.wait(120000));
        QVERIFY(showAndActivate(m_window));
    }

    // The changes just made reach the scene with the next frames (polish, then the animations' first
    // steps): waits until two frames have been rendered after this call. False when they never came.
    bool renderTwoFrames() const
    {
        QSignalSpy rendered(widget()->quickWindow(), &QQuickWindow::afterRendering);
        for (int frame = 0; frame < 2; ++frame) {
            widget()->quickWindow()->update();
            if (rendered.count() <= frame && !rendered.wait(5000))
                return false;
        }
        return true;
    }

    // A picture of the window for looking at, when KV_TEST_OUTPUT names a folder: <name>.png there.
    void picture(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("KV_TEST_OUTPUT");
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return;
        renderTwoFrames();
        widget()->grabFramebuffer().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
};

} // namespace KvRealWindow
