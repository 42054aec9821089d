// QML errors written while a test runs fail it at once: a ReferenceError, a TypeError, a "Cannot read
// property" ... from a handler or a binding, which the QML lint lets through (unqualified access is off by
// design) and which would otherwise leave a button silently doing nothing. Every test program of the suite
// links this in (kv_add_test, kv_add_quick_test): from the first turn of its event loop once its tests have
// begun, each such warning written in a test function becomes a failure of that function, the warning in
// its report. A warning a test expects on purpose is declared by that test with QTest::ignoreMessage (or, in
// a Quick test, TestCase.ignoreWarning) before the step that writes it.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QTest>

#include <functional>

class QProcess;

namespace KvQmlWarnings {

// True for a message the QML engine writes for an error in a document's code.
bool isQmlError(const QString& message);

// Puts the check in place now, if the tests have begun and it is not in place yet (it otherwise comes
// with the event loop's next turn). The helpers that make windows call it first, so that
// the errors of a document's first creation are caught too.
void watch();

// Runs `stop` right after a QML error failed the running test function, to end it there: a Quick test's
// setup ends the running TestCase function (kvquickwarnings.h).
void setStopOnError(std::function<void()> stop);

// Fails the running test function at once on a QML error `process` (a program of ours started by the
// test) writes to its standard error. What it writes stays there for the test to read.
void watchProcess(QProcess* process);

// As QTest::qWaitFor, but gives up as soon as the running test has failed (a QML error among others), so
// that a failed step does not wait its full time before the test ends.
template <typename Predicate> bool waitFor(Predicate predicate, int timeout = 5000)
{
    if (predicate())
        return true;
    const QDeadlineTimer deadline(timeout, Qt::PreciseTimer);
    do {
        if (QTest::currentTestFailed())
            return false;
        QTest::qWait(qMin<qint64>(10, qMax<qint64>(0, deadline.remainingTime())));
        if (predicate())
            return true;
    } while (!deadline.hasExpired());
    return predicate();
}

} // namespace KvQmlWarnings
