// The manager's user-facing questions besides the dialog protocol: the blocking Yes/No question, the
// folder choosers and the path helpers of the slot editor and the file-path dialog.
#include "kvcalendarmanager.h"
#include "kveventpump.h"
#include "kvmainwindowinterface.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

// Puts blocking questions to the user and lets them choose folders. A question is shown by the QML
// root item, which gets an event loop; the caller waits in that loop until something quits it and
// then reads the answer from the root's messageResult property. Waiting questions are kept per
// manager, so that an interrupted one can be asked again. Both folder dialogs go through one
// replaceable function, and small path helpers complete the set.
Q_LOGGING_CATEGORY(lcDialog, "orvalume.dialog", QtInfoMsg)

namespace {
// One chooser serves the whole program; the reference lets setFolderChooser() replace it.
KvCalendarManager::FolderChooser& folderChooser()
{
    static KvCalendarManager::FolderChooser chooser;
    return chooser;
}

QString chooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    const KvEventPump::Scope pumping;
    // An empty chooser means Qt's own dialog, so setting an empty one brings that back.
    if (const KvCalendarManager::FolderChooser& chooser = folderChooser())
        return chooser(parent, title, start);
    return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}
} // namespace

void KvCalendarManager::setFolderChooser(FolderChooser chooser)
{
    folderChooser() = std::move(chooser);
}

namespace {
// The Yes/No questions of each manager waiting for their answer, newest last.
struct OpenQuestion {
    // Points to a local of the waiting openMessageDialog() call, so the entry has to be removed
    // before that call returns.
    QEventLoop* loop;
    QString title;
    QString message;
};
// The manager's address serves as a key only. The entry goes with its last question, so a later
// manager at the same address starts without old ones.
QHash<const KvCalendarManager*, QList<OpenQuestion>>& openQuestions()
{
    static QHash<const KvCalendarManager*, QList<OpenQuestion>> questions;
    return questions;
}

bool askRoot(QQuickItem* root, QEventLoop* loop, const QString& title, const QString& message)
{
    // The direct call shows the dialog before this returns, and false means that the root could
    // not be asked. QML functions take their arguments as QVariant, hence the wrapping.
    return QMetaObject::invokeMethod(root, "openMessageDialog", Qt::DirectConnection,
        Q_ARG(QVariant, QVariant::fromValue<QObject*>(loop)), Q_ARG(QVariant, title), Q_ARG(QVariant, message));
}
} // namespace

