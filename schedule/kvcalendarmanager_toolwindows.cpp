// The find window and the stored-schedule checker that float beside the main window, and the question
// of what the schedule file as stored plays at a date and time.
#include "kvcalendarmanager.h"
#include "kvcommonutils.h"
#include "kvdatainfo.h"
#include "kvfloatingwindow.h"
#include "kvmainwindowinterface.h"
#include "kvsearcher.h"

#include <QEasingCurve>
#include <QJSEngine>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>

using KorvantaControl::KvFloatingWindow;

namespace {
const char kFindDocument[] = "qrc:/qt/qml/Main/qml/KvFindDialog.qml";
const char kCheckerDocument[] = "qrc:/qt/qml/Main/qml/KvScheduleChecker.qml";
} // namespace

KvFloatingWindow* KvCalendarManager::findDialog() const
{
    return m_findDialog.data();
}

KvFloatingWindow* KvCalendarManager::scheduleChecker() const
{
    return m_scheduleChecker.data();
}

KvSearcher* KvCalendarManager::searcher() const
{
    return m_searcher;
}

KvFloatingWindow* KvCalendarManager::createToolWindow(const QString& title, int width, int height,
    const QString& propertyName, QObject* property, const QUrl& content)
{
    // No parent: the window deletes itself once closed. The main window is its transient parent from the
    // start: the X11 window manager learns a window's owner only when the window is shown.
    KvMainWindowInterface* main = mainWindow();
    auto* window = new KvFloatingWindow(main ? main->mainWindowHandle() : nullptr);
    window->setTitle(title);
    window->resize(width, height);
    window->setMinimumSize(QSize(240, 240));
    window->engine()->rootContext()->setContextProperty(propertyName, property);
    window->setContent(content);
    if (main) {
        QPointer<KvFloatingWindow> guard(window);
        main->connectClosed(window, [guard] {
            if (guard)
                guard->close();
        });
    }
    window->show();
    if (main) {
        if (QWindow* owner = main->mainWindowHandle())
            KvCommonUtils::setOwnerWindow(owner->winId(), window->winId());
    }
    return window;
}

void KvCalendarManager::centreOnMainWindow(QWindow* window)
{
    KvMainWindowInterface* main = mainWindow();
    if (!window || !main)
        return;
    const QRect m = main->mainWindowGeometry();
    const QRect w = window->geometry();
    const int x = m.x() + (m.width() - w.width()) / 2;
    const int y = m.y() + (m.height() - w.height()) / 2;
    auto* group = new QParallelAnimationGroup(this);
    for (const auto& [property, from, to] :
        { std::tuple<QByteArray, int, int> { "x", window->x(), x }, { "y", window->y(), y } }) {
        auto* animation = new QPropertyAnimation(window, property, group);
        animation->setDuration(200);
        animation->setEasingCurve(QEasingCurve::InCurve);
        animation->setStartValue(from);
        animation->setEndValue(to);
        group->addAnimation(animation);
    }
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void KvCalendarManager::bringBack(QWindow* window)
{
    if (!window)
        return;
    centreOnMainWindow(window);
    window->raise();
    window->requestActivate();
}

void KvCalendarManager::openFindDialog()
{
    if (m_findDialog) {
        bringBack(m_findDialog);
        return;
    }
    if (!m_searcher) {
        m_searcher = new KvSearcher(this);
        QJSEngine::setObjectOwnership(m_searcher, QJSEngine::CppOwnership);
    }
    m_findDialog = createToolWindow(tr("Search Current View"), 480, 352, QStringLiteral("searcher"), m_searcher,
        QUrl(QString::fromLatin1(kFindDocument)));
}

void KvCalendarManager::closeFindDialog()
{
    if (m_findDialog)
        m_findDialog->close();
}

void KvCalendarManager::openScheduleChecker()
{
    QTimer::singleShot(200, this, [this] {
        if (m_scheduleChecker) {
            bringBack(m_scheduleChecker);
            return;
        }
        m_scheduleChecker = createToolWindow(tr("Check Stored Schedule"), 480, 420, QStringLiteral("kvcmgr"),
            this, QUrl(QString::fromLatin1(kCheckerDocument)));
    });
}

void KvCalendarManager::closeScheduleChecker()
{
    if (m_scheduleChecker)
        m_scheduleChecker->close();
}

void KvCalendarManager::closeToolWindows()
{
    // The windows have no parent: they would outlive the manager whose searcher and self they show.
    for (QPointer<KvFloatingWindow>* window : { &m_findDialog, &m_scheduleChecker }) {
        if (KvFloatingWindow* open = window->data()) {
            open->close();
            delete open;
        }
    }
}

void KvCalendarManager::test()
{
    openScheduleChecker();
}

QVariantMap KvCalendarManager::getScheduleInfo(QDateTime dateTime, bool useHolidayInSchedule)
{
    // Holidays are looked up under the territory and language of the holiday table this window shows and
    // copies into the file, which follow the system and not the window's interface language.
    const QLocale holidayLocale(m_holidayDatabase.language(), m_holidayDatabase.territory());
    KvDataInfo::ErrorInfo error;
    const KvDataInfo::ScheduledItems items
        = KvDataInfo::resolveSchedule(dateTime, m_scheduleUrl, holidayLocale, useHolidayInSchedule, &error);
    QVariantMap result;
    if (error.failed)
        result.insert(QStringLiteral("error"), error.message);
    else
        result = KvDataInfo::scheduleInfoMap(items, m_locale);
    result.insert(QStringLiteral("dateTimeString"), m_locale.toString(dateTime, QLocale::LongFormat));
    return result;
}
