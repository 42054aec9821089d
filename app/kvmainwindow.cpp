#include "kvmainwindow.h"
#include "kvcalendarmanager.h"
#include "kvcommonutils.h"
#include "kvconfig.h"
#include "kvcontextmenureleasefilter.h"
#include "kvdialogparent.h"
#include "kveventpump.h"
#include "kvmenuhandler.h"
#include "kvqmlengine.h"
#include "kvshelldialogs.h"
#include "kvwindowconfig.h"
#include "kvwindowlist.h"
#include "kvwindowmanager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <QtMath>

Q_LOGGING_CATEGORY(lcFocus, "orvalume.focus", QtInfoMsg)

namespace {
const QString TitleSeparator = QStringLiteral(" - ");
}

KvMainWindow::KvMainWindow(const QString& path, QWidget* parent)
    : QMainWindow(parent)
    , m_creationPath(path.isEmpty() ? KvConfig::instance()->getDefaultScheduleFilePath() : path)
{
    m_engine = new QQmlApplicationEngine(this);
    KorvantaControl::prepareEngine(m_engine);
    m_manager = new KvCalendarManager(m_engine, m_creationPath, this);
    setUp();
}

KvMainWindow::~KvMainWindow()
{
    // What the going document and the application report from here on concerns no held key of this window.
    if (m_quickWidget && m_quickWidget->quickWindow())
        disconnect(m_quickWidget->quickWindow(), nullptr, this, nullptr);
    disconnect(qGuiApp, nullptr, this, nullptr);
    KvWindowList::instance()->remove(this);
    // The document goes first, then the manager it binds to, then the engine both use.
    delete m_quickWidget;
    m_quickWidget = nullptr;
    delete m_manager;
    m_manager = nullptr;
    qDeleteAll(m_menus);
    delete m_engine;
    m_engine = nullptr;
}

