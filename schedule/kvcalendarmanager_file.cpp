// The life of the schedule file in a window: first load, opening another file, Save and Save As; the
// waiting screen and the busy state around them.
#include "kvcalendarmanager.h"
#include "kvcalendarmonthmodel.h"
#include "kvcommonutils.h"
#include "kvconfig.h"
#include "kvdatainfo.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kveventpump.h"
#include "kvmainwindowinterface.h"
#include "kvtriggereditormanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTimer>
#include <QWindow>
#include <kvwindowmanipulator.h>

namespace {
// A file that verifies may still not be one of ours (a schedule_tbl of other columns): its rows must be
// readable before the window gives up the data it holds.
bool scheduleRowsReadable(const QString& path, QString* error)
{
    QSqlDatabase db = KvDataInfo::databaseForFile(path);
    if (!db.isOpen() && !db.open()) {
        *error = QCoreApplication::translate("KvCalendarManager", "Unable to open the schedule file.");
        return false;
    }
    QStringList names;
    for (const KvTableColumn& column : KvDataInfo::tableSchema(QLatin1String(KvDataInfo::ScheduleTable)))
        names.append(column.name); // bare: SQLite reads an unknown "quoted" name as a text literal
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT %1 FROM \"%2\" LIMIT 1")
                        .arg(names.join(QStringLiteral(", ")), QLatin1String(KvDataInfo::ScheduleTable)))) {
        *error = QCoreApplication::translate("KvCalendarManager", "The file is not a schedule file.\n%1")
                     .arg(query.lastError().text());
        return false;
    }
    return true;
}
} // namespace

// Looked at before each write and after a failed one: the file and its folder tell whether the user may
// write there at all.
QString KvCalendarManager::saveRefusal(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    const QString fileName = QDir::toNativeSeparators(file.absoluteFilePath());
    const QString folderName = QDir::toNativeSeparators(folder.absoluteFilePath());
    auto closed = [](const QFileInfo& info) { return !info.isReadable() || !info.isExecutable(); };
    if (!folder.exists() || !folder.isDir()) {
        // A folder above that the user may not open hides whatever lies below it.
        QFileInfo above(folder.absolutePath());
        while (!above.exists() && above.absoluteFilePath() != above.absolutePath())
            above = QFileInfo(above.absolutePath());
        if (above.exists() && above.isDir() && closed(above)) {
            return tr("Nothing was saved to \"%1\": you have no permission to open the folder \"%2\".")
                .arg(fileName, QDir::toNativeSeparators(above.absoluteFilePath()));
        }
        return tr("Nothing was saved to \"%1\": the folder \"%2\" does not exist.").arg(fileName, folderName);
    }
    if (closed(folder))
        return tr("Nothing was saved to \"%1\": you have no permission to open the folder \"%2\".")
            .arg(fileName, folderName);
    if (file.exists() && !file.isReadable())
        return tr("Nothing was saved to \"%1\": you have no permission to open this file.").arg(fileName);
    if (file.exists() && !file.isWritable())
        return tr("Nothing was saved to \"%1\": the file is read-only.").arg(fileName);
    // SQLite writes its journal beside the file: a folder that takes no new file refuses every save.
    if (!folder.isWritable())
        return tr("Nothing was saved to \"%1\": the folder \"%2\" is read-only.").arg(fileName, folderName);
    return QString();
}

// The driver's own text is kept only when neither the path nor the space left explains the failure.
QString KvCalendarManager::saveFailureMessage(const QString& path, const QString& error, bool full)
{
    const QString refusal = saveRefusal(path);
    if (!refusal.isEmpty())
        return refusal;
    const QFileInfo file(path);
    const QString fileName = QDir::toNativeSeparators(file.absoluteFilePath());
    const QStorageInfo storage(file.absolutePath());
    if (full || (storage.isValid() && storage.bytesAvailable() == 0)) {
        return tr("Nothing was saved to \"%1\": the disk or the file system of the folder \"%2\" is full.")
            .arg(fileName, QDir::toNativeSeparators(file.absolutePath()));
    }
    return tr("Nothing was saved to \"%1\".\n%2").arg(fileName, error);
}

