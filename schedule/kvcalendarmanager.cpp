/*
 * Sets up the controller behind a main window and answers its questions about schedules, holidays
 * and dialogs. createDateInfoContainers has to run after construction before a lookup by kind
 * finds anything; it links the containers so that a change of schedule type is passed from the
 * general kinds to those that fall back on them. Undo commands from the calendar model and the
 * containers meet on one stack. The holiday queries answer with an empty map when they fail. A
 * dialog is a round trip: the callback is stored under an id, and the answer that comes later
 * looks it up.
 */
#include "kvcalendarmanager.h"
#include "kvcalendarmonthmodel.h"
#include "kvcommonutils.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvlogging.h"
#include "kvtimemodel.h"
#include "kvtriggereditormanager.h"

#include <QCborStreamReader>
#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSqlQuery>
#include <limits>

KvCalendarManager::KvCalendarManager(QQmlEngine* engine, const QString& scheduleFilePath, QObject* parent)
    : QObject(parent)
    , m_calendarModel(nullptr)
    , m_engine(engine)
    , m_scheduleUrl(scheduleFilePath)
{
    // Registered at run time so that values of these types can pass through queued connections.
    qRegisterMetaType<KvCalendarManager::ViewSet>();
    qRegisterMetaType<KvCallbackInfo>();
    qCDebug(lcSchedule).noquote() << "Calendar manager locale:" << m_locale.name();
    KvConfig* config = KvConfig::instance();
    // The starting value is read directly, because the signal reports later changes only.
    m_firstDayOfWeek = config->firstDayOfWeek();
    connect(config, &KvConfig::firstDayOfWeekChanged, this, &KvCalendarManager::changeFirstDayOfWeek);
    connect(config, &KvConfig::resetManager, this, &KvCalendarManager::reset);

    m_undo = new KvUndo(this);
    // This signal speaks for the window's whole stack, while setCanUndo, connected further down,
    // feeds the state of the edit commands.
    connect(m_undo, &KvUndo::canUndoChanged, this, &KvCalendarManager::canMainUndoChanged);
    // The clean flag is only one part of the unsaved state, so the value sent is worked out by
    // hasUnsavedChanges and not taken from the signal.
    connect(m_undo, &KvUndo::cleanChanged, this, [this] { emit unsavedChangesChanged(hasUnsavedChanges()); });

    connect(&m_calendarModel, &KvCalendarModel::pushCommandToUndoStack, this,
        &KvCalendarManager::pushUndoCommand);
    // The model asks whenever the edit states may no longer be those of what is shown: after the undo of a
    // new whole-day slot, after a focus it moved later, and after a switch of the kind shown. An item
    // activated in the kind shown before (gone with a switch) gives way to the focused date of the kind now
    // shown; in every case the states are then computed again.
    connect(&m_calendarModel, &KvCalendarModel::requestCheckMenuEnabled, this, [this] {
        activateFocusedDateOfShownKind();
        checkMenuEnabled();
    });
    connect(&m_calendarModel, &KvCalendarModel::dateTypeChanged, this,
        &KvCalendarManager::onCalendarModelDateTypeChanged);
    connect(&m_calendarModel, &KvCalendarModel::currentDateInfoChanged, this,
        [this](KvDateInfo* info) { onCurrentDateChanged(info); });
    // Without a GUI application (storage tools, benchmarks, tests of the data model) there is no clipboard
    // and no action.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &KvCalendarManager::onClipboardDataChanged);

    // The overload has to be named because setCanUndo and setCanRedo also have a form that takes
    // an item first.
    connect(m_undo, &KvUndo::canUndoChanged, this, qOverload<bool>(&KvCalendarManager::setCanUndo));
    connect(m_undo, &KvUndo::canRedoChanged, this, qOverload<bool>(&KvCalendarManager::setCanRedo));

    m_calendarModel.setParent(this);
    m_calendarModel.setLocale(m_locale);
    m_monthModel = m_calendarModel.createMonthModel();
    connect(this, &KvCalendarManager::moveToDate, m_monthModel, &KvCalendarMonthModel::onMoveToDate);
    connect(this, &KvCalendarManager::moveToToday, m_monthModel, &KvCalendarMonthModel::onMoveToToday);

    if (gui) {
        m_triggerEditorManager = new KvTriggerEditorManager(this);
        m_triggerEditorManager->setSchedule(this);
    }
    m_blankTimeInfo = new KvTimeInfo(this);
    // The engine may be null; the manager then works without context properties. Set on the root
    // context, these names are visible to all documents of the engine.
    if (m_engine) {
        QQmlContext* context = m_engine->rootContext();
        // C++ ownership keeps the garbage collector from deleting these objects, some of which are
        // members and must never be deleted on their own. Null passes through, as for the trigger
        // editor manager without a GUI.
        auto native = [](QObject* object) {
            if (object)
                QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
            return object;
        };
        context->setContextProperty(QStringLiteral("kvcmgr"), native(this));
        context->setContextProperty(QStringLiteral("kvcmodel"), native(&m_calendarModel));
        context->setContextProperty(QStringLiteral("kvcmonth"), native(m_monthModel));
        context->setContextProperty(QStringLiteral("config"), native(config));
        // Defined as null from the start, so a document that reads the name early gets null and
        // not a reference error.
        context->setContextProperty(QStringLiteral("wincfg"), nullptr);
        context->setContextProperty(QStringLiteral("urlHistoryModel"), native(&m_urlHistory));
        context->setContextProperty(QStringLiteral("trgManager"), native(m_triggerEditorManager));
        context->setContextProperty(QStringLiteral("kvcblanktimeinfo"), native(m_blankTimeInfo));
    }
    connect(config, &KvConfig::holidaysUpdated, this, &KvCalendarManager::holidayNamesUpdated);
}

