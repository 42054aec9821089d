#pragma once
// The start-up window: shown by the first process while the settings load and the first main window is
// built and loaded; it creates that window, shows it once it is ready, and then closes itself.

#include <QPointer>
#include <QQuickView>
#include <QString>

class KvSplashWindow : public QQuickView {
    Q_OBJECT
    Q_PROPERTY(bool animationEnabled READ animationEnabled WRITE setAnimationEnabled NOTIFY
            animationEnabledChanged FINAL)
    Q_PROPERTY(int startSequence READ startSequence WRITE setStartSequence NOTIFY startSequenceChanged FINAL)
    Q_PROPERTY(QString version READ version CONSTANT FINAL)
    Q_PROPERTY(QString copyrightYear READ copyrightYear CONSTANT FINAL)
    Q_PROPERTY(QString copyrightHolder READ copyrightHolder CONSTANT FINAL)

public:
    explicit KvSplashWindow(const QString& scheduleFilePath, QWindow* parent = nullptr);

    bool animationEnabled() const { return m_animationEnabled; }
    void setAnimationEnabled(bool enabled);
    int startSequence() const { return m_startSequence; }
    void setStartSequence(int sequence);

    QString version() const;
    QString copyrightYear() const;
    QString copyrightHolder() const;

    // Shows a start-up window for the first main window that deletes itself once it has closed: a closed
    // one would keep its scene, and a busy icon stopped in a hidden window goes on driving the animation
    // timer, so an idle program would wake with every frame. The pointer turns null with the window.
    static QPointer<KvSplashWindow> showSelfDeleting(const QString& scheduleFilePath);

    // The file the first main window opens: the given path made absolute when it names an existing
    // file, else "" (the default schedule).
    static QString firstWindowPath(const QString& scheduleFilePath);

signals:
    void windowShown();
    void windowHidden();
    void animationEnabledChanged();
    void startSequenceChanged();

protected:
    bool event(QEvent* event) override;

private slots:
    void openMainWindow();
    void onWindowShown();

private:
    bool m_firstShow = true;
    bool m_animationEnabled = false;
    int m_startSequence = 0;
    QString m_scheduleFilePath;
};
