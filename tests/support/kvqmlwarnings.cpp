#include "kvqmlwarnings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

QtMessageHandler s_previous = nullptr;
QtMessageHandler s_beforeTests = nullptr;
bool s_installed = false;
// The QML errors written before the tests began (a program that makes its window first and runs its
// tests in its event loop), reported by the first test function.
QStringList s_earlyErrors;
std::function<void()> s_stop;

void passOn(QtMessageHandler next, QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (next)
        next(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

bool testLogging()
{
    // Set from the start of the first test function to the end of the last one, in Qt Test and Qt Quick
    // Test alike: the test log (and its message handler) is in place then.
    return QTest::currentTestFunction() != nullptr;
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The test log's own handler takes the messages a test declared first (QTest::ignoreMessage) and
    // then fails on the ones registered as failures: the error is registered just before it reaches it.
    const bool fails = type == QtWarningMsg && testLogging() && qApp
        && QThread::currentThread() == qApp->thread() && KvQmlWarnings::isQmlError(message);
    if (fails)
        QTest::failOnWarning(message.toUtf8().constData());
    passOn(s_previous, type, context, message);
    if (fails && s_stop && QTest::currentTestFailed())
        s_stop();
}

void handleBeforeTests(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && !s_installed && KvQmlWarnings::isQmlError(message))
        s_earlyErrors << message;
    passOn(s_beforeTests, type, context, message);
}

void installOnTop()
{
    if (s_installed)
        return;
    // The test log's handler goes on top of the one put in place at the start.
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    if (current == &handleBeforeTests)
        return;
    s_installed = true;
    s_previous = qInstallMessageHandler(&handle);
    for (const QString& error : std::as_const(s_earlyErrors)) {
        const QByteArray text = "A QML error was written before the tests began: " + error.toUtf8();
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    }
    s_earlyErrors.clear();
}

// The test log installs its handler when the tests begin, after the application was made (and puts back
// the one before it when they end); a Quick test's TestCase begins it in the middle of its documents' code.
// This one goes on top of it with the first event delivered after that (the first step of a test, a
// press, a timer), or when a helper calls watch().
class FirstEventAfterStart : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        installOnTop();
        if (s_installed)
            qApp->removeEventFilter(this);
        return QObject::eventFilter(watched, event);
    }
};

void watchFromStart()
{
    s_beforeTests = qInstallMessageHandler(&handleBeforeTests);
    qApp->installEventFilter(new FirstEventAfterStart(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFromStart)

namespace KvQmlWarnings {

bool isQmlError(const QString& message)
{
    static const QRegularExpression error(QStringLiteral(
        "\\b(ReferenceError|TypeError|RangeError|SyntaxError|URIError|EvalError): |Cannot read property"));
    return message.contains(error);
}

void watch()
{
    installOnTop();
}

void setStopOnError(std::function<void()> stop)
{
    s_stop = std::move(stop);
}

void watchProcess(QProcess* process)
{
    auto reported = std::make_shared<QSet<QByteArray>>();
    QObject::connect(process, &QProcess::readyReadStandardError, process, [process, reported] {
        // A look without reading: the test reads the same output for its own checks.
        const QProcess::ProcessChannel channel = process->readChannel();
        process->setReadChannel(QProcess::StandardError);
        const QByteArray output = process->peek(process->bytesAvailable());
        process->setReadChannel(channel);
        QList<QByteArray> lines = output.split('\n');
        lines.removeLast(); // written only in part so far, or empty
        for (const QByteArray& line : std::as_const(lines)) {
            if (!testLogging() || reported->contains(line) || !isQmlError(QString::fromUtf8(line)))
                continue;
            reported->insert(line);
            const QByteArray text = "The program wrote a QML error: " + line;
            QTest::qFail(text.constData(), __FILE__, __LINE__);
        }
    });
}

} // namespace KvQmlWarnings
