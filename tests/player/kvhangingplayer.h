#pragma once
// Test support: a stand-in player whose local socket accepts no connection and refuses none. Its listen
// queue is filled by connections of its own, so a client's connect neither succeeds nor fails and only
// a time-out of the client's own ends the wait.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class KvHangingPlayer {
public:
    // Listens under the socket file `path` (a full path, as QLocalServer makes it from a name).
    explicit KvHangingPlayer(const QString& path)
        : m_path(QFile::encodeName(path))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (m_path.size() >= qsizetype(sizeof(address.sun_path)))
            return;
        std::memcpy(address.sun_path, m_path.constData(), size_t(m_path.size()));
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
            || ::listen(m_listener, 0) != 0)
            return;
        for (int i = 0; i < 16; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (fd < 0)
                return;
            m_fillers.append(fd);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
                m_listening = true; // the queue is full: the next connect hangs
                return;
            }
        }
    }
    ~KvHangingPlayer()
    {
        for (int fd : m_fillers)
            ::close(fd);
        if (m_listener >= 0) {
            ::close(m_listener);
            ::unlink(m_path.constData());
        }
    }
    KvHangingPlayer(const KvHangingPlayer&) = delete;
    KvHangingPlayer& operator=(const KvHangingPlayer&) = delete;

    // True when the socket listens and its queue is full.
    bool isHanging() const { return m_listening; }

private:
    QByteArray m_path;
    int m_listener = -1;
    QList<int> m_fillers;
    bool m_listening = false;
};
