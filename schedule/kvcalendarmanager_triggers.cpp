// The test-run of one trigger program after the user's confirmation, and starting the player unless a
// probe of its control server shows that it runs.
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kveventpump.h"
#include "kvmainwindowinterface.h"
#include "kvprocesslauncher.h"
#include "kvremote.h"
#include "kvtriggercommand.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

void KvCalendarManager::reportRunError(const QString& message)
{
    emit requestToOpenDialog(tr("An Error Occurred"), message, QDialogButtonBox::Ok,
        QStringLiteral("warning"), 0, 0);
}

void KvCalendarManager::runTrigger(const KvExecutableInfo* info)
{
    if (!info)
        return;
    const KvTriggerCommand command = KvTriggerCommand::prepare(*info);
    if (!command.error.isEmpty()) {
        reportRunError(command.error);
        return;
    }
    // The info belongs to the property editor, which may free it before the run: the arguments are
    // read from it at Yes while it lives, else from the copy taken now.
    QPointer<KvExecutableInfo> live(const_cast<KvExecutableInfo*>(info));
    const KvExecutableInfo asked(*info);
    KvCallbackInfo callbacks;
    callbacks.setCallback(QDialogButtonBox::YesRole, [this, command, live, asked] {
        setModalDialogOpen(false);
        emit applyTriggerInfoRequested();
        const KvExecutableInfo& source = live ? *live : asked;
        const QString arguments = source.arguments().isEmpty() ? source.defaultArguments() : source.arguments();
        const QStringList split
            = command.isPreset ? command.presetArguments : KvTriggerCommand::splitArguments(arguments);
        const QString program = command.program;
        const QString folder = command.workingDirectory;
        QTimer::singleShot(200, this, [this, program, split, folder] { launchTrigger(program, split, folder); });
    });
    callbacks.setCallback(QDialogButtonBox::RejectRole, [this] { setModalDialogOpen(false); });
    setModalDialogOpen(true);
    openDialogWithCallback(tr("Before You Proceed"),
        tr("Changes will be saved before execution.\nDo you want to continue?"),
        QDialogButtonBox::Yes | QDialogButtonBox::Cancel, KvDefs::ICT_QuestionOrange, callbacks, 0);
}

void KvCalendarManager::launchTrigger(
    const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    // A schedule that cannot be saved starts nothing; saveAll has reported why.
    if (!saveAll())
        return;
    if (!KvProcessLauncher::startDetached(program, arguments, workingDirectory))
        reportRunError(tr("The specified file could not be launched."));
}

void KvCalendarManager::runOrvalume()
{
    if (m_probingPlayer)
        return;
    m_probingPlayer = true;
    if (QAction* run = m_actions ? m_actions->value(KvDefs::Act_RunOrvalume) : nullptr)
        run->setEnabled(false);
    if (!m_remote) {
        m_remote = new KvRemote(this);
        connect(m_remote, &KvRemote::orvalumeIsAlive, this, &KvCalendarManager::onOrvalumeIsAlive);
        connect(m_remote, &KvRemote::orvalumeIsNotAlive, this, &KvCalendarManager::onOrvalumeIsNotAlive);
        connect(m_remote, &KvRemote::orvalumeProbeTimedOut, this, &KvCalendarManager::onOrvalumeProbeTimedOut);
    }
    m_remote->checkAlive();
}

void KvCalendarManager::endPlayerProbe(int enableAfterMs)
{
    m_probingPlayer = false;
    auto enable = [this] {
        if (QAction* run = m_actions ? m_actions->value(KvDefs::Act_RunOrvalume) : nullptr)
            run->setEnabled(true);
    };
    if (enableAfterMs <= 0)
        enable();
    else
        QTimer::singleShot(enableAfterMs, this, enable);
}

void KvCalendarManager::onOrvalumeIsAlive()
{
    endPlayerProbe(0);
    emit requestShowNormalMessage(tr("Orvalume has been running."), QString());
}

void KvCalendarManager::onOrvalumeProbeTimedOut()
{
    // Nobody answered in time: neither running nor known to be absent, so nothing is started.
    if (m_probingPlayer)
        endPlayerProbe(0);
}

void KvCalendarManager::showPlayerWarning(const QString& informativeText)
{
    KvMainWindowInterface* window = mainWindow();
    QMessageBox box(QMessageBox::Warning, QString(), tr("Orvalume startup failure"), QMessageBox::Ok,
        window ? window->mainWindowWidget() : nullptr);
    box.setInformativeText(informativeText);
    for (QLabel* label : box.findChildren<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setMinimumWidth(320);
    const KvEventPump::Scope pumping;
    box.exec();
}

void KvCalendarManager::onOrvalumeIsNotAlive()
{
    // An error a socket reports after it had connected arrives with no probe under way.
    if (!m_probingPlayer)
        return;
    const QString player = KvConfig::getOrvalumeExecutablePath();
    // The message box turns the event loop: the manager may be gone when it returns.
    const QPointer<KvCalendarManager> self(this);
    if (player.isEmpty()) {
        showPlayerWarning(tr("Could not find Orvalume. Make sure Orvalume is installed."));
        if (self)
            endPlayerProbe(0);
        return;
    }
    if (!KvProcessLauncher::startDetached(player, {}, QString())) {
        showPlayerWarning(tr("Could not start Orvalume."));
        if (self)
            endPlayerProbe(0);
        return;
    }
    endPlayerProbe(2000);
}
