#pragma once
// A frameless, transparent tool window whose whole look (shadow, background, title, buttons, opening and
// closing animations) comes from the control module's KvFloatingBase document; a KvWindowManipulator
// gives it a software frame. Callers set a title, a size and a content document (setContent).

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QUrl>

class QKeyEvent;
class QMouseEvent;

namespace KorvantaControl {

class KvWindowManipulator;

class KvFloatingWindow : public QQuickView {
    Q_OBJECT
    Q_PROPERTY(bool rootContentActivated READ rootContentActivated WRITE setRootContentActivated NOTIFY
            rootContentActivatedChanged)
    Q_PROPERTY(bool deleteOnClose READ deleteOnClose WRITE setDeleteOnClose NOTIFY deleteOnCloseChanged)
    Q_PROPERTY(QQuickItem* rootItem READ rootItem WRITE setRootItem NOTIFY rootItemChanged)
    Q_PROPERTY(bool semiTransparentEnabled READ semiTransparentEnabled WRITE setSemiTransparentEnabled NOTIFY
            semiTransparentEnabledChanged)
public:
    static constexpr char BaseDocument[] = "qrc:/qt/qml/Korvanta/Control/qml/KvFloatingBase.qml";

    // The window is a top-level tool window: `owner` (may be null) becomes its transient parent, which
    // keeps it above its owner.
    explicit KvFloatingWindow(QWindow* owner = nullptr);

    bool rootContentActivated() const;
    void setRootContentActivated(bool activated);
    bool deleteOnClose() const { return m_deleteOnClose; }
    void setDeleteOnClose(bool deleteOnClose);
    QQuickItem* rootItem() const { return m_rootItem; }
    void setRootItem(QQuickItem* item);
    bool semiTransparentEnabled() const { return m_semiTransparentEnabled; }
    void setSemiTransparentEnabled(bool enabled);

    KvWindowManipulator* manipulator() const { return m_manipulator; }

    // Creates the document at `url` in this window's engine and hands it to the root document as its
    // contentItem. Returns false when the root document is missing or the content failed to load.
    bool setContent(const QUrl& url);

public slots:
    void closeWithAnimation();

signals:
    void rootContentActivatedChanged();
    void rootItemChanged();
    void deleteOnCloseChanged();
    void keyPressed(int key, int modifirs);
    void keyReleased(int key, int modifirs);
    void rightButtonClicked(QPoint pos);
    void semiTransparentEnabledChanged();
    void closeRequested();

private slots:
    void onKeyPressed(QKeyEvent* event);
    void onKeyReleased(QKeyEvent* event);
    void onMouseReleased(QMouseEvent* event, bool inResizeArea = false);

private:
    void initWindow();

    KvWindowManipulator* m_manipulator = nullptr;
    QPointer<QQuickItem> m_rootItem;
    bool m_deleteOnClose = true;
    bool m_semiTransparentEnabled = false;
};

} // namespace KorvantaControl