void KvMainWindow::setUp()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize());

    connect(this, &KvMainWindow::windowStateChanged, this, &KvMainWindow::onWindowStateChanged);
    connect(this, &KvMainWindow::windowShown, this, &KvMainWindow::onWindowShown);
    connect(this, &KvMainWindow::closed, this, &KvMainWindow::onWindowClosed);
    connect(this, &KvMainWindow::schedulePathChanged, this, &KvMainWindow::onSchedulePathChanged);

    createFileMenu();
    createEditMenu();
    createViewMenu();
    createWindowMenu();
    createHelpMenu();

    if (m_manager) {
        m_manager->setActions(&m_actions);
        connect(m_manager, &KvCalendarManager::changeMenuBarEnabled, this, &KvMainWindow::setMenuBarEnabled);
        connect(m_manager, &KvCalendarManager::tellWindowGeometry, this, &KvMainWindow::getGeometry);
        connect(m_manager, &KvCalendarManager::requestToCloseMainWindow, this, &KvMainWindow::closeWindow);
        connect(m_manager, &KvCalendarManager::unsavedChangesChanged, this,
            &KvMainWindow::onUnsavedChangesChanged);
        connect(m_manager, &KvCalendarManager::requestShowNormalMessage, this, &KvMainWindow::showNormalMessage);
        connect(m_manager, &KvCalendarManager::scheduleUrlChanged, this, &KvMainWindow::onSchedulePathChanged);
        // The actions' states come back when the manager's busy work ends.
        connect(m_manager, &KvCalendarManager::requestToCloseWaitingScreen, this, &KvMainWindow::updateSaveEnabled,
            Qt::QueuedConnection);
        connect(this, &KvMainWindow::altKeyPressed, m_manager, &KvCalendarManager::onAltKeyPressed);
        connect(this, &KvMainWindow::altKeyReleased, m_manager, &KvCalendarManager::onAltKeyReleased);
        connect(this, &KvMainWindow::shiftKeyPressed, m_manager, &KvCalendarManager::onShiftKeyPressed);
        connect(this, &KvMainWindow::shiftKeyReleased, m_manager, &KvCalendarManager::onShiftKeyReleased);
    }

    emit schedulePathChanged(m_creationPath);

    m_quickWidget = new QQuickWidget(m_engine, this);
    connect(m_quickWidget, &QQuickWidget::statusChanged, this, &KvMainWindow::onQuickWidgetStatusChanged);
    m_quickWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    if (m_manager) {
        connect(m_manager, &KvCalendarManager::contextMenuRequested, this, &KvMainWindow::onShowContextMenu);
        m_quickWidget->installEventFilter(m_manager);
    }
    // After the manager's filter, so that the menu request waits for the right button's release.
    new KvContextMenuReleaseFilter(m_quickWidget);
    m_quickWidget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    setCentralWidget(m_quickWidget);

    QQmlContext* context = m_quickWidget->rootContext();
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    context->setContextProperty(QStringLiteral("MainWindow"), this);
    m_menuHandler = new KvMenuHandler(this);
    m_menuHandler->setActions(&m_actions);
    QQmlEngine::setObjectOwnership(m_menuHandler, QQmlEngine::CppOwnership);
    context->setContextProperty(QStringLiteral("menuHandler"), m_menuHandler);
    // The document reads wincfg while it loads; the configuration is set below, so give it null first.
    m_engine->rootContext()->setContextProperty(QStringLiteral("wincfg"), QVariant::fromValue<QObject*>(nullptr));

    m_quickWidget->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Main/qml/Main.qml")));
    m_quickWidget->show();
    if (m_manager)
        m_manager->setRootItem(qobject_cast<QQuickItem*>(m_quickWidget->rootObject()));
    if (m_quickWidget->quickWindow())
        connect(m_quickWidget->quickWindow(), &QQuickWindow::activeFocusItemChanged, this,
            &KvMainWindow::onActiveFocusItemChanged);
    // A popup shown in a window of its own takes the keyboard without deactivating this one.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KvMainWindow::forgetHeldKeysAwayFromViews);
    // The document computes the size below which its header or side view would lose a control.
    if (QObject* root = m_quickWidget->rootObject()) {
        QQmlProperty(root, QStringLiteral("minimumWidth"))
            .connectNotifySignal(this, SLOT(updateMinimumSize()));
        QQmlProperty(root, QStringLiteral("minimumHeight"))
            .connectNotifySignal(this, SLOT(updateMinimumSize()));
        updateMinimumSize();
    }

    if (m_manager)
        connect(this, SIGNAL(deleteKeyPressed()), m_manager, SLOT(onDeleteKeyPressed()));

    KvWindowList* list = KvWindowList::instance();
    connect(list, &KvWindowList::appended, this, &KvMainWindow::onWindowListAppended);
    connect(list, &KvWindowList::removed, this, &KvMainWindow::onWindowListRemoved);
    connect(list, &KvWindowList::activationChanged, this, &KvMainWindow::onWindowListActivationChanged);
    connect(list, &KvWindowList::titleChanged, this, &KvMainWindow::onWindowListTitleChanged);
    list->append(this);

    m_windowConfig = KvConfig::instance()->windowConfig(m_creationPath);
    m_configurationFound = !m_windowConfig.isNull();
    if (!m_configurationFound) {
        m_windowConfig = QSharedPointer<KvWindowConfig>::create();
        m_windowConfig->setUrl(m_creationPath);
        KvConfig::instance()->addWindowConfig(m_windowConfig);
    }

    if (m_manager) {
        m_manager->setViewType(m_windowConfig->viewType());
        connect(m_manager, &KvCalendarManager::viewTypeChanged, this,
            [this] { m_windowConfig->setViewType(m_manager->viewType()); });
    }

    m_engine->rootContext()->setContextProperty(QStringLiteral("wincfg"), m_windowConfig.data());

    bindConfigurationActions();

    connect(KvConfig::instance(), &KvConfig::themeChanged, this, &KvMainWindow::applyTheme);

    QTimer::singleShot(1, this, [this] { applyTheme(KvConfig::instance()->theme()); });
    // The start step loads the file and lets the event loop turn meanwhile: it never runs inside another
    // window's load or any other work that turns the loop, but after it, one window at a time.
    KvEventPump::whenIdleAfter(10, this, [this] { startStep(); });
}

