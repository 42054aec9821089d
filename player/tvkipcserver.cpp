/*
 * Listens on a local socket, reads one framed command per connection, raises it as a signal and
 * writes one framed reply. Starting probes a taken name, listens, and retries through timers until
 * it succeeds or the attempts run out; the result comes as a signal. Getter signals carry a
 * pointer to a local variable, which handlers must fill before the emission returns, because the
 * reply is built right after it. The mutex guards only m_running, which other threads may ask for.
 */
#include "tvkipcserver.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace Tavik {

TvkIpcServer::TvkIpcServer(const QString& name, const QString& id, QObject* parent)
    : QLocalServer(parent)
    , m_name(name)
    , m_id(id)
{
    // Only the user who runs the player may talk to it.
    setSocketOptions(QLocalServer::UserAccessOption);
    connect(this, &QLocalServer::newConnection, this, &TvkIpcServer::onConnected);
}

TvkIpcServer::~TvkIpcServer() = default;

bool TvkIpcServer::isRunning() const
{
    QMutexLocker lock(&m_mutex);
    return m_running;
}

void TvkIpcServer::setRunning(bool running)
{
    QMutexLocker lock(&m_mutex);
    m_running = running;
}

// True means only that a name was found and the start began; serverStarted or serverStartingFailed
// tells how it went. An empty argument falls back on the stored value, and a given one replaces
// it.
bool TvkIpcServer::startServer(const QString& name, const QString& id)
{
    const QString useName = name.isEmpty() ? m_name : name;
    if (useName.isEmpty())
        return false;
    m_name = useName;
    if (!id.isEmpty())
        m_id = id;
    startServerWithRepeat(useName, 0);
    return true;
}

void TvkIpcServer::startServerWithRepeat(const QString& name, int counter)
{
    // Listening with access options binds in a private folder and renames the socket into place, which
    // would replace a live server's socket file. So a name that is taken is probed first: it is
    // removed only when nobody answers under it.
    if (QFileInfo::exists(serverSocketPath(name))) {
        // The verdict can come after this method has returned, so the lambda keeps copies of name
        // and counter. A name in use is retried too, as its owner may go away meanwhile.
        probeName(name, [this, name, counter](bool stale) {
            if (!stale) {
                retryOrFail(name, counter);
                return;
            }
            QLocalServer::removeServer(serverSocketPath(name));
            listenOrRetry(name, counter);
        });
        return;
    }
    listenOrRetry(name, counter);
}

void TvkIpcServer::listenOrRetry(const QString& name, int counter)
{
    if (listen(serverSocketPath(name))) {
        setRunning(true);
        emit serverStarted();
        return;
    }
    retryOrFail(name, counter);
}

void TvkIpcServer::retryOrFail(const QString& name, int counter)
{
    // The counter runs from 0 to 4 for 5 attempts, so there are at most 4 pauses of 10 ms, besides
    // the time the probes take.
    if (counter >= ListenAttempts - 1) {
        emit serverStartingFailed();
        return;
    }
    QTimer::singleShot(ListenRetryDelay, this, [this, name, counter] { startServerWithRepeat(name, counter + 1); });
}

void TvkIpcServer::probeName(const QString& name, std::function<void(bool stale)> done)
{
    auto* probe = new QLocalSocket(this);
    // Success, error and timeout can each end the probe; the shared flag lets the first one count
    // and done run once.
    auto finished = std::make_shared<bool>(false);
    auto finish = [this, probe, finished, done](bool stale) {
        if (*finished)
            return;
        *finished = true;
        // Cut off before abort(), whose signals would otherwise come back here. This may run
        // inside a signal of the probe, hence deleteLater().
        probe->disconnect(this);
        probe->abort();
        probe->deleteLater();
        done(stale);
    };
    connect(probe, &QLocalSocket::connected, this, [finish] { finish(false); });
    connect(probe, &QLocalSocket::errorOccurred, this, [finish](QLocalSocket::LocalSocketError error) {
        // Refused or missing: nobody listens, the file is a leftover. Anything else proves nothing.
        finish(error == QLocalSocket::ConnectionRefusedError || error == QLocalSocket::ServerNotFoundError);
    });
    // No answer in time is no proof of a leftover, so the file stays.
    QTimer::singleShot(m_connectionTimeout, probe, [finish] { finish(false); });
    probe->connectToServer(serverSocketPath(name));
}

void TvkIpcServer::stopServer()
{
    close();
    setRunning(false);
    emit serverStopped();
}

void TvkIpcServer::onConnected()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = nextPendingConnection())
        handleConnection(socket);
}

void TvkIpcServer::handleConnection(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto reader = std::make_shared<TvkIpcFrame::Reader>();
    QPointer<QLocalSocket> guard(socket);
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    // A peer that has not delivered its request by the deadline is closed without a reply.
    connect(deadline, &QTimer::timeout, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, this, [this, guard, reader, deadline] {
        QLocalSocket* s = guard.data();
        if (!s || reader->state() != TvkIpcFrame::Reader::State::Incomplete)
            return;
        const auto state = reader->feed(s->readAll());
        if (state == TvkIpcFrame::Reader::State::Incomplete)
            return;
        // The deadline covers the delivery of the request, not the work of the handlers.
        deadline->stop();
        if (state == TvkIpcFrame::Reader::State::Invalid) {
            s->abort();
            return;
        }
        const QString text = reader->text();
        emit dataRecieved(text);
        const QString reply = TvkIpcCommand::format(processCommand(TvkIpcCommand::parse(text)));
        // The handlers of the request may have ended the connection (or the server).
        if (!guard)
            return;
        guard->write(TvkIpcFrame::encode(reply));
        guard->flush();
        // Closes after the bytes still waiting have been written; abort() would throw them away.
        guard->disconnectFromServer();
    });
    // Not restarted by arriving bytes, so a request sent in small drips must still be whole within
    // this one span.
    deadline->start(m_connectionTimeout);
    // Bytes that came with the connection are read at once.
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(socket, "readyRead", Qt::QueuedConnection);
}

