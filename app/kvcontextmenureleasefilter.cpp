#include "kvcontextmenureleasefilter.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

KvContextMenuReleaseFilter::KvContextMenuReleaseFilter(QWidget* widget)
    : QObject(widget)
    , m_widget(widget)
{
    if (widget)
        widget->installEventFilter(this);
}

KvContextMenuReleaseFilter::~KvContextMenuReleaseFilter()
{
    if (m_widget)
        m_widget->removeEventFilter(this);
}

bool KvContextMenuReleaseFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A request left from a press whose release never came is stale now.
        m_holding = false;
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            m_rightButtonDown = true;
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            m_rightButtonDown = false;
            // The release goes on to the documents first; the request follows in the next turn.
            if (m_holding)
                QMetaObject::invokeMethod(this, &KvContextMenuReleaseFilter::replay, Qt::QueuedConnection);
        }
        break;
    case QEvent::ContextMenu: {
        if (m_replaying)
            break;
        const auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() != QContextMenuEvent::Mouse || !m_rightButtonDown)
            break; // keyboard requests, and platforms that ask after the release, pass at once
        m_holding = true;
        m_pos = request->pos();
        m_globalPos = request->globalPos();
        m_modifiers = request->modifiers();
        return true;
    }
    default:
        break;
    }
    return false;
}

void KvContextMenuReleaseFilter::replay()
{
    if (!m_holding || !m_widget)
        return;
    m_holding = false;
    QContextMenuEvent request(QContextMenuEvent::Mouse, m_pos, m_globalPos, m_modifiers);
    m_replaying = true;
    QCoreApplication::sendEvent(m_widget, &request);
    m_replaying = false;
}
