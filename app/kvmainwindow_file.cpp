// The file commands of a main window (open, open in a new window, open the default schedule, new
// schedule file, save as) and its close decision.
#include "kvapplicationinfo.h"
#include "kvcalendarmanager.h"
#include "kvcallbackinfo.h"
#include "kvconfig.h"
#include "kveventpump.h"
#include "kvmainwindow.h"
#include "kvshelldialogs.h"
#include "kvwindowmanager.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int MenuCloseDelay = 200;
constexpr int EditorCloseDelay = 200;
const QString ScheduleSuffix = QStringLiteral("orvad");

bool enterOrCreate(QDir& dir, const QString& name)
{
    if (!dir.exists(name) && !dir.mkdir(name))
        return false;
    return dir.cd(name);
}
} // namespace

QString KvMainWindow::defaultDialogFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    QDir dir(documents);
    QDir::root().mkpath(dir.absolutePath());
    if (!dir.exists())
        dir = QDir::home();
    if (enterOrCreate(dir, QStringLiteral("Orvalume")))
        enterOrCreate(dir, QStringLiteral("schedule"));
    return dir.absolutePath();
}

QString KvMainWindow::openDialogFolder()
{
    if (m_dialogFolder.isEmpty())
        m_dialogFolder = defaultDialogFolder();
    return m_dialogFolder;
}

bool KvMainWindow::askScheduleFileName(QString& path, bool isNew)
{
    path.clear();
    const QDir folder(openDialogFolder());
    const QString suffixPart = isNew ? QStringLiteral("_new") : QString();
    QString proposed = folder.filePath(QStringLiteral("%1%2.%3").arg(QStringLiteral("schedule"), suffixPart, ScheduleSuffix));
    for (qint64 number = 1; QFileInfo::exists(proposed) && number <= 0x7FFFFFFE; ++number) {
        proposed = folder.filePath(QStringLiteral("%1%2%3.%4")
                                       .arg(QStringLiteral("schedule"), suffixPart, QString::number(number), ScheduleSuffix));
    }
    QWidget* parent = createDialogParent(this);
    parent->show();
    path = scheduleFilePath(KvShellDialogs::getSaveFileName(
        parent, tr("Schedule File Name"), proposed, tr("Schedules (*.%1)").arg(ScheduleSuffix), ScheduleSuffix));
    parent->deleteLater();
    return !path.isEmpty();
}

// Completed here and not only by the dialog: every dialog must give the same name (the platform's own,
// or none at all in tests), and the existence checks of the commands must see the file really written.
// Open lists only "*.orvad", so a name ending in a dot is completed as well rather than kept (Windows
// would drop the dot and write a file without any extension).
QString KvMainWindow::scheduleFilePath(const QString& chosen)
{
    const QString name = QFileInfo(chosen).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return chosen;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return chosen + QLatin1Char('.') + ScheduleSuffix;
    if (dot == name.size() - 1)
        return chosen + ScheduleSuffix;
    return chosen;
}

// A file open in another window is shown there instead of a second time: two windows on one file
// would overwrite each other's rows when saving.
bool KvMainWindow::activateWindowShowing(const QString& path)
{
    KvMainWindow* other = KvWindowManager::findWindowShowing(path, this);
    if (!other)
        return false;
    KvWindowManager::activateWindow(other);
    return true;
}

void KvMainWindow::closeSlotEditorNormally()
{
    // Hiding the editor is its normal close: its pending edit is recorded as one undo step.
    if (m_manager && m_manager->isTimeItemEditorShown())
        m_manager->hideTimeItemEditor();
}

// Asks "Confirm Save" when the schedule holds changes (an undoable edit or a remove-all); runs `next`
// when there is nothing to lose, after saving, or after Discard.
void KvMainWindow::askToSaveThen(std::function<void()> next)
{
    closeSlotEditorNormally();
    if (!m_manager || !m_manager->hasUnsavedChanges()) {
        next();
        return;
    }
    KvCallbackInfo info(this);
    QPointer<KvMainWindow> self(this);
    info.setCallback(QDialogButtonBox::AcceptRole, [self, next] {
        if (!self)
            return;
        self->m_manager->destroyTimeItemEditor();
        // `next` opens a dialog or a file, which turn the event loop: from the loop's top level.
        KvEventPump::whenIdleAfter(EditorCloseDelay, self, [self, next] {
            if (self->m_manager->saveAll())
                next();
        });
    });
    info.setCallback(QDialogButtonBox::DestructiveRole, [self, next] {
        if (!self)
            return;
        self->m_manager->destroyTimeItemEditor();
        KvEventPump::whenIdleAfter(EditorCloseDelay, self, next);
    });
    m_manager->openDialogWithCallback(tr("Confirm Save"),
        tr("The current schedule has unsaved changes.\nDo you want to save before opening another schedule?"),
        QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Discard, KvDefs::IconType(4), info, 0);
}

