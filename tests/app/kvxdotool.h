// The X server's keyboard and pointer for the tests that drive real windows under Xvfb: xdotool run from
// the test, and the pointer moved to a point of the screen. Needs nothing of the program.
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QDebug>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace KvRealWindow {

// Runs xdotool; the X server queues what it sends until the event loop runs again. `output` takes what
// it printed.
inline bool xdo(const QStringList& args, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << "xdotool" << args << "failed:" << process.readAllStandardError();
        return false;
    }
    return true;
}

// Moves the X pointer to `global` and waits until it is there.
inline bool pointerTo(QPoint global)
{
    // xdotool's --sync would wait for ever for a move to where the pointer already is.
    if (QCursor::pos() == global)
        return true;
    return xdo({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
        QString::number(global.y()) });
}

} // namespace KvRealWindow