void KvMainWindow::startStep()
{
    // Closed before it loaded: the close that waits for the loop's top level follows.
    if (m_closeWaiting)
        return;
    emit windowCreated();
    if (m_manager) {
        m_manager->reset();
        m_manager->moveToVerticalCenter(QTime::currentTime());
    }
    m_startStepDone = true;
    reportScheduleFileErrorOnScreen();
    emit initialized();
}

// A file that turned out not to be a schedule file is reported in the window's own dialog, which needs the
// window on screen at its size: after both the start step and the first show, whichever comes last.
void KvMainWindow::reportScheduleFileErrorOnScreen()
{
    if (!m_manager || !m_startStepDone || m_firstShowPending || m_scheduleFileErrorReported)
        return;
    m_scheduleFileErrorReported = true;
    QTimer::singleShot(0, m_manager, &KvCalendarManager::reportScheduleFileError);
}

QString KvMainWindow::currentSchedulePath() const
{
    return m_manager ? m_manager->scheduleUrl() : m_creationPath;
}

void KvMainWindow::setMainQmlItem(QObject* item)
{
    auto* quickItem = qobject_cast<QQuickItem*>(item);
    if (!quickItem || quickItem == m_mainQmlItem)
        return;
    m_mainQmlItem = quickItem;
    emit mainQmlItemChanged();
}

// In the order of the window list, the order of their numbers.
QList<QAction*> KvMainWindow::getWindowMenuActions() const
{
    QList<QAction*> actions;
    for (const KvMainWindow* window : KvWindowList::instance()->windows()) {
        QAction* action = m_windowMenuEntries.value(window, nullptr);
        if (!action)
            continue;
        QQmlEngine::setObjectOwnership(action, QQmlEngine::CppOwnership);
        actions.append(action);
    }
    return actions;
}

// The entries of the open windows carry the numbers 1 to 9 as their underlined letters, in the order of
// the window list; a title's own "&" then shows as it is.
void KvMainWindow::numberWindowMenuEntries()
{
    int number = 0;
    for (const KvMainWindow* window : KvWindowList::instance()->windows()) {
        QAction* entry = m_windowMenuEntries.value(window, nullptr);
        if (!entry)
            continue;
        const QString title = KvWindowList::windowMenuTitle(window);
        ++number;
        entry->setText(number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(title) : title);
    }
}

bool KvMainWindow::isDarkThemeName(const QString& theme)
{
    if (theme.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return KvConfig::instance()->isSystemDarkModeEnabled();
    return theme.compare(QLatin1String("Dark"), Qt::CaseInsensitive) == 0;
}

void KvMainWindow::applyTheme(const QString& theme)
{
    changeMode(isDarkThemeName(theme));
}

void KvMainWindow::changeMode(bool isDarkMode)
{
    if (isDarkMode)
        KvConfig::applyDarkStyle();
    else
        KvConfig::applyLightStyle();
}

void KvMainWindow::changeToDarkMode()
{
    KvConfig::applyDarkStyle();
}

void KvMainWindow::changeToLightMode()
{
    KvConfig::applyLightStyle();
}

void KvMainWindow::bindConfigurationActions()
{
    if (!m_windowConfig)
        return;
    KvWindowConfig* config = m_windowConfig.data();
    if (QAction* dock = action(KvDefs::Act_ToggleSideViewPosition)) {
        connect(dock, &QAction::triggered, config,
            [config] { config->setSideViewPosition(config->sideViewPosition() == 0 ? 2 : 0); });
        connect(config, &KvWindowConfig::sideViewPositionChanged, dock, [config, dock] {
            dock->setText(config->sideViewPosition() == 2 ? tr("Dock &Side View to Left")
                                                          : tr("Dock &Side View to Right"));
        });
    }
    if (QAction* flick = action(KvDefs::Act_ToggleMainViewHorizontalFlickEnabled)) {
        flick->setCheckable(true);
        flick->setChecked(config->mainViewHorizontalFlickEnabled());
        connect(flick, &QAction::toggled, config, &KvWindowConfig::setMainViewHorizontalFlickEnabled);
        connect(config, &KvWindowConfig::mainViewHorizontalFlickEnabledChanged, flick, [config, flick] {
            QTimer::singleShot(1, flick, [config, flick] {
                if (flick->isChecked() != config->mainViewHorizontalFlickEnabled())
                    flick->setChecked(config->mainViewHorizontalFlickEnabled());
            });
        });
    }
}

bool KvMainWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move: {
        auto* move = static_cast<QMoveEvent*>(event);
        emit windowMoved(move->pos(), move->oldPos());
        break;
    }
    case QEvent::Resize: {
        auto* resize = static_cast<QResizeEvent*>(event);
        emit windowResized(resize->size(), resize->oldSize());
        break;
    }
    case QEvent::ShowToParent:
        emit windowShown();
        break;
    case QEvent::ActivationChange:
        forgetHeldKeysAwayFromViews();
        emit windowActivationChanged(isActiveWindow());
        break;
    case QEvent::WindowStateChange: {
        auto* change = static_cast<QWindowStateChangeEvent*>(event);
        emit windowStateChanged(windowState(), change->oldState());
        break;
    }
    default:
        break;
    }
    return QMainWindow::event(event);
}