KvCalendarManager::~KvCalendarManager()
{
    // An import still running must not reach this half-destroyed manager when it ends.
    if (m_holidayImporter)
        m_holidayImporter->disconnect(this);
    // Sent while the members still exist, so a listener can still read from the manager.
    emit aboutToDelete(this);
    closeToolWindows();
    // Dialogs still waiting for an answer lose their callbacks without running them.
    m_pendingCallbacks.clear();
    // The model is a member: take it out of the child list before QObject deletes the children.
    m_calendarModel.setParent(nullptr);
}

// Meant to run once: a second call would replace the map's entries while the earlier containers
// stayed connected.
void KvCalendarManager::createDateInfoContainers()
{
    // All four exist before any linking, because chain looks up both ends in the map. The
    // user-defined kind gets no container, so a lookup for it gives null.
    for (KvDefs::DateInfoTypes type :
        { KvDefs::DIT_Date, KvDefs::DIT_Holiday, KvDefs::DIT_DayOfWeek, KvDefs::DIT_Default })
        m_containers.insert(type, new KvDateInfoContainer(this, type));
    for (KvDateInfoContainer* container : std::as_const(m_containers)) {
        connectDateInfoContainer(container);
        if (container->type() == KvDefs::DIT_Date)
            connect(this, &KvCalendarManager::holidayNamesUpdated, container,
                &KvDateInfoContainer::onHolidayNamesUpdated, Qt::QueuedConnection);
    }
    // The links follow the fallback order of effectiveScheduleType. The default has no direct link
    // to the dates; the weekday container stands between them.
    auto chain = [this](KvDefs::DateInfoTypes from, KvDefs::DateInfoTypes to) {
        connect(m_containers.value(from), &KvDateInfoContainer::scheduleTypeChanged, m_containers.value(to),
            &KvDateInfoContainer::onScheduleTypeChanged);
    };
    chain(KvDefs::DIT_Default, KvDefs::DIT_DayOfWeek);
    chain(KvDefs::DIT_DayOfWeek, KvDefs::DIT_Date);
    chain(KvDefs::DIT_Holiday, KvDefs::DIT_Date);
    for (KvDateInfoContainer* container : std::as_const(m_containers)) {
        m_calendarModel.addContainer(container);
        m_monthModel->addContainer(container);
    }
}

void KvCalendarManager::connectDateInfoContainer(KvDateInfoContainer* container)
{
    container->setLocale(m_locale);
    container->setScheduleUrl(m_scheduleUrl);
    connect(container, &KvDateInfoContainer::pushCommandToUndoStack, this,
        [this](QDate, QUndoCommand* command) { pushUndoCommand(command); });
    connect(container, &KvDateInfoContainer::timeInfoAboutToDelete, this,
        [this](KvDateInfo*, QObject* object) { emit timeInfoAboutToDelete(object); });
    connect(container, &KvDateInfoContainer::timeInfoDestroyed, this,
        [this](KvDateInfo*, QObject* object) { emit timeInfoDestroyed(object); });
    connect(container, &KvDateInfoContainer::requestModalDialog, this,
        &KvCalendarManager::openDialogWithCallback);
    // Only gaining focus moves the views. Reacting to the loss as well would send them to the date
    // just left.
    connect(container, &KvDateInfoContainer::focusedChanged, this, [this](QDate date, bool focused) {
        if (focused)
            emit moveToDate(date);
    });
    // The present setting is handed over here; later changes arrive through the signal connected
    // next.
    container->setStartDayOfWeek(KvConfig::instance()->firstDayOfWeek());
    connect(
        this, &KvCalendarManager::firstDayOfWeekChanged, container, &KvDateInfoContainer::setStartDayOfWeek);
}

