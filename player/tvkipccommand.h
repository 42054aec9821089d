#pragma once
// The player-control message texts: "(id)[code]value" requests and replies, the value encodings of
// points, sizes, rectangles and booleans, and the counted frame one text travels in over a local socket.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace Tavik {

struct TvkIpcMessage {
    QString id;
    QString code;
    QString value;
};

namespace TvkIpcWords {
inline constexpr char ServerNamePrefix[] = "TvkServer_";
inline constexpr char DefaultWindowId[] = "ENE879533518";
inline constexpr char Act[] = "ACT";
inline constexpr char Rej[] = "REJ";
inline constexpr char Undefined[] = "UNDEFINED";
} // namespace TvkIpcWords

// The socket file a server name stands for, the same for the player's server, its clients and the
// scheduler's probe: a full path as it is, any other name in the temporary folder
// (KvPaths::temporaryFolder(), which never lies at the root or in a working folder).
QString serverSocketPath(const QString& name);

class TvkIpcCommand {
public:
    static TvkIpcMessage parse(const QString& text);
    static QString format(const TvkIpcMessage& message);
    static bool toBool(const QString& text);
    static QString fromBool(bool value);
    // `ok` (when given) tells whether the text read; the result is then the fallback of the encoding.
    static QPoint toPoint(const QString& text, bool* ok = nullptr);
    static QSize toSize(const QString& text);
    static QRect toRect(const QString& text);
    static QString fromRect(const QRect& rect);
};

// One frame: a signed 64-bit count of the bytes that follow, then the text as a Qt data stream byte
// array (32-bit length, 0xFFFFFFFF for a null text, then UTF-8), in stream version 19, big-endian.
class TvkIpcFrame {
public:
    static constexpr qint64 MaxFrameBody = 1024 * 1024;
    static QByteArray encode(const QString& text);

    // Reads one frame from bytes that arrive in pieces. A count that does not match the byte array's
    // length, or that exceeds the cap, makes the frame invalid at once: its sender is not answered.
    class Reader {
    public:
        enum class State { Incomplete, Complete, Invalid };
        State feed(const QByteArray& bytes);
        State state() const { return m_state; }
        QString text() const { return m_text; }

    private:
        State evaluate();
        QByteArray m_buffer;
        QString m_text;
        State m_state = State::Incomplete;
    };
};

} // namespace Tavik