KvCalendarManager::FileAtPath KvCalendarManager::fileAtPath() const
{
    const QByteArray identity = KvDataInfo::fileIdentity(m_scheduleUrl);
    if (identity.isEmpty())
        return FileAtPath::Gone;
    // A manager that never loaded its file (one that only writes one) takes the file as it finds it.
    if (!m_fileIdentityTaken)
        return FileAtPath::Opened;
    return identity == m_fileIdentity ? FileAtPath::Opened : FileAtPath::Other;
}

void KvCalendarManager::noteFileAtPath(bool writable)
{
    m_fileIdentity = KvDataInfo::fileIdentity(m_scheduleUrl);
    m_fileIdentityTaken = true;
    m_fileWritableAtOpen = writable;
}

bool KvCalendarManager::writeWindowFile(FileAtPath found)
{
    const QString path = m_scheduleUrl;
    m_lastSaveError = saveRefusal(path);
    if (!m_lastSaveError.isEmpty())
        return false;
    // The connection kept from the open writes into the file it opened, wherever that went, and SQLite
    // opened a write-protected file read-only.
    if (found != FileAtPath::Opened || !m_fileWritableAtOpen)
        KvDataInfo::reopenDatabase(path);
    if (found == FileAtPath::Opened) {
        if (m_calendarModel.saveAll()) {
            noteFileAtPath(true);
            return true;
        }
        m_lastSaveError
            = saveFailureMessage(path, m_calendarModel.errorString(), m_calendarModel.saveFailedForSpace());
        return false;
    }
    // Written anew: the file there holds none of the rows the slots' ids name, and the rows of dates the
    // window does not hold went with the file it opened.
    const bool created = !QFileInfo::exists(path);
    QString error;
    bool saved = m_calendarModel.verifyScheduleFile(&error);
    bool full = false;
    if (saved) {
        const KvCalendarModel::TimeInfoIds ids = m_calendarModel.resetTimeInfoIds();
        saved = m_calendarModel.saveAllReplacing();
        if (!saved) {
            m_calendarModel.restoreTimeInfoIds(ids);
            error = m_calendarModel.errorString();
            full = m_calendarModel.saveFailedForSpace();
        }
    }
    if (saved) {
        noteFileAtPath(true);
        return true;
    }
    // A file this save created and could not fill leaves nothing behind: the path is as the user left it.
    if (created && QFileInfo::exists(path)) {
        KvDataInfo::reopenDatabase(path);
        QFile::remove(path);
    }
    m_lastSaveError = saveFailureMessage(path, error, full);
    return false;
}

