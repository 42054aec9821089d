/*
 * Turns control texts into messages and values and back, and packs a text into one counted frame
 * or collects it from pieces. On a connection the bytes go through the frame reader, its text
 * through parse(), and the reply back through format() and encode(). The conversions keep no
 * state; the reader holds its buffer and verdict between calls, so each connection needs its own.
 */
#include "tvkipccommand.h"
#include "kvpaths.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <QStringList>
#include <QtEndian>

namespace Tavik {

QString serverSocketPath(const QString& name)
{
#ifdef Q_OS_WIN
    return name; // a pipe, outside the file system
#else
    // An empty name stays empty instead of turning into the path of the folder itself.
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    return KvPaths::temporaryFolder() + QLatin1Char('/') + name;
#endif
}

// For "(w1)[SET_SIZE]640,480" the fields become w1, SET_SIZE and 640,480. Missing delimiters are
// no error: the fields not reached stay empty.
TvkIpcMessage TvkIpcCommand::parse(const QString& text)
{
    // Two delimiter pairs in turn: the parentheses around the id, then the brackets around the code;
    // whatever follows the closing bracket is the value. A backslash makes the next character literal.
    static const QChar opening[] = { QLatin1Char('('), QLatin1Char('[') };
    static const QChar closing[] = { QLatin1Char(')'), QLatin1Char(']') };
    QString fields[3];
    int field = 0;
    int pair = 0;
    bool capturing = false;
    bool escaped = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') && !escaped) {
            escaped = true;
            continue;
        }
        if (!escaped && pair < 2) {
            if (c == opening[pair]) {
                capturing = true;
                continue;
            }
            if (c == closing[pair]) {
                ++field;
                ++pair;
                // Text between ")" and "[" is dropped, but after "]" capture stays on to the end,
                // where brackets count as plain characters.
                capturing = pair >= 2;
                continue;
            }
        }
        escaped = false;
        if (capturing)
            fields[field].append(c);
    }
    return { fields[0], fields[1], fields[2] };
}

QString TvkIpcCommand::format(const TvkIpcMessage& message)
{
    // One call with three arguments fills in all places at once, so a "%2" inside the id is left
    // as it is.
    return QStringLiteral("(%1)[%2]%3").arg(message.id, message.code, message.value);
}

bool TvkIpcCommand::toBool(const QString& text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

QString TvkIpcCommand::fromBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

namespace {
// The first `count` comma-separated pieces as ints, empty pieces dropped; false when fewer remain or
// one of them is no decimal int.
bool readInts(const QString& text, int count, int* values)
{
    const QStringList pieces = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (pieces.size() < count)
        return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        values[i] = pieces.at(i).toInt(&ok, 10);
        if (!ok)
            return false;
    }
    return true;
}
} // namespace

QPoint TvkIpcCommand::toPoint(const QString& text, bool* ok)
{
    int v[2];
    const bool read = readInts(text, 2, v);
    if (ok)
        *ok = read;
    return read ? QPoint(v[0], v[1]) : QPoint(0, 0);
}

QSize TvkIpcCommand::toSize(const QString& text)
{
    int v[2];
    return readInts(text, 2, v) ? QSize(v[0], v[1]) : QSize(-1, -1);
}

QRect TvkIpcCommand::toRect(const QString& text)
{
    int v[4];
    return readInts(text, 4, v) ? QRect(v[0], v[1], v[2], v[3]) : QRect(0, 0, 0, 0);
}

QString TvkIpcCommand::fromRect(const QRect& rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QByteArray TvkIpcFrame::encode(const QString& text)
{
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_13);
    // Holds the place of the count, which is known only at the end. "AB" takes 4 length bytes and
    // 2 of text, so the frame has 14 bytes and the count is 6.
    stream << qint64(0);
    stream << (text.isNull() ? QByteArray() : text.toUtf8());
    stream.device()->seek(0);
    stream << qint64(frame.size() - 8);
    return frame;
}

TvkIpcFrame::Reader::State TvkIpcFrame::Reader::feed(const QByteArray& bytes)
{
    // A verdict is final: bytes fed after it are ignored.
    if (m_state != State::Incomplete)
        return m_state;
    m_buffer.append(bytes);
    m_state = evaluate();
    return m_state;
}

TvkIpcFrame::Reader::State TvkIpcFrame::Reader::evaluate()
{
    if (m_buffer.size() < 8)
        return State::Incomplete;
    const qint64 count = qFromBigEndian<qint64>(m_buffer.constData());
    if (count < 4 || count > MaxFrameBody)
        return State::Invalid;
    // The length is checked as soon as it is there, before the body arrives: a count of 6 needs a
    // length of 2, a null text a count of 4.
    if (m_buffer.size() >= 12) {
        const quint32 length = qFromBigEndian<quint32>(m_buffer.constData() + 8);
        const qint64 expected = length == 0xFFFFFFFFu ? 4 : 4 + qint64(length);
        if (count != expected)
            return State::Invalid;
    }
    if (m_buffer.size() < 8 + count)
        return State::Incomplete;
    if (m_buffer.size() > 8 + count)
        return State::Invalid; // one frame per connection: trailing bytes are no part of it
    // The count is at least 4, so 12 bytes are present, and its cap keeps the length within an
    // int.
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData() + 8);
    m_text = length == 0xFFFFFFFFu ? QString() : QString::fromUtf8(m_buffer.constData() + 12, int(length));
    m_buffer.clear();
    return State::Complete;
}

} // namespace Tavik