void KvMainWindow::onWindowShown()
{
    if (!m_firstShowPending)
        return;
    m_firstShowPending = false;
    KvWindowConfig* config = m_windowConfig.data();
    if (m_configurationFound) {
        const QRect stored(int(config->left()), int(config->top()), int(config->width()), int(config->height()));
        // Geometry off every screen, or not positive, keeps the default geometry.
        bool onScreen = false;
        for (const QScreen* screen : QGuiApplication::screens())
            onScreen = onScreen || screen->availableGeometry().intersects(stored);
        if (stored.width() > 0 && stored.height() > 0 && onScreen) {
            move(stored.topLeft());
            resize(stored.size());
        }
        setWindowState(Qt::WindowStates(config->state()) & ~Qt::WindowMinimized);
    } else {
        config->setLeft(x());
        config->setTop(y());
        config->setWidth(width());
        config->setHeight(height());
        config->setState(int(windowState()));
    }
    connect(this, &KvMainWindow::windowStateChanged, config, [config](Qt::WindowStates newState) {
        config->setState(newState & Qt::WindowMinimized ? 0 : int(newState));
    });
    connect(this, &KvMainWindow::windowMoved, this, &KvMainWindow::onWindowMoved);
    connect(this, &KvMainWindow::windowResized, this, &KvMainWindow::onWindowResized);
    reportScheduleFileErrorOnScreen();
}

void KvMainWindow::onWindowMoved(QPoint newPos, QPoint)
{
    m_windowConfig->setLeft(newPos.x());
    m_windowConfig->setTop(newPos.y());
}

void KvMainWindow::onWindowResized(QSize newSize, QSize)
{
    m_windowConfig->setWidth(newSize.width());
    m_windowConfig->setHeight(newSize.height());
}

void KvMainWindow::onWindowClosed()
{
    KvConfig::instance()->storeWindowConfig(m_creationPath);
    // A closed window never comes back: free its engine, documents and database connections.
    deleteLater();
}

void KvMainWindow::onWindowStateChanged(Qt::WindowStates newState, Qt::WindowStates)
{
    if (QAction* minimize = action(KvDefs::Act_MinWindow))
        minimize->setEnabled(!(newState & Qt::WindowMinimized));
    if (QAction* fullScreen = action(KvDefs::Act_FullScreen))
        fullScreen->setText(newState & Qt::WindowFullScreen ? tr("Exit &Full Screen") : tr("Enter &Full Screen"));
}

void KvMainWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        emit deleteKeyPressed();
        break;
    case Qt::Key_Shift:
        if (keyboardWithViews())
            emit shiftKeyPressed();
        break;
    case Qt::Key_Alt:
        if (keyboardWithViews())
            emit altKeyPressed();
        break;
    default:
        break;
    }
}

void KvMainWindow::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
        emit shiftKeyReleased();
        break;
    case Qt::Key_Alt:
        emit altKeyReleased();
        break;
    default:
        break;
    }
}

