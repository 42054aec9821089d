// Test-runs of trigger programs and starting the player, against the test host: the checks and their
// messages, the system commands behind the presets (through a fake command look-up), the confirmation,
// the save before the run, the arguments taken at Yes, a real harmless script, and the player probe
// against a fake player. A recording launcher stands in for every start, so nothing reaches a power
// command or a real player.
#include "../player/kvhangingplayer.h"
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfocontainer.h"
#include "kvprocesslauncher.h"
#include "kvregistry.h"
#include "kvremote.h"
#include "kvloadwatch.h"
#include "kvtesthostwindow.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvtriggercommand.h"
#include "kvundo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocalServer>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// One recorded start. The hooks fill it by position from program, arguments and folder, so the
// order of the members has to stay as it is.
struct Start {
    QString program;
    QStringList arguments;
    // Empty when the info names no folder.
    QString workingDirectory;
};

// Gives back the path, so that a file can be written and remembered in one expression, or an empty
// string if it could not be opened. An existing file is overwritten.
QString writeFile(const QString& path, const QByteArray& text, bool executable)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    file.close();
    // setPermissions() replaces the whole set, so a file written without the flag has no execute
    // bit whatever the system's defaults are.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    file.setPermissions(permissions);
    return path;
}

// Only the three parts that matter for a run are set; everything else comes from the user-defined
// preset.
KvExecutableInfo program(const QString& path, const QString& arguments = QString(), const QString& folder = QString())
{
    KvExecutableInfo info = KvExecutableInfo::predefinedInfo(KvDefs::TRG_UserDefined);
    info.setPath(path);
    info.setArguments(arguments);
    info.setWorkingDirectory(folder);
    return info;
}
} // namespace