bool KvCalendarManager::isSamePath(const QString& first, const QString& second)
{
    if (first == second)
        return true;
    const QFileInfo a(first);
    const QFileInfo b(second);
    const QString canonicalA = a.canonicalFilePath();
    const QString canonicalB = b.canonicalFilePath();
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    // A file that does not exist yet has no canonical path: compare the cleaned absolute paths.
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

void KvCalendarManager::setScheduleUrl(const QString& url)
{
    if (m_scheduleUrl == url)
        return;
    m_scheduleUrl = url;
    emit scheduleUrlChanged(url);
}

void KvCalendarManager::setRemoveAllProceeded(bool proceeded)
{
    if (m_removeAllProceeded == proceeded)
        return;
    m_removeAllProceeded = proceeded;
    emit removeAllProceededChanged(proceeded);
    emit unsavedChangesChanged(hasUnsavedChanges());
}

bool KvCalendarManager::hasUnsavedChanges() const
{
    return m_removeAllProceeded || (m_undo && !m_undo->isClean());
}

void KvCalendarManager::noteFileMatchesLastStep(bool matches)
{
    if (matches)
        m_undo->setClean();
    else
        m_undo->resetClean();
}

bool KvCalendarManager::isMatchHolidays()
{
    // A file that is no schedule file holds no holidays to bring up to date.
    return !m_openError.isEmpty() || m_calendarModel.isMatchHolidays();
}

bool KvCalendarManager::updateHolidays()
{
    if (!m_openError.isEmpty()) {
        emit updatingHolidaysFailed(m_openError);
        return false;
    }
    // The holidays alone are no schedule: a file removed or replaced since the open takes all of it.
    if (fileAtPath() != FileAtPath::Opened)
        return saveAll();
    const QString refusal = saveRefusal(m_scheduleUrl);
    if (!refusal.isEmpty()) {
        emit updatingHolidaysFailed(refusal);
        return false;
    }
    if (!m_fileWritableAtOpen) {
        KvDataInfo::reopenDatabase(m_scheduleUrl);
        m_fileWritableAtOpen = true;
    }
    const bool updated = m_calendarModel.updateHolidays();
    if (!updated)
        emit updatingHolidaysFailed(m_calendarModel.errorString());
    return updated;
}

void KvCalendarManager::setRootItem(QQuickItem* item)
{
    m_rootItem = item;
}

void KvCalendarManager::setMessageDialogItem(QQuickItem* item)
{
    m_messageDialogItem = item;
}

void KvCalendarManager::setUrlHistoryList(const QList<KvUrlHistoryModel::Item>& items)
{
    m_urlHistory.setItems(items);
}

QString KvCalendarManager::firstHistoryUrl() const
{
    return m_urlHistory.firstItem().url;
}

KvMainWindowInterface* KvCalendarManager::mainWindow() const
{
    return dynamic_cast<KvMainWindowInterface*>(parent());
}

QWindow* KvCalendarManager::getMainWindowHandle() const
{
    const KvMainWindowInterface* window = mainWindow();
    return window ? window->mainWindowHandle() : nullptr;
}

void KvCalendarManager::setMainWindowAsParent(QWindow* window)
{
    QWindow* owner = getMainWindowHandle();
    if (!window || !owner)
        return;
    KvCommonUtils::setOwnerWindow(owner->winId(), window->winId());
}

KorvantaControl::KvWindowManipulator* KvCalendarManager::getWindowManipulator()
{
    return new KorvantaControl::KvWindowManipulator(this);
}

QString KvCalendarManager::currentTimeString() const
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm"));
}

void KvCalendarManager::disableActions(QMap<KvDefs::Actions, bool>* saved)
{
    if (!m_actions)
        return;
    saved->clear();
    for (auto it = m_actions->cbegin(); it != m_actions->cend(); ++it) {
        if (!it.value())
            continue;
        saved->insert(it.key(), it.value()->isEnabled());
        switch (it.key()) {
        case KvDefs::Act_Quit:
        case KvDefs::Act_About:
        case KvDefs::Act_FullScreen:
        case KvDefs::Act_MaxWindow:
        case KvDefs::Act_MinWindow:
            break;
        default:
            it.value()->setEnabled(false);
        }
    }
}

void KvCalendarManager::restoreActions(const QMap<KvDefs::Actions, bool>& saved)
{
    if (!m_actions)
        return;
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        if (QAction* action = m_actions->value(it.key()))
            action->setEnabled(it.value());
    }
}

void KvCalendarManager::beginBusy()
{
    if (m_busyDepth++ > 0)
        return;
    disableActions(&m_busyActionStates);
    emit changeMenuBarEnabled(false);
}

void KvCalendarManager::endBusy()
{
    if (m_busyDepth == 0 || --m_busyDepth > 0)
        return;
    restoreActions(m_busyActionStates);
    m_busyActionStates.clear();
    emit changeMenuBarEnabled(true);
    emit busyEnded();
}