void KvMainWindow::mousePressEvent(QMouseEvent* event)
{
    QObject* found = nullptr;
    if (auto* root = qobject_cast<QQuickItem*>(m_quickWidget ? m_quickWidget->rootObject() : nullptr)) {
        const QPointF position = m_quickWidget->mapFrom(this, event->position().toPoint());
        found = KvCommonUtils::findItemAt(root, position,
            { QStringLiteral("mainView"), QStringLiteral("kvMonthCalendar2"), QStringLiteral("sideView") });
    }
    if (found != m_pressedView) {
        m_pressedView = found;
        for (KvDefs::Actions id : { KvDefs::Act_Next, KvDefs::Act_Previous }) {
            if (QAction* navigation = action(id))
                navigation->setEnabled(found != nullptr);
        }
    }
}

void KvMainWindow::mouseReleaseEvent(QMouseEvent*)
{
}

void KvMainWindow::onSchedulePathChanged(const QString& path)
{
    const QString product = tr("Orvalume Scheduler");
    const bool isDefault = path == KvConfig::instance()->getDefaultScheduleFilePath();
    if (isDefault)
        setWindowTitle(tr("Default Schedule - %1").arg(product));
    else
        setWindowTitle(tr("%1 - %2").arg(QFileInfo(path).fileName(), product));
    if (QAction* openDefault = action(KvDefs::Act_OpenDefaultSchdule))
        openDefault->setEnabled(!isDefault);
    updateModifiedMarker(m_manager && m_manager->hasUnsavedChanges());
}

void KvMainWindow::onUnsavedChangesChanged(bool unsaved)
{
    updateModifiedMarker(unsaved);
    updateSaveEnabled();
}

void KvMainWindow::updateModifiedMarker(bool modified)
{
    const QString title = windowTitle();
    const qsizetype at = title.lastIndexOf(TitleSeparator);
    // A title without the separator (the full path after Save As) carries the marker at its end.
    QString name = at < 0 ? title : title.left(at);
    const QString rest = at < 0 ? QString() : title.mid(at);
    if (modified) {
        if (!name.endsWith(QLatin1Char('*')))
            name.append(QLatin1Char('*'));
    } else {
        while (name.endsWith(QLatin1Char('*')))
            name.chop(1);
    }
    setWindowTitle(name + rest);
}

void KvMainWindow::updateSaveEnabled()
{
    QAction* save = action(KvDefs::Act_SaveFile);
    QAction* undo = action(KvDefs::Act_Undo);
    if (!save || !undo)
        return;
    // Undo, or changes the file does not hold (a remove-all that nothing can undo, an undo back past the
    // last save), leave something to save; not while the manager has every action disabled (busy, or the
    // slot editor open).
    const bool unsaved = m_manager && m_manager->hasUnsavedChanges() && !m_manager->isBusy()
        && !m_manager->isTimeItemEditorShown();
    const bool enabled = undo->isEnabled() || unsaved;
    if (save->isEnabled() != enabled)
        save->setEnabled(enabled);
}

void KvMainWindow::onQuickWidgetStatusChanged(QQuickWidget::Status status)
{
    // The window opens on today, which the edit commands act on until a press or a command chooses
    // another date.
    if (status == QQuickWidget::Ready && m_manager) {
        m_manager->onMoveToToday();
        m_manager->actOnFocusedDate();
    }
}

void KvMainWindow::onShowContextMenu(const QPoint&)
{
    if (!m_manager || !m_manager->contextMenuRequestPending())
        return;
    m_manager->setContextMenuRequestPending(false);
    m_menuHandler->showContextMenu();
}

void KvMainWindow::updateMinimumSize()
{
    const QObject* root = m_quickWidget ? m_quickWidget->rootObject() : nullptr;
    if (!root)
        return;
    const QSize content(
        qCeil(root->property("minimumWidth").toReal()), qCeil(root->property("minimumHeight").toReal()));
    // The document fills the window: no menu, tool or status bar of the window's own adds to it.
    if (!content.isValid() || content.isEmpty())
        return;
    // The window's layout derives the window's minimum from its central widget's: set both.
    m_quickWidget->setMinimumSize(content);
    setMinimumSize(content);
}