// The launcher's hooks are static and shared by all tests. The look-up hook is set once for the
// class, the start hook again before each test, and m_starts is how a test sees whether, and with
// what, something would have been started.
class TestKvTriggerRun : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Filled by the hook set in init(), in the order of the starts, and emptied before each test.
    QList<Start> m_starts;
    // What the hook answers to the launcher. A test sets it to false to play a failed start;
    // init() puts it back to true.
    bool m_startResult = true;
    // The fake command's path, which is the program a preset is expected to resolve to.
    QString m_systemctl;
    QString m_tool; // an executable script that writes its arguments and folder

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A host whose schedule has been loaded, so that it can be saved.
    static void load(KvTestHostWindow& host)
    {
        // In a helper, a failed QVERIFY leaves only the helper. The test is marked as failed, but
        // the caller goes on.
        QVERIFY(kvLoadAndWaitForToday(host.manager()));
        // Also waits until the manager is idle, so that loading does not overlap with the save a
        // test sets off.
        QTRY_VERIFY(!host.manager()->isBusy());
    }

    // Closes the next modal message box and returns its texts; `minimumLabelWidth` gets the width of its
    // main label.
    void answerNextMessageBox(QString* text, QString* informative, int* minimumLabelWidth)
    {
        // Call this before the code that opens the box: the timer fires inside the box's own event
        // loop while that code is held up. The lambda copies the pointers, so the caller's
        // variables must still exist then. If no message box is up after 50 ms, nothing is written
        // or closed.
        QTimer::singleShot(50, this, [=] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            *text = box->text();
            *informative = box->informativeText();
            // This is the object name Qt gives the label with the box's main text. If it is not
            // found, the width keeps the value the caller set.
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                *minimumLabelWidth = label->minimumWidth();
            // Ends the modal loop, so that the code which opened the box can go on.
            box->accept();
        });
    }

    void setPlayerInstalledAt(const QString& folder)
    {
        // Works on the INI file set in initTestCase() in place of a registry. The object writes
        // its changes when it goes out of scope, so the entry is on disk when this function
        // returns.
        QSettings registry(KvPlatform::registryFilePath(), QSettings::IniFormat);
        // QSettings separates groups with slashes, so backslashes in the key are turned into them.
        // The rest of the path is the installer's id and the name of the value.
        const QString key = QString::fromLatin1(KvPlatform::UninstallKey).replace(QLatin1Char('\\'), QLatin1Char('/'))
            + QLatin1Char('/') + QLatin1String(KvPlatform::PlayerInstallerId) + QLatin1Char('/')
            + QLatin1String(KvPlatform::InstallLocationName);
        // An empty folder removes the entry, which is how "not installed" is played. A present but
        // empty value would be a different case.
        if (folder.isEmpty())
            registry.remove(key);
        else
            registry.setValue(key, folder);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before any test makes a host, so that player look-ups read the test's file from the
        // start.
        KvPlatform::setRegistryFileForTest(path(QStringLiteral("registry.ini")));
        m_systemctl = writeFile(path(QStringLiteral("systemctl")), "#!/bin/sh\nexit 0\n", true);
        // The script writes its working folder on the first line, then each argument in angle
        // brackets on a line of its own, so that blanks inside an argument can be told from
        // separate arguments. pwd -P resolves symbolic links.
        m_tool = writeFile(path(QStringLiteral("tool.sh")),
            "#!/bin/sh\nout=\"$KV_TOOL_OUT\"\npwd -P > \"$out\"\nfor a in \"$@\"; do printf '<%s>\\n' \"$a\" >> \"$out\"; done\n",
            true);
        QVERIFY(!m_tool.isEmpty());
        // Only systemctl is found. Any other name gives an empty string, which means "not on this
        // system".
        KvProcessLauncher::setFindExecutable([this](const QString& name) {
            return name == QLatin1String("systemctl") ? m_systemctl : QString();
        });
    }

    void init()
    {
        m_starts.clear();
        m_startResult = true;
        // Records the start instead of making it. Installing it anew for each test also removes
        // hooks a test set for itself, such as one that refers to locals that no longer exist.
        KvProcessLauncher::setStartDetached([this](const QString& p, const QStringList& a, const QString& w) {
            m_starts.append({ p, a, w });
            return m_startResult;
        });
    }

    void cleanupTestCase()
    {
        // Empty functions bring back the real behaviour. The hooks hold a pointer to this object,
        // so they are taken out before it is destroyed.
        KvProcessLauncher::setStartDetached({});
        KvProcessLauncher::setFindExecutable({});
    }

    void presetsRunTheSystemCommand_data()
    {
        // The column is an int, so the rows cast the enum values: Qt Test wants the streamed and
        // fetched type to match the column exactly.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("verb");
        QTest::newRow("shutdown") << int(KvDefs::TRG_Shutdown) << "poweroff";
        QTest::newRow("restart") << int(KvDefs::TRG_Restart) << "reboot";
        QTest::newRow("hibernate") << int(KvDefs::TRG_Hibernate) << "hibernate";
        QTest::newRow("suspend") << int(KvDefs::TRG_Suspend) << "suspend";
    }

    void presetsRunTheSystemCommand()
    {
        QFETCH(int, type);
        QFETCH(QString, verb);
        KvExecutableInfo info = KvExecutableInfo::predefinedInfo(type);
        // prepare() only works out the command and reports problems in its error text. It starts
        // nothing, so the presets can be checked without the start hook.
        KvTriggerCommand command = KvTriggerCommand::prepare(info);
        QCOMPARE(command.error, QString());
        QCOMPARE(command.program, m_systemctl);
        QCOMPARE(command.presetArguments, QStringList { verb });
        // A cleared path falls back to the default path, which is still the preset.
        info.setPath(QString());
        QCOMPARE(KvTriggerCommand::prepare(info).presetArguments, QStringList { verb });
        // Without the command on the system the preset cannot run.
        KvProcessLauncher::setFindExecutable([](const QString&) { return QString(); });
        QCOMPARE(KvTriggerCommand::prepare(info).error, QStringLiteral("The specified file does not exist."));
        // init() renews only the start hook, so the look-up is put back here for the rest of this
        // test and for those that follow.
        KvProcessLauncher::setFindExecutable([this](const QString& name) {
            return name == QLatin1String("systemctl") ? m_systemctl : QString();
        });
        // A preset type pointing at another program runs that program with its own arguments.
        info.setPath(m_tool);
        command = KvTriggerCommand::prepare(info);
        // The path decides, not the type: with another program set, the info is no longer treated
        // as a preset.
        QVERIFY(!command.isPreset);
        QCOMPARE(command.program, m_tool);
    }

    void failedChecksReportAndStartNothing_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        const QString plain = path(QStringLiteral("plain.txt"));
        writeFile(plain, "text", false);
        QTest::newRow("missing") << path(QStringLiteral("nothing.sh")) << "" << "The specified file does not exist.";
        QTest::newRow("no x bit") << plain << "" << "The specified file is not executable.";
        // A folder usually has its execute bit set, so that bit alone is not enough; the check has
        // to ask for a file too.
        QTest::newRow("a folder") << m_dir.path() << "" << "The specified file is not executable.";
        // The program is a valid one in the two folder cases, so the message must come from the
        // folder check.
        QTest::newRow("missing folder") << m_tool << path(QStringLiteral("nowhere"))
                                        << "The specified working folder does not exist.";
        QTest::newRow("folder is a file") << m_tool << plain
                                          << "The path specified as the working folder is not a folder.";
        // An unset variable brings no message of its own; the path simply leads to no existing
        // file.
        QTest::newRow("unset variable") << "$KV_NO_SUCH_VARIABLE/tool.sh" << ""
                                        << "The specified file does not exist.";
    }

    void failedChecksReportAndStartNothing()
    {
        QFETCH(QString, program);
        QFETCH(QString, folder);
        KvTestHostWindow host(path(QStringLiteral("checks.orvad")));
        // The fetched variable "program" hides the helper of the same name, so the helper is
        // called through the global scope.
        const KvExecutableInfo info = ::program(program, QString(), folder);
        host.manager()->runTrigger(&info);
        QCOMPARE(host.dialogCount(), 1);
        QCOMPARE(host.lastDialogTitle(), QStringLiteral("An Error Occurred"));
        // QTEST compares with the named column of the current row, so "message" needs no QFETCH.
        QTEST(host.lastDialogMessage(), "message");
        QVERIFY(!host.manager()->isModalDialogOpen());
        // A start would come later through the event loop. Checking at once could pass merely
        // because it had not happened yet.
        QTest::qWait(300);
        QVERIFY(m_starts.isEmpty());
        host.manager()->runTrigger(nullptr);
        // A null info is ignored without a message: the count is still 1 from the call before.
        QCOMPARE(host.dialogCount(), 1);
    }

    void argumentsAreSplitAsArgumentsOnly_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("blanks") << "   " << QStringList();
        QTest::newRow("leading blanks") << "  a b" << QStringList { "a", "b" };
        QTest::newRow("quoted") << "a  \"b c\" d" << QStringList { "a", "b c", "d" };
        // Quotes only group characters and do not end an argument, so "a" and the b that follows
        // join to ab.
        QTest::newRow("quote in the first token") << "\"a\"b c" << QStringList { "ab", "c" };
        // The backslash before the second quote makes it an ordinary character, so the quoted part
        // runs to the end and the result is one argument, C:\dir" x. The backslash before "dir"
        // stays as it is.
        QTest::newRow("backslash before quote") << "\"C:\\dir\\\" x" << QStringList { "C:\\dir\" x" };
        // Neither form of variable is replaced in arguments, unlike in the program path and the
        // working folder.
        QTest::newRow("variables stay") << "a %HOME% $HOME" << QStringList { "a", "%HOME%", "$HOME" };
        QTest::newRow("shutdown reason") << "/s /t 0 /f /d u:1:99 /c \"Triggered by Orvalume\""
                                         << QStringList { "/s", "/t", "0", "/f", "/d", "u:1:99", "/c",
                                                "Triggered by Orvalume" };
    }

    void argumentsAreSplitAsArgumentsOnly()
    {
        QFETCH(QString, arguments);
        QTEST(KvTriggerCommand::splitArguments(arguments), "expected");
    }

    void yesSavesFirstThenStartsWithTheArgumentsOfThatMoment()
    {
        const QString file = path(QStringLiteral("yes.orvad"));
        KvTestHostWindow host(file);
        KvCalendarManager* manager = host.manager();
        load(host);
        // Counts the requests to the editor to hand over its current values; one answer must bring
        // exactly one.
        QSignalSpy apply(manager, &KvCalendarManager::applyTriggerInfoRequested);
        // On the heap, so that the test can delete it in the middle of the run.
        auto* info = new KvExecutableInfo(program(m_tool, QStringLiteral("first"), QString()));
        manager->runTrigger(info);
        QVERIFY(manager->isModalDialogOpen());
        QCOMPARE(host.lastDialogTitle(), QStringLiteral("Before You Proceed"));
        QCOMPARE(host.lastDialogMessage(),
            QStringLiteral("Changes will be saved before execution.\nDo you want to continue?"));
        // The editor changes the arguments while the question shows; Yes takes them as they are then.
        info->setArguments(QStringLiteral("  \"second one\" %HOME%"));
        host.answerLastDialog(QDialogButtonBox::YesRole);
        QVERIFY(!manager->isModalDialogOpen());
        QCOMPARE(apply.count(), 1);
        // The editor frees its info right after Yes: the run must not read it any more.
        delete info;
        // Yes only sets off the save at this point. The start follows from the event loop, so a
        // start recorded already would have come before the save was done.
        QVERIFY(m_starts.isEmpty());
        QTRY_COMPARE(m_starts.size(), 1);
        QCOMPARE(m_starts.at(0).program, m_tool);
        // The arguments are those set while the question was open, not "first". The leading blanks
        // are gone, the quoted part is one argument and %HOME% is unchanged.
        QCOMPARE(m_starts.at(0).arguments, QStringList({ QStringLiteral("second one"), QStringLiteral("%HOME%") }));
        // No folder was given, and the empty string is passed on as it is, without a default
        // filled in.
        QCOMPARE(m_starts.at(0).workingDirectory, QString());
        QVERIFY(QFile::exists(file));
    }

    void anInfoGoneBeforeYesRunsWithWhatWasAsked()
    {
        KvTestHostWindow host(path(QStringLiteral("gone.orvad")));
        load(host);
        auto* info = new KvExecutableInfo(program(m_tool, QStringLiteral("asked"), m_dir.path()));
        host.manager()->runTrigger(info);
        // Deleted while the question is still open, so there is nothing to read at Yes. The run
        // falls back on the values taken when runTrigger() was called.
        delete info;
        host.answerLastDialog(QDialogButtonBox::YesRole);
        QTRY_COMPARE(m_starts.size(), 1);
        QCOMPARE(m_starts.at(0).arguments, QStringList { QStringLiteral("asked") });
        QCOMPARE(m_starts.at(0).workingDirectory, m_dir.path());
    }

    void cancelSavesAndStartsNothing()
    {
        const QString file = path(QStringLiteral("cancel.orvad"));
        KvTestHostWindow host(file);
        const KvExecutableInfo info = program(m_tool);
        host.manager()->runTrigger(&info);
        host.answerLastDialog(QDialogButtonBox::RejectRole);
        QVERIFY(!host.manager()->isModalDialogOpen());
        // Leaves time for a delayed save or start to show up before both are ruled out.
        QTest::qWait(300);
        QVERIFY(m_starts.isEmpty());
        // The file never existed before this test, so its absence shows that Cancel wrote nothing.
        QVERIFY(!QFile::exists(file));
    }

    void aFailedSaveStartsNothing()
    {
        // The schedule file's folder is a plain file: the save cannot succeed.
        const QString blocker = writeFile(path(QStringLiteral("blocker")), "x", false);
        // A path below a plain file cannot be created, not even by a privileged user, so this
        // fails more reliably than a write-protected folder.
        KvTestHostWindow host(blocker + QStringLiteral("/schedule.orvad"));
        QSignalSpy failed(host.manager(), &KvCalendarManager::savingScheduleFailed);
        const KvExecutableInfo info = program(m_tool);
        host.manager()->runTrigger(&info);
        host.answerLastDialog(QDialogButtonBox::YesRole);
        QTRY_COMPARE(failed.count(), 1);
        // The start would follow the save, so it gets a little more time after the failure was
        // signalled.
        QTest::qWait(50);
        QVERIFY(m_starts.isEmpty());
    }

    void aLauncherFailureIsReported()
    {
        m_startResult = false;
        KvTestHostWindow host(path(QStringLiteral("fail.orvad")));
        load(host);
        const KvExecutableInfo info = program(m_tool);
        host.manager()->runTrigger(&info);
        host.answerLastDialog(QDialogButtonBox::YesRole);
        // The start was tried once and refused by the hook. The message therefore comes from the
        // launcher's answer and not from one of the checks beforehand.
        QTRY_COMPARE(m_starts.size(), 1);
        QCOMPARE(host.lastDialogMessage(), QStringLiteral("The specified file could not be launched."));
    }

    void aRealScriptGetsItsArgumentsAndFolder()
    {
        // Uses the real launcher for this test only; init() puts the recording hook back before
        // the next one.
        KvProcessLauncher::setStartDetached({});
        const QString out = path(QStringLiteral("tool.out"));
        // The started script inherits the environment and reads from this variable where to write.
        qputenv("KV_TOOL_OUT", out.toLocal8Bit());
        QDir().mkpath(path(QStringLiteral("work")));
        KvTestHostWindow host(path(QStringLiteral("real.orvad")));
        load(host);
        qputenv("KV_TOOL_DIR", m_dir.path().toLocal8Bit());
        // Shows both spellings, $NAME and ${NAME}, being replaced in the path and the folder,
        // while $HOME in the arguments must reach the script as plain text.
        const KvExecutableInfo info
            = program(QStringLiteral("$KV_TOOL_DIR/tool.sh"), QStringLiteral("one \"two three\" $HOME"),
                QStringLiteral("${KV_TOOL_DIR}/work"));
        host.manager()->runTrigger(&info);
        host.answerLastDialog(QDialogButtonBox::YesRole);
        // Gives an empty list as long as the script has not created its file, so it can be polled.
        auto lines = [&out] {
            QFile written(out);
            if (!written.open(QIODevice::ReadOnly))
                return QStringList();
            return QString::fromLocal8Bit(written.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        };
        // The script runs detached and nothing signals its end, so the file is read until it has
        // the folder and three arguments, four lines in all.
        QTRY_COMPARE_WITH_TIMEOUT(lines().size(), 4, 5000);
        QCOMPARE(lines(), QStringList({ QDir(path(QStringLiteral("work"))).canonicalPath(), QStringLiteral("<one>"),
                            QStringLiteral("<two three>"), QStringLiteral("<$HOME>") }));
    }

    void aRunningPlayerIsReportedAndNothingStarted()
    {
        QLocalServer player;
        // Listening on the player's server name is enough to pass for a running player, since the
        // probe is a connection to that name.
        QVERIFY(player.listen(KvRemote::playerServerName()));
        QSignalSpy connections(&player, &QLocalServer::newConnection);
        KvTestHostWindow host(path(QStringLiteral("alive.orvad")));
        QSignalSpy messages(host.manager(), &KvCalendarManager::requestShowNormalMessage);
        QAction* run = host.action(KvDefs::Act_RunOrvalume);
        host.manager()->runOrvalume();
        // Comes while the first probe is still open and must be ignored, or a second connection
        // and a second message would follow.
        host.manager()->runOrvalume();
        QVERIFY(!run->isEnabled());
        QTRY_COMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Orvalume has been running."));
        QVERIFY(run->isEnabled());
        QVERIFY(!host.manager()->isProbingPlayer());
        // Gives a second probe time to connect, so that the count below would show it.
        QTest::qWait(100);
        QCOMPARE(connections.count(), 1); // the second command did not probe again
        QVERIFY(m_starts.isEmpty());
    }

    void aPlayerNotInstalledIsReportedInABox()
    {
        setPlayerInstalledAt(QString());
        KvTestHostWindow host(path(QStringLiteral("absent.orvad")));
        QAction* run = host.action(KvDefs::Act_RunOrvalume);
        QString text, informative;
        int width = 0;
        // Armed before runOrvalume(), because the message box blocks the code that shows it.
        answerNextMessageBox(&text, &informative, &width);
        host.manager()->runOrvalume();
        QTRY_VERIFY(!text.isEmpty());
        QCOMPARE(text, QStringLiteral("Orvalume startup failure"));
        QCOMPARE(informative, QStringLiteral("Could not find Orvalume. Make sure Orvalume is installed."));
        QCOMPARE(width, 320);
        // The action is disabled for the probe and has to come back on this path too, or the
        // player could not be started after installing it.
        QTRY_VERIFY(run->isEnabled());
        QVERIFY(m_starts.isEmpty());
    }

    void anInstalledPlayerIsStartedAndRunEnabledTwoSecondsLater()
    {
        setPlayerInstalledAt(m_dir.path());
        KvTestHostWindow host(path(QStringLiteral("start.orvad")));
        QAction* run = host.action(KvDefs::Act_RunOrvalume);
        // Measured from the start itself, so that a slow machine can only make the wait look longer.
        QElapsedTimer sinceStart;
        // Replaces the recording hook and refers to this test's locals. init() sets a new hook
        // before the next test, so it is not called after they are gone.
        KvProcessLauncher::setStartDetached([&](const QString& p, const QStringList& a, const QString& w) {
            sinceStart.start();
            m_starts.append({ p, a, w });
            return true;
        });
        host.manager()->runOrvalume();
        QTRY_COMPARE(m_starts.size(), 1);
        // The program is the install folder plus the fixed file name. No such file exists in the
        // test's folder, and none is needed, as the hook starts nothing.
        QCOMPARE(m_starts.at(0).program, m_dir.filePath(QStringLiteral("Orvalume.exe")));
        QCOMPARE(m_starts.at(0).arguments, QStringList());
        QVERIFY(!run->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(run->isEnabled(), 15000);
        // A single-shot timer of two seconds may fire up to 5 % early.
        QVERIFY2(sinceStart.elapsed() >= 1900, qPrintable(QString::number(sinceStart.elapsed())));
        // All tests share the registry file, so the entry is removed again.
        setPlayerInstalledAt(QString());
    }

    void aProbeNobodyAnswersIsGivenUpWithoutStartingThePlayer()
    {
        // With the player installed, a start would be possible. That none follows is then due to
        // the unanswered probe alone.
        setPlayerInstalledAt(m_dir.path());
        // On Unix, a local server with a plain name has its socket in the temporary folder, so
        // this path is where the probe connects.
        KvHangingPlayer player(QDir::temp().filePath(KvRemote::playerServerName()));
        QVERIFY(player.isHanging());
        KvTestHostWindow host(path(QStringLiteral("hanging.orvad")));
        QSignalSpy messages(host.manager(), &KvCalendarManager::requestShowNormalMessage);
        QAction* run = host.action(KvDefs::Act_RunOrvalume);
        host.manager()->runOrvalume();
        QVERIFY(!run->isEnabled());
        QVERIFY(host.manager()->isProbingPlayer());
        // The probe has to end by its own time limit, since the fake never answers. The long wait
        // is only an upper bound for the test.
        QTRY_VERIFY_WITH_TIMEOUT(run->isEnabled(), 20000);
        QVERIFY(!host.manager()->isProbingPlayer());
        // An unanswered probe leaves open whether a player runs, so it ends quietly: no start, no
        // "has been running" message and no failure box.
        QVERIFY(m_starts.isEmpty());
        QCOMPARE(messages.count(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        setPlayerInstalledAt(QString());
    }

    void aPlayerThatFailsToStartIsReported()
    {
        setPlayerInstalledAt(m_dir.path());
        m_startResult = false;
        KvTestHostWindow host(path(QStringLiteral("nostart.orvad")));
        QString text, informative;
        int width = 0;
        answerNextMessageBox(&text, &informative, &width);
        host.manager()->runOrvalume();
        // The heading is the same as for a missing player; only the second text tells a failed
        // start from a failed look-up.
        QTRY_COMPARE(informative, QStringLiteral("Could not start Orvalume."));
        QCOMPARE(text, QStringLiteral("Orvalume startup failure"));
        QTRY_VERIFY(host.action(KvDefs::Act_RunOrvalume)->isEnabled());
        setPlayerInstalledAt(QString());
    }
};

// With the widgets module in use this creates a QApplication, which the message boxes in these
// tests need.
QTEST_MAIN(TestKvTriggerRun)
#include "tst_kvtriggerrun.moc"
