// The keyboard focus as a user follows it: whether the items Tab goes through come in the order they read
// on screen, and a count of the Tab presses a window has handled (a Tab that leaves the focus where it
// was changes nothing else to wait for).
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>

namespace KvFocusChain {

inline QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Whether `a` reads before `b` on screen: it lies wholly above it, or beside it (their heights overlap)
// and further left.
inline bool readsBefore(const QQuickItem* a, const QQuickItem* b)
{
    const QRectF ra = sceneRect(a);
    const QRectF rb = sceneRect(b);
    if (ra.bottom() <= rb.top() + 0.5)
        return true;
    if (rb.bottom() <= ra.top() + 0.5)
        return false;
    return ra.center().x() < rb.center().x();
}

inline QString describe(const QQuickItem* item)
{
    if (!item)
        return QStringLiteral("(none)");
    const QString text = item->property("text").toString();
    const QRectF r = sceneRect(item);
    return QStringLiteral("%1%2 at %3,%4")
        .arg(item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                          : item->objectName(),
            text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text))
        .arg(r.x())
        .arg(r.y());
}

// Empty when the items of one round of Tab, in the order visited, read on screen in that order from
// wherever the round started (once round: the one that reads first follows the one that reads last);
// else what came out of order.
inline QString screenOrderFault(const QList<QQuickItem*>& round)
{
    if (round.size() < 2)
        return QString();
    qsizetype first = 0;
    for (qsizetype i = 1; i < round.size(); ++i) {
        if (readsBefore(round.at(i), round.at(first)))
            first = i;
    }
    for (qsizetype step = 0; step + 1 < round.size(); ++step) {
        const QQuickItem* from = round.at((first + step) % round.size());
        const QQuickItem* to = round.at((first + step + 1) % round.size());
        if (!readsBefore(from, to))
            return QStringLiteral("Tab goes from %1 to %2").arg(describe(from), describe(to));
    }
    return QString();
}

// Counts the Tab and Shift+Tab presses that reach one window, before it handles them.
class TabCounter : public QObject {
public:
    explicit TabCounter(QObject* window)
        : m_window(window)
    {
        if (window)
            window->installEventFilter(this);
    }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                ++m_count;
        }
        return false;
    }

private:
    QPointer<QObject> m_window;
    int m_count = 0;
};

} // namespace KvFocusChain