void KvMainWindow::onActiveFocusItemChanged()
{
    qCDebug(lcFocus) << "active focus item changed";
    forgetHeldKeysAwayFromViews();
}

bool KvMainWindow::keyboardWithViews() const
{
    if (!isActiveWindow() || QGuiApplication::focusWindow() != windowHandle()
        || QApplication::activePopupWidget())
        return false;
    const QQuickWindow* scene = m_quickWidget ? m_quickWidget->quickWindow() : nullptr;
    // The document's popups (its dialogs, menus and lists) lie in its overlay; the menu bar has the keys
    // while its titles are walked with the arrows.
    for (const QQuickItem* up = scene ? scene->activeFocusItem() : nullptr; up; up = up->parentItem()) {
        if (up->inherits("QQuickOverlay") || up->inherits("QQuickMenuBar"))
            return false;
    }
    return true;
}

void KvMainWindow::forgetHeldKeysAwayFromViews()
{
    // Whatever takes the keyboard from the views keeps the release of a key held meanwhile: Shift and Alt
    // count as released from then on, until they are pressed again while the views have the keyboard.
    if (keyboardWithViews())
        return;
    emit shiftKeyReleased();
    emit altKeyReleased();
}

void KvMainWindow::onWindowListAppended(const KvMainWindow* window)
{
    addWindowMenuEntry(window);
}

void KvMainWindow::onWindowListRemoved(const KvMainWindow* window)
{
    QAction* entry = m_windowMenuEntries.take(window);
    if (!entry)
        return;
    m_windowMenu->removeAction(entry);
    entry->deleteLater();
    numberWindowMenuEntries();
}

void KvMainWindow::onWindowListActivationChanged(const KvMainWindow* window)
{
    if (QAction* entry = m_windowMenuEntries.value(window, nullptr))
        entry->setChecked(window->isActiveWindow());
}

void KvMainWindow::onWindowListTitleChanged(const KvMainWindow* window)
{
    if (m_windowMenuEntries.contains(window))
        numberWindowMenuEntries();
}

QAction* KvMainWindow::addWindowMenuEntry(const KvMainWindow* window)
{
    if (!window || m_windowMenuEntries.contains(window))
        return m_windowMenuEntries.value(window, nullptr);
    auto* entry = m_windowMenu->addAction(KvWindowList::windowMenuTitle(window));
    entry->setCheckable(true);
    entry->setChecked(window->isActiveWindow());
    m_windowMenuEntries.insert(window, entry);
    numberWindowMenuEntries();
    QPointer<KvMainWindow> target(const_cast<KvMainWindow*>(window));
    connect(
        entry, &QAction::triggered, this,
        [this, entry, target] {
            QTimer::singleShot(200, this, [entry, target] {
                if (target && entry->isChecked())
                    KvWindowManager::activateWindow(target);
            });
        },
        Qt::QueuedConnection);
    return entry;
}

void KvMainWindow::setMenuBarEnabled(bool)
{
    // The menus are the document's; the window has no native menu bar to enable.
}

void KvMainWindow::getGeometry(QRect* rect)
{
    if (rect)
        *rect = geometry();
}

void KvMainWindow::closeWindow()
{
    close();
}

void KvMainWindow::showNormalMessage(const QString& text, const QString& informativeText)
{
    KvShellDialogs::showMessage(this, { QMessageBox::Information, QString(), text, informativeText, QMessageBox::Ok });
}

QRect KvMainWindow::mainWindowGeometry() const
{
    return geometry();
}

QWindow* KvMainWindow::mainWindowHandle() const
{
    return windowHandle();
}

QWidget* KvMainWindow::mainWindowWidget()
{
    return this;
}

QMetaObject::Connection KvMainWindow::connectClosed(QObject* context, std::function<void()> slot)
{
    return connect(this, &KvMainWindow::closed, context, std::move(slot));
}

QWidget* KvMainWindow::createDialogParent(QWidget* window)
{
    return kvCreateDialogParent(window ? window : this);
}