// Replies carry this server's own id. With id w1, "(w1)[SET_SIZE]640,480" emits reqSetSize with
// 640 x 480, and the reply reads "(w1)[RES_SIZE]ACT". ACT says that the request was accepted and
// raised, not what a handler made of it.
TvkIpcMessage TvkIpcServer::processCommand(const TvkIpcMessage& request)
{
    using namespace TvkIpcWords;
    TvkIpcMessage reply;
    reply.id = m_id;
    const QString& code = request.code;
    const QString& arg = request.value;
    auto answer = [&reply](const char* replyCode, const QString& value) {
        reply.code = QString::fromLatin1(replyCode);
        reply.value = value;
    };
    const QString act = QString::fromLatin1(Act);
    const QString rej = QString::fromLatin1(Rej);

    if (code == QLatin1String("GET_RUNNING")) {
        answer("RET_RUNNING", TvkIpcCommand::fromBool(true));
    } else if (code == QLatin1String("GET_AUTOSTART")) {
        // The value set before the emission is the answer when no handler changes it; the getters
        // below work the same way.
        bool value = false;
        emit reqGetAutoStart(&value);
        answer("RET_AUTOSTART", TvkIpcCommand::fromBool(value));
    } else if (code == QLatin1String("GET_DATADIR")) {
        QString value;
        emit reqGetDataDir(&value);
        answer("RET_DATADIR", value);
    } else if (code == QLatin1String("GET_NAME")) {
        QString value;
        emit reqGetName(&value);
        answer("RET_NAME", value);
    } else if (code == QLatin1String("GET_PLAYINGSTATUS")) {
        int value = 0;
        emit reqGetPlayingStatus(&value);
        answer("RET_PLAYINGSTATUS", QString::number(value));
    } else if (code == QLatin1String("GET_RECT")) {
        QRect value(0, 0, 0, 0);
        emit reqGetRect(&value);
        answer("RET_RECT", TvkIpcCommand::fromRect(value));
    } else if (code == QLatin1String("MOVE_TO_SCREEN")) {
        emit reqMoveToScreen(TvkIpcCommand::toPoint(arg));
        answer("RES_MOVE_TO_SCREEN", act);
    } else if (code == QLatin1String("START")) {
        emit reqStart();
        answer("RES_START", act);
    } else if (code == QLatin1String("STOP")) {
        emit reqStop();
        answer("RES_STOP", act);
    } else if (code == QLatin1String("PAUSE")) {
        emit reqPause();
        answer("RES_PAUSE", act);
    } else if (code == QLatin1String("QUIT")) {
        // Raised before the reply is written, so a directly connected handler can close the server
        // first; the caller checks the socket for that.
        emit reqQuit();
        answer("RES_QUIT", act);
    } else if (code == QLatin1String("RELOAD")) {
        emit reqReload();
        answer("RES_RELOAD", act);
    } else if (code == QLatin1String("SET_AUTOSTART")) {
        emit reqSetAutoStart(TvkIpcCommand::toBool(arg));
        answer("RES_AUTOSTART", act);
    } else if (code == QLatin1String("SET_DATADIR")) {
        emit reqSetDataDir(arg);
        answer("RES_DATADIR", act);
    } else if (code == QLatin1String("SET_NAME")) {
        emit reqSetName(arg);
        answer("RES_NAME", act);
    } else if (code == QLatin1String("SET_POS")) {
        const QPoint pos = TvkIpcCommand::toPoint(arg);
        const bool accepted = !pos.isNull();
        if (accepted)
            emit reqSetPos(pos);
        answer("RES_POS", accepted ? act : rej);
    } else if (code == QLatin1String("SET_RECT")) {
        // Width and height must be above zero: "10,10,0,5" gets REJ, as does unreadable text.
        const QRect rect = TvkIpcCommand::toRect(arg);
        if (rect.isValid())
            emit reqSetRect(rect);
        answer("RES_RECT", rect.isValid() ? act : rej);
    } else if (code == QLatin1String("SET_SIZE")) {
        // Unlike a rectangle, a size of 0,0 is valid; a negative side is not, nor is the fallback
        // for unreadable text.
        const QSize size = TvkIpcCommand::toSize(arg);
        if (size.isValid())
            emit reqSetSize(size);
        answer("RES_SIZE", size.isValid() ? act : rej);
    } else if (code == QLatin1String("SET_WINDOWSTATE")) {
        bool ok = false;
        // Read as unsigned, so "-1" fails and gets REJ.
        const uint state = arg.toUInt(&ok, 10);
        if (ok)
            emit reqSetWindowState(int(state));
        answer("RES_WINDOWSTATE", ok ? act : rej);
    } else if (code == QLatin1String("SET_WINDOWPINNING")) {
        emit reqSetWindowPinning(TvkIpcCommand::toBool(arg));
        answer("RES_WINDOWPINNING", act);
    } else {
        // An unknown code is answered too, and raises no request signal.
        answer(Undefined, rej);
    }
    return reply;
}

} // namespace Tavik
