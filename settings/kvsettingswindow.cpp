/*
 * Builds the settings window and decides what closing it means. The constructor prepares the
 * view's engine, publishes the two context objects, loads the document and shows the window, in
 * that order. Closing leads to onClosed, which deletes or hides the window depending on
 * m_deleteOnClose; windows made through install() are deleted.
 */
#include "kvsettingswindow.h"

#include "kvconfig.h"
#include "kvconfigmanager.h"
#include "kvqmlengine.h"

#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>

namespace TavikScheduler {

namespace {
const QUrl DocumentUrl(QStringLiteral("qrc:/qt/qml/OrvaCommon/qml/KvConfig.qml"));
}

SettingsWindow::SettingsWindow(QWindow* parent)
    : KorvantaControl::KvQuickView(parent)
{
    m_deleteOnClose = false;
    resize(680, 480);
    setTitle(tr("Orvalume Scheduler Settings"));
    setIcon(QIcon(QStringLiteral(":/OrvaCommon/images/app_icon.svg")));
    setFlags(Qt::Dialog);
    setResizeMode(QQuickView::SizeRootObjectToView);
    setModality(Qt::ApplicationModal);

    KorvantaControl::prepareEngine(engine());
    KvConfig* config = KvConfig::instance();
    // Keeps the QML garbage collector from deleting the shared configuration object.
    QQmlEngine::setObjectOwnership(config, QQmlEngine::CppOwnership);
    rootContext()->setContextProperty(QStringLiteral("appConfig"), config);
    auto* manager = new KvConfigManager(this);
    QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
    // Both context objects are in place before setSource, so the document's bindings find them
    // when first evaluated.
    rootContext()->setContextProperty(QStringLiteral("configManager"), manager);

    // Qt 6.4 has no loadFromModule: the module's document is loaded by its resource path.
    setSource(DocumentUrl);

    connect(this, &KorvantaControl::KvQuickView::closed, this, &SettingsWindow::onClosed);
    show();
}

void SettingsWindow::onClosed()
{
    // deleteLater, not delete: the window is still emitting its own signal here.
    if (m_deleteOnClose)
        deleteLater();
    else
        hide();
}

void SettingsWindow::keyPressEvent(QKeyEvent* event)
{
    // The base class goes first so that the focused item can accept the key.
    KorvantaControl::KvQuickView::keyPressEvent(event);
    const bool closeKey = (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        || event->matches(QKeySequence::Close);
    // A shown dialog, menu, combo box list or spinner holds the focus and takes these keys itself.
    if (!closeKey || event->isAccepted())
        return;
    event->accept();
    close();
}

void SettingsWindow::install()
{
    KvConfig::setSettingsWindowCreator([]() -> QWindow* {
        auto* window = new SettingsWindow(nullptr);
        window->setDeleteOnClose(true);
        return window;
    });
}

} // namespace TavikScheduler
