/*
 * Shows a frameless spinner window first and builds the main window while it is up. The first Show
 * event leads through windowShown and a 10 ms timer to openMainWindow; the main window then
 * reports back by signals that move startSequence from 0 to 1 to 2. Closing hides this window, and
 * for one made by showSelfDeleting the Hide event also leads to its deletion.
 */
#include "kvsplashwindow.h"
#include "kvapplicationinfo.h"
#include "kvconfig.h"
#include "kvmainwindow.h"
#include "kvqmlengine.h"

#include <QEvent>
#include <QFileInfo>
#include <QQmlContext>
#include <QTimer>

KvSplashWindow::KvSplashWindow(const QString& scheduleFilePath, QWindow* parent)
    : QQuickView(parent)
    , m_scheduleFilePath(scheduleFilePath)
{
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    resize(320, 320);
    setColor(Qt::transparent);
    KorvantaControl::prepareEngine(engine());
    // Must come before setSource, so that the document finds mainObject when its bindings are
    // first evaluated.
    rootContext()->setContextProperty(QStringLiteral("mainObject"), this);
    setSource(QUrl(QStringLiteral("qrc:/qt/qml/Main/qml/KvSpinnerView.qml")));
    connect(this, &KvSplashWindow::windowShown, this, &KvSplashWindow::onWindowShown);
}

void KvSplashWindow::setAnimationEnabled(bool enabled)
{
    if (m_animationEnabled == enabled)
        return;
    m_animationEnabled = enabled;
    emit animationEnabledChanged();
}

void KvSplashWindow::setStartSequence(int sequence)
{
    if (m_startSequence == sequence)
        return;
    m_startSequence = sequence;
    emit startSequenceChanged();
}

QString KvSplashWindow::version() const
{
    return QString::fromLatin1(KvApplicationInfo::Version);
}

QString KvSplashWindow::copyrightYear() const
{
    return QString::fromLatin1(KvApplicationInfo::CopyrightYear);
}

QString KvSplashWindow::copyrightHolder() const
{
    return QString::fromLatin1(KvApplicationInfo::CopyrightHolder);
}

bool KvSplashWindow::event(QEvent* event)
{
    // Only the first Show counts: a later one would open a second main window. Hide is reported
    // each time.
    if (event->type() == QEvent::Show && m_firstShow) {
        m_firstShow = false;
        emit windowShown();
    } else if (event->type() == QEvent::Hide) {
        emit windowHidden();
    }
    return QQuickView::event(event);
}

void KvSplashWindow::onWindowShown()
{
    requestUpdate();
    // The delay returns control to the event loop, so the requested frame can be drawn before the
    // main window is built on this same thread.
    QTimer::singleShot(10, this, &KvSplashWindow::openMainWindow);
}

QPointer<KvSplashWindow> KvSplashWindow::showSelfDeleting(const QString& scheduleFilePath)
{
    auto* window = new KvSplashWindow(scheduleFilePath);
    connect(window, &KvSplashWindow::windowHidden, window, &QObject::deleteLater);
    window->show();
    return window;
}

QString KvSplashWindow::firstWindowPath(const QString& scheduleFilePath)
{
    if (scheduleFilePath.isEmpty())
        return QString();
    const QFileInfo info(scheduleFilePath);
    return info.isFile() ? info.absoluteFilePath() : QString();
}

void KvSplashWindow::openMainWindow()
{
    KvConfig::instance()->load();
    auto* window = new KvMainWindow(firstWindowPath(m_scheduleFilePath), nullptr);
    // Connected after construction, so a signal emitted inside the KvMainWindow constructor would
    // be missed.
    connect(window, &KvMainWindow::windowCreated, this, [this] {
        setStartSequence(1);
        setAnimationEnabled(true);
    });
    connect(window, &KvMainWindow::initialized, this, [this, window] {
        setStartSequence(2);
        setAnimationEnabled(false);
        // The main window is the timer's context: if it is deleted within the 300 ms, the call is
        // dropped.
        QTimer::singleShot(300, window, [window] { window->show(); });
    });
    connect(window, &KvMainWindow::windowShown, this,
        [this] { QTimer::singleShot(300, this, [this] { close(); }); });
}
