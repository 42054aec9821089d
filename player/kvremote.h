#pragma once
// Tells whether the Orvalume player runs by connecting to its control server's local socket; nothing
// is sent. A probe that gets no answer within its time-out is given up.

#include <QObject>
#include <QString>

class KvRemote : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultProbeTimeout = 3000;

    explicit KvRemote(QObject* parent = nullptr);

    static QString playerServerName();
    void setProbeTimeout(int ms) { m_probeTimeout = ms; }

public slots:
    void checkAlive();

signals:
    void orvalumeIsAlive();
    void orvalumeIsNotAlive();
    // The probe neither connected nor failed within the time-out.
    void orvalumeProbeTimedOut();

private:
    int m_probeTimeout = DefaultProbeTimeout;
};
