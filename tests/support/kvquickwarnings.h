// For the set-up of a Qt Quick Test program: a QML error (kvqmlwarnings.h) ends the running TestCase
// function at once, as its fail() does, instead of leaving it to wait out its tryCompare and tryVerify.
#pragma once

#include "kvqmlwarnings.h"

#include <QJSEngine>
#include <QPointer>

namespace KvQmlWarnings {

// Call from qmlEngineAvailable with the engine the test files run in.
inline void stopQuickTestOnError(QJSEngine* engine)
{
    // A TestCase runs its functions without turning the event loop first.
    watch();
    const QPointer<QJSEngine> running(engine);
    // TestCase takes an exception of this name for a failure already reported.
    setStopOnError([running] {
        if (running)
            running->throwError(QStringLiteral("QtQuickTest::fail"));
    });
}

} // namespace KvQmlWarnings