void KvMainWindow::openFile(bool newWindow)
{
    KvEventPump::whenIdleAfter(MenuCloseDelay, this, [this, newWindow] {
        if (newWindow || !m_manager)
            runOpenDialog(newWindow);
        else
            askToSaveThen([this] { runOpenDialog(false); });
    });
}

void KvMainWindow::openFile()
{
    openFile(false);
}

void KvMainWindow::openFileWithNewWindow()
{
    openFile(true);
}

void KvMainWindow::runOpenDialog(bool newWindow)
{
    const QString folder = openDialogFolder();
    QWidget* parent = createDialogParent(this);
    parent->show();
    const QString path = KvShellDialogs::getOpenFileName(
        parent, tr("Open Schedule File"), folder, tr("Schedule (*.%1)").arg(ScheduleSuffix));
    parent->deleteLater();
    if (path.isEmpty() || activateWindowShowing(path))
        return;
    if (newWindow) {
        if (KvWindowManager::isSameFile(path, currentSchedulePath())) {
            KvWindowManager::activateWindow(this);
            return;
        }
        auto* window = new KvMainWindow(path, nullptr);
        window->show();
    } else if (m_manager) {
        m_manager->openSchedule(path);
    }
}

void KvMainWindow::openDefaultSchedule()
{
    KvEventPump::whenIdleAfter(MenuCloseDelay, this, [this] {
        const QString path = KvConfig::instance()->getDefaultScheduleFilePath();
        if (!m_manager || activateWindowShowing(path))
            return;
        askToSaveThen([this, path] {
            if (m_manager->openSchedule(path))
                emit schedulePathChanged(path);
        });
    });
}

void KvMainWindow::createNewScheduleFile()
{
    // Its dialog turns the event loop: never inside other work that turns it.
    auto create = [this] {
        QString path;
        if (!askScheduleFileName(path, true))
            return;
        const QFileInfo info(path);
        if (info.exists()) {
            KvShellDialogs::showMessage(this, { QMessageBox::Critical, tr("Schedule Creation Error"),
                tr("Since file \"%1\" already exists, a new file with the same name cannot be created.")
                    .arg(info.fileName()), QString(), QMessageBox::Ok });
            return;
        }
        m_dialogFolder = info.absolutePath();
        const QString absolute = QDir::fromNativeSeparators(info.absoluteFilePath());
        if (activateWindowShowing(absolute))
            return;
        openNewWindow(absolute);
    };
    if (KvEventPump::isPumping())
        KvEventPump::whenIdle(this, create);
    else
        create();
}

void KvMainWindow::openNewWindow(const QString& scheduleUrl)
{
    auto* window = new KvMainWindow(scheduleUrl, nullptr);
    window->show();
}

void KvMainWindow::saveAs()
{
    KvEventPump::whenIdleAfter(MenuCloseDelay, this, [this] {
        QString path;
        if (!m_manager || !askScheduleFileName(path, false))
            return;
        const QFileInfo info(path);
        // The file this window already has, by whatever name: there is nothing to switch to, so it is saved
        // as Save saves it, which reports a failure itself, and nothing asks about replacing it.
        if (KvWindowManager::isSameFile(path, currentSchedulePath())) {
            m_dialogFolder = info.absolutePath();
            m_manager->saveAll();
            return;
        }
        // Refused before the question: asking to overwrite a file that is then not written misleads.
        if (KvWindowManager::findWindowShowing(path, this)) {
            KvShellDialogs::showMessage(this,
                { QMessageBox::Critical, tr("Change File Error"),
                    tr("The file \"%1\" is open in another window. Close it there before saving over it.")
                        .arg(info.fileName()),
                    QString(), QMessageBox::Ok });
            return;
        }
        if (info.exists()) {
            const auto answer = KvShellDialogs::showMessage(this, { QMessageBox::Question, tr("File Exists"),
                tr("The specified file already exists.\nAre you sure you want to overwrite the file?"), QString(),
                QMessageBox::Yes | QMessageBox::No });
            if (answer != QMessageBox::Yes)
                return;
        }
        m_dialogFolder = info.absolutePath();
        const QString previous = m_manager->scheduleUrl();
        if (m_manager->saveAs(path)) {
            setWindowTitle(tr("%1").arg(path));
            updateModifiedMarker(m_manager->hasUnsavedChanges());
            return;
        }
        m_manager->setScheduleUrl(previous);
        // The window goes on with its file and its changes; the message says what was not saved, and why.
        KvShellDialogs::showMessage(this,
            { QMessageBox::Critical, tr("Change File Error"), m_manager->lastSaveError(), QString(),
                QMessageBox::Ok });
    });
}

