/*
 * Lets QML test documents make, find and inspect schedule slots in a calendar manager whose file
 * lies in a temporary folder. The constructor fills the command table, hands it to the manager and
 * enters the object into the engine's root context as testHelper. The methods that make slots
 * return the object held by the model, or null when there is none. The folder chooser and the
 * handler of file URLs are replaced for the whole process, so the helper made last receives their
 * calls and a destructor clears them for every helper.
 */
#include "kveditortesthelper.h"

#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvundo.h"
#include "kvurlhistorymodel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QQmlContext>
#include <QQmlEngine>

KvEditorTestHelper::KvEditorTestHelper(QQmlEngine* engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
    // One action for each name in the enum, with that name as its text, so that the table has an
    // entry for every command named there.
    const QMetaEnum actions = QMetaEnum::fromType<KvDefs::Actions>();
    for (int i = 0; i < actions.keyCount(); ++i) {
        auto* action = new QAction(QString::fromLatin1(actions.key(i)), this);
        m_actions.insert(static_cast<KvDefs::Actions>(actions.value(i)), action);
    }
    m_manager = new KvCalendarManager(engine, m_dir.filePath(QStringLiteral("editors.orvad")), this);
    m_manager->createDateInfoContainers();
    m_manager->getCalendarModel()->resetDateRange(true);
    m_manager->setActions(&m_actions);
    // Answers at once with the folder set beforehand and records the folder the dialog would have
    // started in. It captures this, which is why the destructor has to take it out again.
    KvCalendarManager::setFolderChooser([this](QWidget*, const QString&, const QString& start) {
        m_folderStarts.append(start);
        return m_folderChoice;
    });
    // The handler is called by name, so openUrl must stay an invokable slot that takes a QUrl.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    engine->rootContext()->setContextProperty(QStringLiteral("testHelper"), this);
}

KvEditorTestHelper::~KvEditorTestHelper()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    KvCalendarManager::setFolderChooser({});
}

QObject* KvEditorTestHelper::addSlot(
    QDate date, double fromMinutes, double toMinutes, int type, const QString& name, const QString& url)
{
    if (type == KvDefs::TIT_Trigger) {
        // A trigger is a moment, so toMinutes is not used. QTime cannot hold 24:00, so 1440
        // becomes 23:59:59.999 here and is put right below, where both ends are set to the
        // requested minute; 545 gives 32700000 ms, which is 09:05.
        const QTime time = fromMinutes >= 1440 ? QTime(23, 59, 59, 999)
                                               : QTime::fromMSecsSinceStartOfDay(int(fromMinutes * 60000));
        KvTimeInfo* made = m_manager->getCalendarModel()->createNewTimeInfo(
            QDateTime(date, time), KvDefs::TIT_Trigger, name, url);
        if (made && made->fromTimeToMinutes() != fromMinutes) {
            made->changeFromTime(fromMinutes, false);
            made->changeToTime(fromMinutes, false);
        }
        return made;
    }
    KvTimeInfo info(date, fromMinutes, toMinutes, static_cast<KvDefs::TimeInfoTypes>(type), KvDefs::DIT_Date);
    info.setName(name);
    info.setUrl(url);
    if (!m_manager->getCalendarModel()->addTimeInfo(info))
        return nullptr;
    KvTimeModel* model = m_manager->getDateInfoContainer(KvDefs::DIT_Date)->timeModel(date);
    // The value passed in was local, so the model's own slot is looked up by start, type and name;
    // the first match wins, and a start the model has moved gives null.
    for (KvTimeInfo* slot : model->timeInfoList()) {
        if (slot->fromTimeToMinutes() == fromMinutes && slot->type() == info.type() && slot->name() == name)
            return slot;
    }
    return nullptr;
}

QObject* KvEditorTestHelper::addKindSlot(int dateType, QDate date, double fromMinutes, double toMinutes)
{
    const auto kind = static_cast<KvDefs::DateInfoTypes>(dateType);
    KvDateInfoContainer* container = m_manager->getDateInfoContainer(kind);
    KvDateInfo* info = container ? container->dateInfo(date) : nullptr;
    if (!info || !info->addTimeInfo(KvTimeInfo(date, fromMinutes, toMinutes, KvDefs::TIT_Url, kind)))
        return nullptr;
    for (KvTimeInfo* slot : info->timeModel()->timeInfoList()) {
        if (slot->fromTimeToMinutes() == fromMinutes)
            return slot;
    }
    return nullptr;
}