// A question asked while another waits (from a timer or a signal handled inside the first loop) takes
// the dialog over; once it is answered the earlier question is asked again, so every caller gets its own
// answer, newest first. Each wait ends with the document, the manager or the window, answering No.
int KvCalendarManager::openMessageDialog(const QString& title, const QString& message)
{
    // Guarded, because the document can be destroyed while the loop runs.
    QPointer<QQuickItem> root = m_rootItem;
    if (!root)
        return 0;
    QEventLoop loop;
    // Asked before anything is registered, so a failure can return No with nothing to undo.
    if (!askRoot(root, &loop, title, message))
        return 0;
    openQuestions()[this].append({ &loop, title, message });
    QPointer<KvCalendarManager> self(this);
    connect(root, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The root may outlive the closing of the window, so a null root alone would not reveal it;
    // the flag does.
    bool windowClosed = false;
    if (KvMainWindowInterface* window = mainWindow())
        window->connectClosed(&loop, [&loop, &windowClosed] {
            windowClosed = true;
            loop.quit();
        });
    // A nested question finds true here and puts true back, so the flag falls only when the
    // outermost one ends.
    const bool wasOpen = m_modalDialogOpen;
    m_modalDialogOpen = true;
    emit changeMenuBarEnabled(false);
    {
        const KvEventPump::Scope pumping;
        loop.exec();
    }
    // Runs even if the manager died during the loop: this is used only as a key and no member is
    // touched until self has been tested.
    QList<OpenQuestion>& waiting = openQuestions()[this];
    waiting.removeIf([&loop](const OpenQuestion& question) { return question.loop == &loop; });
    const bool othersWaiting = !waiting.isEmpty();
    if (!othersWaiting)
        openQuestions().remove(this);
    if (!self)
        return 0;
    m_modalDialogOpen = wasOpen;
    // The menu bar stays disabled until the last waiting question is answered.
    if (!othersWaiting)
        emit changeMenuBarEnabled(true);
    if (!root || windowClosed)
        return 0;
    // Read before the earlier question is asked again, since both use the same property. If B
    // interrupts A and is answered 1, B's caller gets 1 and A's dialog returns, tied to A's loop.
    const int answer = root->property("messageResult").toInt();
    if (othersWaiting) {
        const OpenQuestion earlier = openQuestions().value(this).constLast();
        if (!askRoot(root, earlier.loop, earlier.title, earlier.message))
            earlier.loop->quit();
    }
    return answer;
}

void KvCalendarManager::openTestDialog()
{
    // The answer is only logged; no schedule is removed.
    const int result = openMessageDialog(QStringLiteral("Notice"),
        QStringLiteral("The time range of schedule is overlapping.\nAre you sure to remove schedule?"));
    qCDebug(lcDialog) << "Message dialog result:" << result;
}

QString KvCalendarManager::defaultDataFolderPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString KvCalendarManager::showDirectoryDialog(const QString& dirPath)
{
    QString start = dirPath;
    // An empty or missing path, or one that names a file, starts in the default folder instead.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = defaultDataFolderPath();
    QWidget* dialogParent = nullptr;
    if (KvMainWindowInterface* window = mainWindow()) {
        dialogParent = window->createDialogParent(window->mainWindowWidget());
        if (dialogParent)
            dialogParent->show();
    }
    const QString chosen = chooseFolder(dialogParent, tr("Choose the Data Folder"), start);
    // The parent exists only for this dialog and is deleted once control is back in the event
    // loop.
    if (dialogParent)
        dialogParent->deleteLater();
    return chosen;
}

QString KvCalendarManager::showFolderDialog(const QString& url)
{
    QWidget* dialogParent = nullptr;
    if (KvMainWindowInterface* window = mainWindow()) {
        dialogParent = window->createDialogParent(window->mainWindowWidget());
        if (dialogParent)
            dialogParent->show();
    }
    // Unlike in showDirectoryDialog(), the start folder is passed on unchecked.
    const QString chosen = chooseFolder(dialogParent, tr("Select Data Folder"), url);
    if (dialogParent)
        dialogParent->deleteLater();
    return chosen;
}

void KvCalendarManager::showFilePath()
{
    emit showFilePathRequested(QDir::toNativeSeparators(m_scheduleUrl));
}

bool KvCalendarManager::openPathWithFileBrowser(const QString& path, QString* msg)
{
    QString slashed = QDir::fromNativeSeparators(path);
    // fromNativeSeparators() converts backslashes only on Windows; this makes the result the same
    // on every platform.
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(slashed);
    if (!info.exists()) {
        if (msg)
            *msg = tr("The specified path does not exist.");
        return false;
    }
    QString folder;
    if (info.isFile() || info.isDir()) {
        folder = info.absolutePath();
    } else {
        // Reached by a path that exists but is neither file nor folder, such as a device.
        if (msg)
            *msg = tr("The specified path is not supported.");
        return false;
    }
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    if (!opened && msg)
        *msg = tr("An error occurred while opening the specified path.");
    return opened;
}

QString KvCalendarManager::removePrefix(const QString& str, const QString& prefix, bool ignoreCase) const
{
    QString result = ignoreCase ? str.toLower() : str;
    const QString wanted = ignoreCase ? prefix.toLower() : prefix;
    // Taken off once only: without "ab", "ababc" becomes "abc".
    if (result.startsWith(wanted))
        result.remove(0, wanted.size());
    return result;
}

QUrl KvCalendarManager::localPathToUrl(const QString& path) const
{
    // Parsed as a URL, C:/plans would have C as its scheme; this builds a file URL instead.
    return QUrl::fromLocalFile(path);
}
