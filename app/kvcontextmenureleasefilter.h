#pragma once
// Holds the context-menu request that X11 (and the offscreen platform) send right after the right
// button goes down, and sends it again once the release has been delivered to the documents. The views
// act on the item that the click activates (a day column takes its date and minute on release), so the
// menu must not open, nor its commands take their states, before that.

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

class KvContextMenuReleaseFilter : public QObject {
    Q_OBJECT

public:
    // Watches `widget` (the window's Quick widget). Install it after every other filter of the widget
    // that reacts to context-menu events, so that it sees the events first.
    explicit KvContextMenuReleaseFilter(QWidget* widget);
    ~KvContextMenuReleaseFilter() override;

    bool isHolding() const { return m_holding; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void replay();

    QPointer<QWidget> m_widget;
    bool m_rightButtonDown = false;
    bool m_holding = false;
    bool m_replaying = false;
    QPoint m_pos;
    QPoint m_globalPos;
    Qt::KeyboardModifiers m_modifiers;
};
