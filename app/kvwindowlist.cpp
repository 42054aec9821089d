/*
 * Keeps the open main windows in one list and passes on their title and activation changes. Each
 * window is connected once in append, and both its closing and its destruction lead to remove.
 */
#include "kvwindowlist.h"
#include "kvmainwindow.h"

KvWindowList::KvWindowList(QObject* parent)
    : QObject(parent)
{
}

KvWindowList* KvWindowList::instance()
{
    static KvWindowList* list = new KvWindowList;
    return list;
}

QString KvWindowList::windowMenuTitle(const QString& title)
{
    // Cuts at the last separator only: "a - b - App" gives "a - b".
    const qsizetype at = title.lastIndexOf(QLatin1String(" - "));
    return at < 0 ? title : title.left(at);
}

QString KvWindowList::windowMenuTitle(const KvMainWindow* window)
{
    return window ? windowMenuTitle(window->windowTitle()) : QString();
}

void KvWindowList::append(const KvMainWindow* window)
{
    if (!window || m_windows.contains(window))
        return;
    m_windows.append(window);
    connect(window, &KvMainWindow::closed, this, [this, window] { remove(window); });
    connect(window, &QWidget::windowTitleChanged, this, [this, window] { emit titleChanged(window); });
    connect(window, &KvMainWindow::windowActivationChanged, this,
        [this, window] { emit activationChanged(window); });
    // A window deleted without closing (never in the program; tests) must not stay listed.
    connect(window, &QObject::destroyed, this, [this, window] { remove(window); });
    emit appended(window);
}

void KvWindowList::remove(const KvMainWindow* window)
{
    // The second of two removals, such as destroyed after closed, ends here, so removed is emitted
    // once. When destroyed brought the call, receivers may only compare the pointer, as the
    // KvMainWindow part is already gone.
    if (!m_windows.removeOne(window))
        return;
    disconnect(window, nullptr, this, nullptr);
    emit removed(window);
}