KvDateInfoContainer* KvCalendarManager::getDateInfoContainer(KvDefs::DateInfoTypes type) const
{
    return m_containers.value(type);
}

KvTimeModel* KvCalendarManager::getTimeModel(QDate date, int typeMask) const
{
    const KvDateInfo* info = getDateInfo(date, typeMask);
    return info ? info->timeModel() : nullptr;
}

void KvCalendarManager::pushUndoCommand(QUndoCommand* command)
{
    // The calendar model and the containers both deliver here, so one history covers edits to each
    // kind of day.
    if (command)
        m_undo->push(command);
}

// A schedule that is not blank counts as its own kind. A blank date falls back on the holiday
// schedule if it bears a holiday name, then on its weekday, then on the default. A blank weekday
// falls back on the default alone, and other blank kinds stay blank.
KvDefs::ScheduleTypes KvCalendarManager::effectiveScheduleType(const KvDateInfo* info) const
{
    // A missing container or info counts as holding nothing, so the search simply goes on to the
    // next candidate.
    auto holds = [this](KvDefs::DateInfoTypes type, QDate date) {
        const KvDateInfoContainer* container = m_containers.value(type);
        const KvDateInfo* other = container ? container->dateInfo(date) : nullptr;
        return other && !other->isBlank();
    };
    if (!info)
        return KvDefs::SCT_Unknown;
    if (!info->isBlank()) {
        switch (info->type()) {
        case KvDefs::DIT_Date:
            return KvDefs::SCT_Date;
        case KvDefs::DIT_DayOfWeek:
            return KvDefs::SCT_DayOfWeek;
        case KvDefs::DIT_Holiday:
            return KvDefs::SCT_Holiday;
        case KvDefs::DIT_Default:
            return KvDefs::SCT_Default;
        case KvDefs::DIT_UserDefined:
            return KvDefs::SCT_UserDefined;
        default:
            return KvDefs::SCT_Blank;
        }
    }
    // Schedules not tied to a calendar day are looked up under fixed dates in July 2006. These
    // must agree with the dates under which the containers keep them.
    const QDate holidayDate(2006, 7, 2);
    const QDate defaultDate(2006, 7, 1);
    if (info->type() == KvDefs::DIT_Date) {
        const KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date);
        // The name alone is not enough: on a holiday whose holiday schedule is blank, the weekday
        // is asked next.
        if (dates && !dates->holidayName(info->date()).isEmpty() && holds(KvDefs::DIT_Holiday, holidayDate))
            return KvDefs::SCT_Holiday;
        // 2006-07-09 is a Sunday and dayOfWeek counts from Monday as 1, so the sum falls on the
        // same weekday. Wednesday 2024-05-01 gives 3 and thus 2006-07-12, also a Wednesday; a
        // Sunday gives 7 and 2006-07-16.
        if (holds(KvDefs::DIT_DayOfWeek, QDate(2006, 7, 9).addDays(info->date().dayOfWeek())))
            return KvDefs::SCT_DayOfWeek;
        if (holds(KvDefs::DIT_Default, defaultDate))
            return KvDefs::SCT_Default;
    } else if (info->type() == KvDefs::DIT_DayOfWeek) {
        if (holds(KvDefs::DIT_Default, defaultDate))
            return KvDefs::SCT_Default;
    }
    return KvDefs::SCT_Blank;
}

void KvCalendarManager::updateScheduleType(KvDateInfo* info)
{
    if (!info)
        return;
    info->setScheduleType(effectiveScheduleType(info));
}