QObject* KvEditorTestHelper::wholeDaySlot(QDate date, const QString& url)
{
    KvDateInfo* info = m_manager->getDateInfoContainer(KvDefs::DIT_Date)->dateInfo(date);
    if (!info)
        return nullptr;
    // An existing whole-day slot comes back as it is, and url is then not used.
    if (!info->defaultTimeInfo())
        info->createDefaultTimeInfo(url, false);
    return info->defaultTimeInfo();
}

QObject* KvEditorTestHelper::slotAt(QDate date, int row) const
{
    KvTimeModel* model = m_manager->getDateInfoContainer(KvDefs::DIT_Date)->timeModel(date);
    return model ? model->timeInfo(row) : nullptr;
}

int KvEditorTestHelper::rowOf(QObject* slot) const
{
    auto* info = qobject_cast<KvTimeInfo*>(slot);
    KvTimeModel* model = info ? info->model() : nullptr;
    return model ? int(model->indexOf(info)) : -1;
}

int KvEditorTestHelper::undoCount() const
{
    // The index counts the commands in effect: three pushed and one undone give 2.
    return m_manager->undoStack()->stack().index();
}

bool KvEditorTestHelper::isClean() const
{
    return m_manager->undoStack()->stack().isClean();
}

bool KvEditorTestHelper::actionEnabled(int id) const
{
    QAction* action = m_actions.value(static_cast<KvDefs::Actions>(id));
    return action && action->isEnabled();
}

void KvEditorTestHelper::setActionEnabled(int id, bool enabled)
{
    if (QAction* action = m_actions.value(static_cast<KvDefs::Actions>(id)))
        action->setEnabled(enabled);
}

void KvEditorTestHelper::focusDate(QDate date)
{
    m_manager->getCalendarModel()->focus(date);
}

void KvEditorTestHelper::clearRecords()
{
    m_openedUrls.clear();
    m_folderStarts.clear();
    emit openedUrlsChanged();
}

QString KvEditorTestHelper::makeFolder(const QString& name) const
{
    // The name must be relative, because QTemporaryDir gives an empty path for an absolute one.
    // Missing parents are made too.
    const QString path = m_dir.filePath(name);
    QDir().mkpath(path);
    return path;
}

QString KvEditorTestHelper::makeFile(const QString& name) const
{
    const QString path = m_dir.filePath(name);
    // Parents are not made here, and the path is returned even when the file could not be opened.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
    return path;
}

void KvEditorTestHelper::openUrl(const QUrl& url)
{
    m_openedUrls.append(url.toString());
    emit openedUrlsChanged();
}

void KvEditorTestHelper::setHistory(const QStringList& urls)
{
    auto* model = qobject_cast<KvUrlHistoryModel*>(
        m_engine->rootContext()->contextProperty(QStringLiteral("urlHistoryModel")).value<QObject*>());
    if (!model)
        return;
    QList<KvUrlHistoryModel::Item> items;
    for (const QString& url : urls)
        items.append({ url, false });
    model->setItems(items);
}

void KvEditorTestHelper::setPrograms(QObject* slot, const QStringList& names)
{
    auto* info = qobject_cast<KvTimeInfo*>(slot);
    if (!info)
        return;
    QList<KvExecutableInfo> list;
    for (const QString& name : names) {
        KvExecutableInfo program;
        program.setType(KvDefs::TRG_UserDefined);
        program.setName(name);
        // A program that does nothing and succeeds, in case the trigger is run.
        program.setPath(QStringLiteral("/usr/bin/true"));
        list.append(program);
    }
    info->setExecutableInfo(list);
}

QStringList KvEditorTestHelper::programs(QObject* slot) const
{
    QStringList names;
    if (auto* info = qobject_cast<KvTimeInfo*>(slot)) {
        for (const KvExecutableInfo& program : info->executableInfo())
            names.append(program.name());
    }
    return names;
}
