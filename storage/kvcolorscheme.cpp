#include "kvcolorscheme.h"

#include <QGuiApplication>
#include <QStyleHints>

KvColorScheme::KvColorScheme(QObject* parent)
    : QObject(parent)
{
}

KvColorScheme* KvColorScheme::instance()
{
    // Never destroyed: users may still ask for it while the application object goes away.
    static KvColorScheme* holder = new KvColorScheme;
    holder->connectToStyleHints();
    return holder;
}

// Qt knows a colour scheme only from 6.5 on; before that the holder stays Unknown until a style is
// applied. The style hints exist only once a QGuiApplication does, so this is retried on each use.
void KvColorScheme::connectToStyleHints()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (m_styleHints || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QStyleHints* hints = QGuiApplication::styleHints();
    if (!hints)
        return;
    m_styleHints = hints;
    connect(hints, &QStyleHints::colorSchemeChanged, this,
        [this](Qt::ColorScheme colorScheme) { adopt(static_cast<Scheme>(colorScheme)); });
    if (m_scheme == Unknown)
        adopt(static_cast<Scheme>(hints->colorScheme()));
#endif
}

KvColorScheme::Scheme KvColorScheme::scheme() const
{
    return m_scheme;
}

void KvColorScheme::setScheme(Scheme scheme)
{
    if (scheme != Unknown && scheme != Light && scheme != Dark)
        scheme = Unknown;
    if (scheme == m_scheme)
        return;
    adopt(scheme);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::styleHints()->setColorScheme(static_cast<Qt::ColorScheme>(scheme));
#endif
}

void KvColorScheme::adopt(Scheme scheme)
{
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    emit changed(m_scheme);
}
