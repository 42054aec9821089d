// Two real processes of the program sharing one temporary folder: the later one hands its files to the
// first and ends; a killed first process's lock is taken over; an undeliverable hand-over fails loudly.
#include "kvipc.h"

#include <QDir>
#include <QDirIterator>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class TestKvSingleInstance : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_work;

    std::unique_ptr<QProcess> startProgram(const QStringList& arguments, const QString& folder,
        const QList<QPair<QString, QString>>& variables = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& variable : variables)
            environment.insert(variable.first, variable.second);
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("orvalume.startup.debug=true"));
        // A locale without a web holiday source: start-up never reaches for the network.
        environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(folder);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(QStringLiteral(KV_PROGRAM), arguments);
        return process;
    }

    // The first process holds the lock and its server answers.
    static bool isFirstProcess(const QProcess& process)
    {
        qint64 owner = 0;
        QString host, application;
        if (!QLockFile(KvIpc::lockFilePath()).getLockInfo(&owner, &host, &application) || owner != process.processId())
            return false;
        QLocalSocket probe;
        probe.connectToServer(KvIpc::serverName());
        return probe.waitForConnected(200);
    }

    static bool waitForServer(QProcess& first)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 30000) {
            if (isFirstProcess(first))
                return true;
            if (first.state() == QProcess::NotRunning)
                return false;
            first.waitForReadyRead(100);
        }
        return false;
    }

    static void stop(QProcess& process)
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        QVERIFY(!QFileInfo::exists(KvIpc::lockFilePath()));
    }

    void laterProcessHandsOverAbsolutePathsAndEnds()
    {
        auto first = startProgram({}, m_work.path());
        QVERIFY2(waitForServer(*first), first->readAllStandardError().constData());

        // Started from another folder with a relative path: the first process gets it made absolute.
        QVERIFY(QDir(m_work.path()).mkpath(QStringLiteral("other/rel")));
        const QString other = QDir(m_work.path()).filePath(QStringLiteral("other"));
        auto second = startProgram({ QStringLiteral("rel/b.orvad"), QString() }, other);
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        const QString expected = QDir(other).absoluteFilePath(QStringLiteral("rel/b.orvad"));
        QByteArray log;
        QTRY_VERIFY_WITH_TIMEOUT(
            (log += first->readAllStandardError()).contains(expected.toUtf8()), 10000);
        QVERIFY(first->state() == QProcess::Running);

        // A crashed first process leaves its lock file behind; the next start takes it over.
        ::kill(pid_t(first->processId()), SIGKILL);
        QVERIFY(first->waitForFinished(5000));
        QVERIFY(QFileInfo::exists(KvIpc::lockFilePath()));
        auto third = startProgram({}, m_work.path());
        QVERIFY2(waitForServer(*third), third->readAllStandardError().constData());
        QTest::qWait(500);
        QCOMPARE(third->state(), QProcess::Running);

        auto fourth = startProgram({ QStringLiteral("x.orvad") }, m_work.path());
        QVERIFY(fourth->waitForFinished(15000));
        QCOMPARE(fourth->exitCode(), 0);
        log.clear();
        QTRY_VERIFY_WITH_TIMEOUT((log += third->readAllStandardError()).contains("x.orvad"), 10000);
        stop(*third);
    }

    void undeliverableHandOverFails()
    {
        // A live owner of the lock that never listens: the later process gives up and says so.
        QFile::remove(KvIpc::lockFilePath());
        QDir(QDir::tempPath()).remove(KvIpc::serverName());
        QLockFile lock(KvIpc::lockFilePath());
        QVERIFY(lock.tryLock(0));
        auto later = startProgram({ QStringLiteral("a.orvad") }, m_work.path());
        QVERIFY(later->waitForFinished(30000));
        QCOMPARE(later->exitCode(), 1);
        QVERIFY(!later->readAllStandardError().isEmpty());
    }

    // Only a live owner of the lock makes a start hand its files over. A lock file that cannot even be
    // made (its folder is a plain file here) is reported, and the start runs as the first process: it
    // opens the default schedule file.
    void lockTroubleOtherThanALiveOwnerRunsAsTheFirst()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QFile notAFolder(home.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(notAFolder.open(QIODevice::WriteOnly));
        notAFolder.close();
        auto process = startProgram({}, m_work.path(),
            { { QStringLiteral("TMPDIR"), notAFolder.fileName() }, { QStringLiteral("HOME"), home.path() } });
        auto defaultFileMade = [&home] {
            QDirIterator it(home.path(), { QStringLiteral("schedule.orvad") }, QDir::Files, QDirIterator::Subdirectories);
            return it.hasNext();
        };
        QTRY_VERIFY_WITH_TIMEOUT(defaultFileMade() || process->state() == QProcess::NotRunning, 30000);
        const QByteArray log = process->readAllStandardError();
        QVERIFY2(process->state() == QProcess::Running, log.constData());
        QVERIFY2(defaultFileMade(), log.constData());
        QVERIFY2(log.contains("cannot take the lock file"), log.constData());
        stop(*process);
    }
};

QTEST_GUILESS_MAIN(TestKvSingleInstance)
#include "tst_kvsingleinstance.moc"
