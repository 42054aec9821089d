#pragma once
// What the About and licence-notice windows share: an application-modal dialog window over a document
// of the module Main, with the program icon, the window colour of the palette, closing on Esc or
// Control+W, and deleting itself once closed.

#include <QQuickView>

class KvToolView : public QQuickView {
    Q_OBJECT

public:
    explicit KvToolView(QWindow* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
};
