/*
 * Builds a frameless, transparent tool window around a QML root document. initWindow connects a
 * KvWindowManipulator for input, size limits and closing, then loads the document, which reaches
 * the window through a context property. Once a root item is set, showing the window invokes its
 * open method, and setContent puts further documents into its contentItem. When the manipulator
 * reports the window closed, the window deletes itself unless m_deleteOnClose is off.
 */
#include "kvfloatingwindow.h"

#include "kvqmlengine.h"
#include "kvwindowmanipulator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>

namespace KorvantaControl {

KvFloatingWindow::KvFloatingWindow(QWindow* owner)
    : QQuickView(static_cast<QWindow*>(nullptr))
{
    // A parent window would make this an embedded child window; an owner is a transient parent.
    if (owner)
        setTransientParent(owner);
    initWindow();
}

void KvFloatingWindow::initWindow()
{
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setColor(Qt::transparent);

    // Queued, so that activation is requested on a later turn of the event loop, after the change
    // of visibility has been handled.
    connect(
        this, &QWindow::visibleChanged, this,
        [this](bool visible) {
            if (visible)
                requestActivate();
        },
        Qt::QueuedConnection);

    m_manipulator = new KvWindowManipulator(this);
    m_manipulator->setWindow(this);
    m_manipulator->setMinimumSize(minimumSize());
    m_manipulator->setMaximumSize(maximumSize());

    connect(m_manipulator, &KvWindowManipulator::rootContentActivatedChanged, this,
        &KvFloatingWindow::rootContentActivatedChanged);
    connect(m_manipulator, &KvWindowManipulator::windowClosed, this, [this] {
        // Read at closing time, so the setting can change while the window is open. deleteLater
        // lets the manipulator finish emitting its signal before the window goes.
        if (m_deleteOnClose)
            deleteLater();
    });
    connect(this, &QWindow::visibleChanged, this, [this](bool visible) {
        // Invoked by name, so the root item must offer an open method without arguments. Without a
        // root item at this moment, nothing is opened.
        if (visible && m_rootItem)
            QMetaObject::invokeMethod(m_rootItem, "open", Qt::QueuedConnection);
    });
    // Each signal carries one dimension, the other is read from the window: at a minimum of 300 x
    // 200, a new width of 400 passes on 400 x 200.
    connect(this, &QWindow::minimumWidthChanged, this,
        [this](int w) { m_manipulator->setMinimumSize(QSize(w, minimumHeight())); });
    connect(this, &QWindow::minimumHeightChanged, this,
        [this](int h) { m_manipulator->setMinimumSize(QSize(minimumWidth(), h)); });
    // Later changes of the maximum size are not forwarded on purpose: dragging is limited by the
    // maximum taken here.
    connect(m_manipulator, &KvWindowManipulator::keyPressed, this, &KvFloatingWindow::onKeyPressed);
    connect(m_manipulator, &KvWindowManipulator::keyReleased, this, &KvFloatingWindow::onKeyReleased);

    setResizeMode(QQuickView::SizeRootObjectToView);
    prepareEngine(engine());
    // Must precede setSource: the document's bindings are evaluated while it loads and may already
    // use this name.
    rootContext()->setContextProperty(QStringLiteral("window"), this);
    setSource(QUrl(QString::fromLatin1(BaseDocument)));

    connect(m_manipulator, &KvWindowManipulator::mouseReleased, this, &KvFloatingWindow::onMouseReleased);
}

bool KvFloatingWindow::rootContentActivated() const
{
    return m_manipulator ? m_manipulator->rootContentActivated() : false;
}

void KvFloatingWindow::setRootContentActivated(bool activated)
{
    if (m_manipulator)
        m_manipulator->setRootContentActivated(activated);
}

void KvFloatingWindow::setDeleteOnClose(bool deleteOnClose)
{
    if (m_deleteOnClose == deleteOnClose)
        return;
    m_deleteOnClose = deleteOnClose;
    emit deleteOnCloseChanged();
}

void KvFloatingWindow::setRootItem(QQuickItem* item)
{
    if (m_rootItem == item)
        return;
    // Held by a QPointer, so it turns null by itself when the item is destroyed, without
    // rootItemChanged.
    m_rootItem = item;
    emit rootItemChanged();
}

void KvFloatingWindow::setSemiTransparentEnabled(bool enabled)
{
    if (m_semiTransparentEnabled == enabled)
        return;
    m_semiTransparentEnabled = enabled;
    emit semiTransparentEnabledChanged();
}

bool KvFloatingWindow::setContent(const QUrl& url)
{
    if (!m_rootItem) {
        qWarning() << "KvFloatingWindow: no root document to take" << url;
        return false;
    }
    QQmlComponent component(engine(), url);
    // Created in the root context, so the content sees the same window property as the root
    // document. On failure the null result is still written to contentItem below, which replaces
    // the previous content.
    QObject* content = component.create(rootContext());
    if (!content)
        qWarning().noquote() << "KvFloatingWindow: cannot create" << url.toString()
                             << component.errorString();
    else
        content->setParent(m_rootItem);
    // Through QQmlProperty: a plain setProperty cannot write a null object to an Item property.
    QQmlProperty::write(m_rootItem, QStringLiteral("contentItem"), QVariant::fromValue(content));
    return content != nullptr;
}

void KvFloatingWindow::closeWithAnimation()
{
    // Only emits the request; this call neither hides nor closes the window.
    emit closeRequested();
}

void KvFloatingWindow::onKeyPressed(QKeyEvent* event)
{
    emit keyPressed(event->key(), int(event->modifiers()));
}

void KvFloatingWindow::onKeyReleased(QKeyEvent* event)
{
    emit keyReleased(event->key(), int(event->modifiers()));
}

void KvFloatingWindow::onMouseReleased(QMouseEvent* event, bool inResizeArea)
{
    // Releases in the resize area belong to the frame and are dropped. The position is rounded to
    // whole pixels: (10.6, 20.2) becomes (11, 20).
    if (!inResizeArea && event->button() == Qt::RightButton)
        emit rightButtonClicked(event->position().toPoint());
}

} // namespace KorvantaControl