bool KvMainWindow::confirmReplacingOtherFile(const QString& path)
{
    const auto answer = KvShellDialogs::showMessage(this,
        { QMessageBox::Question, tr("File Replaced"),
            tr("The file \"%1\" was replaced by another file since it was opened. Replace it with this "
               "window's schedule?")
                .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
            QString(), QMessageBox::Yes | QMessageBox::No });
    return answer == QMessageBox::Yes;
}

void KvMainWindow::showManual()
{
    if (!m_manager)
        return;
    const bool japanese = QLocale() == QLocale(QLocale::Japanese, QLocale::Japan);
    const QUrl address(QString::fromLatin1(KvApplicationInfo::ManualAddress)
                           .arg(QStringLiteral("30"), japanese ? QString() : QStringLiteral("en/")));
    KvCallbackInfo info(this);
    info.setCallback(QDialogButtonBox::YesRole, [address] { QDesktopServices::openUrl(address); });
    m_manager->openDialogWithCallback(tr("Read Manual"), tr("Would you like the manual to open in a web browser?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No, KvDefs::IconType(3), info, 0);
}

void KvMainWindow::closeAfterWork()
{
    if (m_closeWaiting)
        return;
    m_closeWaiting = true;
    auto retry = [this] {
        m_closeWaiting = false;
        close();
    };
    // A load or remove-all of this window ends a while after its last pump, and the close waits for that
    // end too; from the event loop's top level, after what the end itself runs.
    if (m_manager && m_manager->isBusy())
        connect(m_manager, &KvCalendarManager::busyEnded, this, [this, retry] { KvEventPump::whenIdle(this, retry); },
            Qt::SingleShotConnection);
    else
        KvEventPump::whenIdle(this, retry);
}

void KvMainWindow::closeEvent(QCloseEvent* event)
{
    // A close (Quit, the window's own, the window system's) that comes while the event loop turns inside
    // some work, of this window or another, is carried out once that work has returned: the window is
    // never deleted under code of its own, and its question comes when its data is whole.
    if (KvEventPump::isPumping() || (m_manager && m_manager->isBusy())) {
        event->ignore();
        closeAfterWork();
        return;
    }
    // A window closed before its start step ran has loaded nothing, so holds nothing to save.
    if (!m_manager || !m_startStepDone) {
        event->accept();
        emit closed();
        return;
    }
    if (m_manager->isModalDialogOpen()) {
        event->ignore();
        return;
    }
    if (m_manager->isClosing()) {
        event->accept();
        emit closed();
        return;
    }

    // The slot editor's pending edit becomes an undo step first, so the question below sees it.
    closeSlotEditorNormally();
    const bool unsaved = m_manager->hasUnsavedChanges();
    const bool holidaysMatch = m_manager->isMatchHolidays();
    if (!unsaved && holidaysMatch) {
        event->accept();
        emit closed();
        return;
    }
    event->ignore();

    const bool onlyHolidays = !unsaved && !holidaysMatch;
    QPointer<KvMainWindow> self(this);
    auto finish = [self](bool succeeded) {
        if (!self)
            return;
        if (succeeded)
            self->m_manager->setClosing(true);
        self->m_manager->setModalDialogOpen(false);
        if (succeeded)
            QTimer::singleShot(1, self, [self] { self->close(); });
    };
    KvCallbackInfo info(this);
    info.setCallback(QDialogButtonBox::AcceptRole, [self, finish] {
        if (!self)
            return;
        self->m_manager->destroyTimeItemEditor();
        QTimer::singleShot(EditorCloseDelay, self, [self, finish] { finish(self->m_manager->saveAll()); });
    });
    info.setCallback(QDialogButtonBox::YesRole, [self, finish] {
        if (!self)
            return;
        self->m_manager->destroyTimeItemEditor();
        QTimer::singleShot(EditorCloseDelay, self, [self, finish] { finish(self->m_manager->updateHolidays()); });
    });
    info.setCallback(QDialogButtonBox::DestructiveRole, [finish] { finish(true); });
    info.setCallback(QDialogButtonBox::RejectRole, [self] {
        if (self)
            self->m_manager->setModalDialogOpen(false);
    });

    m_manager->setModalDialogOpen(true);
    if (onlyHolidays) {
        m_manager->openDialogWithCallback(tr("Confirm Update"),
            tr("The schedule file contains holiday settings that differ from the scheduler.\nWould you like to "
               "update them before closing?"),
            QDialogButtonBox::Yes | QDialogButtonBox::Cancel | QDialogButtonBox::Discard, KvDefs::IconType(4), info, 0);
    } else {
        m_manager->openDialogWithCallback(tr("Confirm Save"),
            tr("The current schedule has unsaved changes.\nDo you want to save before closing this window?"),
            QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Discard, KvDefs::IconType(4), info, 0);
    }
}