void KvCalendarManager::runLocalLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    const KvEventPump::Scope pumping;
    loop.exec();
}

void KvCalendarManager::reset()
{
    // A reload asked for while the event loop turns inside other work (this window's or another's) would
    // run inside it: it waits until that work has returned.
    if (KvEventPump::isPumping()) {
        KvEventPump::whenIdle(this, [this] { reset(); });
        return;
    }
    emit requestToOpenWaitingScreen(tr("Loading..."));
    beginBusy();
    const QLocale system = QLocale::system();
    m_holidayDatabase.setLanguage(system.language());
    m_holidayDatabase.setTerritory(system.territory());
    m_holidayDatabase.resetConnection();
    m_holidayDatabase.verify();

    // The same check as opening a file from the File menu: a file that is no schedule file (or cannot be
    // read) is never written, while the window shows an empty schedule; the window has it reported once
    // it is on screen (reportScheduleFileError).
    QString openError;
    // A connection left open by an earlier window on this path would still show the file as it was then.
    KvDataInfo::reopenDatabase(m_scheduleUrl);
    // The window's own path: the models take it only when their containers are made below.
    if ((!KvDataInfo::verifyScheduleFile(KvDataInfo::databaseForFile(m_scheduleUrl), &openError)
            || !scheduleRowsReadable(m_scheduleUrl, &openError))
        && openError.isEmpty())
        openError = tr("Unable to open the schedule file.");
    m_openError = openError;
    noteFileAtPath(QFileInfo(m_scheduleUrl).isWritable());

    if (m_containers.isEmpty()) {
        createDateInfoContainers();
    } else {
        // A later reset reloads the same containers; what was edited before is gone with the reload.
        m_undo->clear();
        setRemoveAllProceeded(false);
    }
    // The loads below turn the event loop; closes wait for them, but nothing of this manager runs if it went.
    const QPointer<KvCalendarManager> self(this);
    m_calendarModel.resetDateRange(true);
    if (!self)
        return;
    m_monthModel->rebuild();
    if (!self)
        return;
    KvEventPump::processEvents(QEventLoop::AllEvents, 17);
    if (!self)
        return;
    endBusy();
    emit requestToCloseWaitingScreen();

    QTimer::singleShot(200, this, [this] {
        const QDate today = QDate::currentDate();
        if (KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date)) {
            dates->selectDate(today);
            dates->focusDate(today);
        }
        emit moveToToday();
        // The load ended with the states from before it: those of today's selection now.
        checkMenuEnabled();
    });

    if (!m_holidayImportPending)
        return;
    m_holidayImportPending = false;
    if (KvMainWindowInterface::openWindowCount() < 2 && KvConfig::instance()->autoImportHolidays()
        && !hasHolidaysOfThisAndNextYear())
        startHolidayImport();
}

void KvCalendarManager::reportScheduleFileError()
{
    if (!m_openError.isEmpty())
        emit openingScheduleFailed(m_openError);
}

