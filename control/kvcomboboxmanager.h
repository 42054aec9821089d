#pragma once
// Ties the combo boxes of the control library to the KvQuickView that hosts them (QML singleton
// CbManager): relays the host's title-bar press, moves and focus loss, which the items never see, and
// reports when the open list window loses focus.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace KorvantaControl {

class KvComboBoxManager : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CbManager)
    QML_SINGLETON
    Q_PROPERTY(QQuickWindow* popupWindow READ popupWindow WRITE setPopupWindow NOTIFY popupWindowChanged)
public:
    explicit KvComboBoxManager(QObject* parent = nullptr);

    QQuickWindow* popupWindow() const { return m_popupWindow; }
    void setPopupWindow(QQuickWindow* window);

    Q_INVOKABLE void registerWindowForItem(const QQuickItem* item);

    // The host windows whose reports are relayed (for tests and diagnostics).
    QList<QQuickWindow*> hostWindows() const { return m_hostWindows; }

signals:
    void popupWindowChanged();
    void popupWindowLostFocus(QQuickWindow* win);
    void windowTitleBarPressed();
    void windowMoved(QPoint oldPos, QPoint pos);
    void windowFocusOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void registerWindow(QQuickWindow* window);

private:
    QPointer<QQuickWindow> m_popupWindow;
    QPointer<QObject> m_popupWindowObject; // the same window, for comparisons while it is destroyed
    QList<QQuickWindow*> m_hostWindows;
    QList<QPointer<const QQuickItem>> m_pendingItems;
};

} // namespace KorvantaControl