namespace {
// Runs a prepared query that selects date and title, and keeps the titles that are not empty.
QMap<QDate, QString> holidayNamesOf(QSqlQuery& query)
{
    // A failed query returns the same empty map as a period without holidays. There is one title
    // per date: a later row replaces an earlier one.
    QMap<QDate, QString> names;
    if (!query.exec())
        return names;
    while (query.next()) {
        const QString title = query.value(1).toString();
        if (!title.isEmpty())
            names.insert(QDate::fromString(query.value(0).toString(), QStringLiteral("yyyy-MM-dd")), title);
    }
    return names;
}
} // namespace

QMap<QDate, QString> KvCalendarManager::getHolidayNames(QDate fromDate, QDate toDate)
{
    const QString table = m_holidayDatabase.holidaysTableName();
    // Only the years are compared, so an end date earlier in the same year is accepted and yields
    // that whole year.
    if (table.isEmpty() || !fromDate.isValid() || !toDate.isValid() || toDate.year() < fromDate.year())
        return {};
    if (!m_holidayDatabase.open())
        return {};
    // SQL cannot bind a table name, so it goes into the statement text, in quotes.
    QSqlQuery query(m_holidayDatabase.database());
    // The rows are read once from first to last, so the driver need not keep those already passed.
    query.setForwardOnly(true);
    // Whole calendar years; the years are bound, never written into the statement.
    if (!query.prepare(
            QStringLiteral("SELECT %1, %2 FROM \"%3\" WHERE substr(%1, 1, 4) BETWEEN :first AND :last")
                .arg(QStringLiteral("date"), QStringLiteral("title"), table)))
        return {};
    // The years are compared as text, and padding to four digits keeps text order equal to number
    // order. A range from 2024-12-30 to 2025-01-02 binds 2024 and 2025 and returns names from
    // January 2024 to December 2025.
    query.bindValue(
        QStringLiteral(":first"), QStringLiteral("%1").arg(fromDate.year(), 4, 10, QLatin1Char('0')));
    query.bindValue(
        QStringLiteral(":last"), QStringLiteral("%1").arg(toDate.year(), 4, 10, QLatin1Char('0')));
    return holidayNamesOf(query);
}

QMap<QDate, QString> KvCalendarManager::getHolidayNamesThreshold(QDate date, bool isAfter, bool includeDate)
{
    const QString table = m_holidayDatabase.holidaysTableName();
    if (table.isEmpty() || !m_holidayDatabase.open())
        return {};
    QSqlQuery query(m_holidayDatabase.database());
    query.setForwardOnly(true);
    // The fourth and fifth arguments form the operator, and the last marker becomes the
    // placeholder :date. With both flags set the condition reads date >= :date, with neither date
    // < :date.
    if (!query.prepare(QStringLiteral("SELECT %1, %2 FROM \"%3\" WHERE %1 %4%5 :%1")
                           .arg(QStringLiteral("date"), QStringLiteral("title"), table,
                               isAfter ? QStringLiteral(">") : QStringLiteral("<"),
                               includeDate ? QStringLiteral("=") : QString())))
        return {};
    // Dates written year first sort as text in the order of time, so comparing strings is enough.
    query.bindValue(QStringLiteral(":date"), date.toString(QStringLiteral("yyyy-MM-dd")));
    return holidayNamesOf(query);
}

QMap<QDate, QString> KvCalendarManager::getHolidayNamesAfterDate(QDate afterDate, bool includeDate)
{
    return getHolidayNamesThreshold(afterDate, true, includeDate);
}

void KvCalendarManager::openDialogWithCallback(const QString& title, const QString& message,
    QDialogButtonBox::StandardButtons buttons, KvDefs::IconType iconType, const KvCallbackInfo& info,
    int textFormat)
{
    const ulong id = info.id();
    // Stored before the signal goes out, since a listener may answer at once. With id 0 the dialog
    // still opens, but no answer is awaited.
    if (id != 0)
        m_pendingCallbacks.insert(id, info);
    emit requestToOpenDialog(title, message, buttons, KvCommonUtils::iconTypeName(iconType), id, textFormat);
}

void KvCalendarManager::onDialogResultRecieved(ulong id, int buttonRole)
{
    // An unknown or already answered id is ignored, so a request runs its callback at most once.
    const auto it = m_pendingCallbacks.find(id);
    if (it == m_pendingCallbacks.end())
        return;
    // Taken out before anything runs, so that a callback may open a further dialog.
    const KvCallbackInfo info = it.value();
    m_pendingCallbacks.erase(it);
    // A button role without a callback gives an empty function; the request is used up all the
    // same.
    if (const std::function<void()> callback = info.callback(buttonRole))
        callback();
}
