#pragma once
// The process-wide list of open main windows, in the order of their set-up. Main windows keep their
// Window menus in step with it; the window management closes, opens and activates through it.

#include <QList>
#include <QObject>
#include <QString>

class KvMainWindow;

class KvWindowList : public QObject {
    Q_OBJECT

public:
    static KvWindowList* instance();

    qsizetype count() const { return m_windows.size(); }
    QList<const KvMainWindow*> windows() const { return m_windows; }
    bool contains(const KvMainWindow* window) const { return m_windows.contains(window); }

    // The title up to its last " - " (the whole title without one); "" for no window.
    static QString windowMenuTitle(const KvMainWindow* window);
    static QString windowMenuTitle(const QString& title);

public slots:
    void append(const KvMainWindow* window);
    void remove(const KvMainWindow* window);

signals:
    void appended(const KvMainWindow* window);
    void removed(const KvMainWindow* window);
    void titleChanged(const KvMainWindow* window);
    void activationChanged(const KvMainWindow* window);

private:
    explicit KvWindowList(QObject* parent = nullptr);

    QList<const KvMainWindow*> m_windows;
};
