// The program started from a terminal: a plain start writes no debug lines, and a logging rule switches
// one category's debug lines on.
#include "kvqmlwarnings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Each line as "type|category|message".
constexpr char kPattern[] = "%{type}|%{category}|%{message}";
// Written once the main window's document has the focus: the start-up is through by then.
const QString kFocusMessage = QStringLiteral("|active focus item changed");

bool isFocusLine(const QString& line)
{
    return line.endsWith(kFocusMessage);
}

} // namespace

class TestKvDiagnostics : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_work;

    // Starts the program with `rules` besides the focus category's, waits for the focus line and ends it;
    // every line it wrote on stderr.
    QStringList startOnce(const QString& rules)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QString allRules = QStringLiteral("orvalume.focus.debug=true");
        if (!rules.isEmpty())
            allRules += QLatin1Char(';') + rules;
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), allRules);
        environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QString::fromLatin1(kPattern));
        // A locale without a web holiday source: start-up never reaches for the network.
        environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_work.path());
        QByteArray output;
        KvQmlWarnings::watchProcess(&process);
        connect(&process, &QProcess::readyReadStandardError, this,
            [&process, &output] { output += process.readAllStandardError(); });
        process.start(QStringLiteral(KV_PROGRAM), { m_work.filePath(QStringLiteral("schedule.orvad")) });
        const bool started = process.waitForStarted(30000);
        const bool focused = started
            && KvQmlWarnings::waitFor(
                [&] {
                    return output.contains(kFocusMessage.toUtf8()) || process.state() == QProcess::NotRunning;
                },
                90000);
        process.kill();
        process.waitForFinished(10000);
        output += process.readAllStandardError();
        const QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!focused || std::none_of(lines.cbegin(), lines.cend(), isFocusLine))
            qWarning().noquote() << "the program did not get as far as its focus line:\n" << lines.join('\n');
        return lines;
    }

private slots:
    void initTestCase() { QVERIFY(m_work.isValid()); }

    void plainStartWritesNoDebugLines()
    {
        const QStringList lines = startOnce(QString());
        QVERIFY(std::any_of(lines.cbegin(), lines.cend(), isFocusLine));
        QStringList chatty;
        for (const QString& line : lines) {
            if ((line.startsWith(QLatin1String("debug|")) || line.startsWith(QLatin1String("info|")))
                && !isFocusLine(line))
                chatty.append(line);
        }
        QVERIFY2(chatty.isEmpty(), qPrintable(chatty.join('\n')));
    }

    void switchedOnCategoryWritesItsLines()
    {
        const QStringList lines = startOnce(QStringLiteral("orvalume.schedule.debug=true"));
        QVERIFY2(lines.contains(QStringLiteral("debug|orvalume.focus") + kFocusMessage),
            qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains(QStringLiteral("debug|orvalume.schedule|Calendar manager locale: de_DE")),
            qPrintable(lines.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestKvDiagnostics)
#include "tst_kvdiagnostics.moc"
