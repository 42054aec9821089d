#include "exobject.h"

#include <QDebug>

ExObject::ExObject(QObject* parent)
    : QObject(parent)
{
}

void ExObject::setText(const QString& text)
{
    // Every write is logged, also one that changes nothing.
    qDebug().noquote() << "text: " + text;
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}
