#pragma once
// The process-wide colour scheme (unknown, light or dark) that the application styles set and the
// "System" theme follows. Relays Qt's own colour scheme where Qt has one (6.5 and later).

#include <QObject>
#include <QPointer>

class KvColorScheme : public QObject {
    Q_OBJECT
    Q_PROPERTY(Scheme scheme READ scheme WRITE setScheme NOTIFY changed)

public:
    enum Scheme {
        Unknown = 0,
        Light = 1,
        Dark = 2,
    };
    Q_ENUM(Scheme)

    // The one holder of the process; created on first use and kept until the process ends.
    // Use it on the GUI thread only.
    static KvColorScheme* instance();

    Scheme scheme() const;
    // From Qt 6.8 on this also asks Qt to use the scheme (QStyleHints::setColorScheme).
    void setScheme(Scheme scheme);

signals:
    void changed(KvColorScheme::Scheme scheme);

private:
    explicit KvColorScheme(QObject* parent = nullptr);
    void connectToStyleHints();
    void adopt(Scheme scheme);

    Scheme m_scheme = Unknown;
    QPointer<QObject> m_styleHints; // the style hints relayed, while they exist
};