bool KvCalendarManager::openSchedule(const QString& path)
{
    if (isSamePath(path, m_scheduleUrl))
        return false;
    const QPointer<KvCalendarManager> self(this);
    emit requestToOpenWaitingScreen(tr("Opening schedule..."));
    beginBusy();
    runLocalLoop(200);
    if (!self)
        return false;

    const QString oldUrl = m_scheduleUrl;
    const QDate focused = m_calendarModel.focusedDate();
    setScheduleUrl(path);
    KvDataInfo::reopenDatabase(path);
    QString error;
    bool opened = m_calendarModel.verifyScheduleFile(&error) && scheduleRowsReadable(path, &error);
    if (opened) {
        m_openError.clear();
        noteFileAtPath(QFileInfo(path).isWritable());
        opened = m_calendarModel.resetDateRange(false);
        if (!self)
            return false;
        m_monthModel->rebuild();
        if (!self)
            return false;
        m_undo->clear();
        setRemoveAllProceeded(false);
        // The load left no date selected or focused, while the side panel still showed the date of the data
        // before and the edit commands had the states of its selection (the end of the load would put them
        // back). The date the kind shown had focused is focused and selected in the loaded data, and the side
        // panel and the states follow what is focused and selected now.
        if (focused.isValid()) {
            m_calendarModel.focus(focused);
            m_calendarModel.select(focused);
        }
        m_calendarModel.announceCurrentDateInfo();
        checkMenuEnabled();
        if (!opened)
            emit openingScheduleFailed(m_calendarModel.errorString());
    } else {
        // The data of the previous file stays in the window, and so does its path.
        if (m_scheduleUrl != oldUrl)
            setScheduleUrl(oldUrl);
        if (error.isEmpty())
            error = tr("Unable to open the schedule file.");
        emit openingScheduleFailed(error);
    }
    emit requestToCloseWaitingScreen();
    runLocalLoop(200);
    if (!self)
        return false;
    endBusy();
    return opened;
}

bool KvCalendarManager::saveAs(const QString& path)
{
    m_lastSaveError.clear();
    if (isSamePath(path, m_scheduleUrl))
        return false;
    const QString oldUrl = m_scheduleUrl;
    // The rows of the dates the window does not hold come from the file it opened, not from another file
    // put in its place since.
    const QString source = fileAtPath() == FileAtPath::Opened ? oldUrl : QString();
    setScheduleUrl(path);
    KvDataInfo::reopenDatabase(path);
    QString error;
    bool saved = m_calendarModel.verifyScheduleFile(&error);
    if (saved) {
        // The new file holds none of the rows the ids name: every slot is written there as a new row.
        const KvCalendarModel::TimeInfoIds ids = m_calendarModel.resetTimeInfoIds();
        saved = m_calendarModel.saveAllReplacing(source);
        if (!saved) {
            // Back on the old file, whose rows the old ids name: its next save updates them in place.
            m_calendarModel.restoreTimeInfoIds(ids);
            m_lastSaveError = saveFailureMessage(
                path, m_calendarModel.errorString(), m_calendarModel.saveFailedForSpace());
        }
    } else {
        m_lastSaveError = saveFailureMessage(path, error);
    }
    if (!saved) {
        // The window goes on with the file it came from.
        setScheduleUrl(oldUrl);
        return false;
    }
    m_openError.clear();
    noteFileAtPath(true);
    m_undo->clear();
    noteScheduleSaved();
    setRemoveAllProceeded(false);
    return true;
}

// A trigger list open in the slot editor was saved as it stands: its undo step, made when the editor
// closes, must know which of its states the file holds.
void KvCalendarManager::noteScheduleSaved()
{
    if (m_triggerEditorManager)
        m_triggerEditorManager->noteScheduleSaved();
}

bool KvCalendarManager::saveAll()
{
    m_lastSaveError.clear();
    if (!m_openError.isEmpty()) {
        m_lastSaveError = m_openError;
        emit savingScheduleFailed(m_lastSaveError);
        return false;
    }
    FileAtPath found = fileAtPath();
    if (found == FileAtPath::Other) {
        // Another file was put at the path (a rename over it): it is the user's, and replaced only when
        // the user says so. No keeps the window's changes unsaved, without a further word.
        QPointer<KvCalendarManager> self(this);
        KvMainWindowInterface* window = mainWindow();
        const bool replace = window && window->confirmReplacingOtherFile(m_scheduleUrl);
        if (!self || !replace)
            return false;
        found = fileAtPath(); // the question ran the event loop
    }
    const bool saved = writeWindowFile(found);
    if (saved) {
        m_undo->clear();
        noteScheduleSaved();
        setRemoveAllProceeded(false);
    } else {
        emit savingScheduleFailed(m_lastSaveError);
    }
    return saved;
}
