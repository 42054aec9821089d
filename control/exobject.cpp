#include "exobject.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcExObject, "orvalume.control", QtInfoMsg)

ExObject::ExObject(QObject* parent)
    : QObject(parent)
{
}

void ExObject::setText(const QString& text)
{
    // Every write is logged, also one that changes nothing.
    qCDebug(lcExObject).noquote() << "text: " + text;
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}
