#pragma once
// Reports Tab and Backtab presses in the windows of registered items before the items handle them
// (QML singleton KvTabKeyHandler). The control library's list view uses it to let Tab leave the list.

#include <QList>
#include <QMap>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace KorvantaControl {

class KvTabKeyHandler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit KvTabKeyHandler(QObject* parent = nullptr);

    Q_INVOKABLE void registerItem(QQuickItem* item);
    Q_INVOKABLE void unregisterItem(QQuickItem* item);
    Q_INVOKABLE QObject* getWindow(QQuickItem* item) const;

    QList<QObject*> watchedWindows() const { return m_watchedWindows; }

signals:
    void tabKeyPressed(QObject* sourceWindow);
    void backtabKeyPressed(QObject* sourceWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void registerWindow(QQuickWindow* window);
    void unregisterWindow(QQuickWindow* window);

private:
    QList<QObject*> m_watchedWindows;
    QMap<QQuickItem*, QQuickWindow*> m_itemWindows;
};

} // namespace KorvantaControl
