/*
 * Serves a list of months, each paired with the grid model of its page, and replaces that list as
 * a whole. A dates' container must be added before rebuild(), which otherwise does nothing.
 * buildPages() makes the new pages aside while the old ones stay readable, and rebuild() then
 * swaps them in within a model reset. Events are handled during the building, so both methods must
 * expect a second rebuild request or the deletion of the model halfway.
 */
#include "kvcalendarmonthmodel.h"

#include "kvcalendargridmodel.h"
#include "kvcommonutils.h"
#include "kvdateinfocontainer.h"
#include "kveventpump.h"

#include <QJSEngine>
#include <QPointer>

using Roles = KvCommonUtils::CalendarRoles;

KvCalendarMonthModel::KvCalendarMonthModel(QObject* parent)
    : KvCalendarModel(parent)
{
    // A page follows the month model's locale.
    connect(this, &KvCalendarModel::localeChanged, this, [this] {
        for (const auto& month : std::as_const(m_months))
            month.second->setLocale(locale());
    });
}

KvCalendarMonthModel::~KvCalendarMonthModel() = default;

int KvCalendarMonthModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_months.size());
}

QVariant KvCalendarMonthModel::data(const QModelIndex& index, int role) const
{
    // This role depends on the locale alone, so it is answered before the index is checked and
    // works with an empty strip or an invalid index.
    if (role == Roles::IsLanguageJapaneseRole)
        return KvCommonUtils::isLanguageJapanese(locale());
    if (index.parent().isValid() || index.column() != 0 || index.row() < 0 || index.row() >= m_months.size())
        return QVariant();
    const auto& [month, grid] = m_months.at(index.row());
    switch (role) {
    case Roles::DateModelRole:
        // The page stays in m_months, so the JavaScript engine must not treat it as its own to
        // delete.
        QJSEngine::setObjectOwnership(grid, QJSEngine::CppOwnership);
        return QVariant::fromValue(grid);
    case Roles::YearRole:
        return month.year();
    case Roles::MonthRole:
        return month.month();
    case Roles::MonthHeaderRole:
        return KvCommonUtils::getYearMonthFullName(month, locale());
    default:
        return QVariant();
    }
}

bool KvCalendarMonthModel::setData(const QModelIndex&, const QVariant&, int)
{
    return false; // a month row holds nothing to write; the pages' cells carry the dates
}

// Pages are keyed by the first day of their month, so the date is brought to that form first: 17
// May 2024 looks for 1 May 2024. A month outside the strip gives -1.
int KvCalendarMonthModel::indexOf(QDate date) const
{
    if (!date.isValid())
        return -1;
    const QDate month(date.year(), date.month(), 1);
    for (qsizetype row = 0; row < m_months.size(); ++row) {
        if (m_months.at(row).first == month)
            return int(row);
    }
    return -1;
}

KvCalendarGridModel* KvCalendarMonthModel::gridModel(QDate date) const
{
    const int row = indexOf(date);
    return row < 0 ? nullptr : m_months.at(row).second;
}

void KvCalendarMonthModel::addContainer(KvDateInfoContainer* container)
{
    if (container)
        registerContainer(container);
}

// Makes one page per month, both ends included: 1 March to 1 May gives three pages. The list is
// empty without a dates' container or a valid range, and also when the model was deleted on the
// way.
QList<QPair<QDate, KvCalendarGridModel*>> KvCalendarMonthModel::buildPages()
{
    QList<QPair<QDate, KvCalendarGridModel*>> pages;
    const KvDateInfoContainer* dates = containerOf(KvDefs::DIT_Date);
    if (!dates)
        return pages;
    const QDate first = dates->firstMonthStart();
    const QDate last = dates->lastMonthStart();
    if (!first.isValid() || !last.isValid() || first > last)
        return pages;
    // The event loop turns while the pages are made: a window closed meanwhile takes this model with it.
    const QPointer<KvCalendarMonthModel> alive(this);
    for (QDate month = first; month <= last; month = month.addMonths(1)) {
        KvEventPump::processEvents();
        // Once the model is gone no member may be touched, so the check follows directly after
        // each turn of the event loop.
        if (!alive)
            return {};
        // The page is a child of this model, so pages already made go with it when the building is
        // cut short.
        auto* grid = new KvCalendarGridModel(month, this);
        grid->setLocale(locale());
        for (int kind :
            { KvDefs::DIT_Default, KvDefs::DIT_DayOfWeek, KvDefs::DIT_Holiday, KvDefs::DIT_Date }) {
            KvEventPump::processEvents();
            if (!alive)
                return {};
            // The container is asked for again after each turn, because a pointer taken earlier
            // could be out of date by now.
            if (KvDateInfoContainer* container = containerOf(kind))
                grid->addContainer(container);
        }
        grid->rebuild();
        pages.append({ month, grid });
    }
    return pages;
}

void KvCalendarMonthModel::rebuild()
{
    if (!containerOf(KvDefs::DIT_Date))
        return;
    // A call that arrives from the event loop during a build only leaves a note. Three such calls
    // still cause one more pass, since the note is a single flag.
    if (m_rebuilding) {
        m_rebuildAgain = true;
        return;
    }
    m_rebuilding = true;
    const QPointer<KvCalendarMonthModel> alive(this);
    QList<QPair<QDate, KvCalendarGridModel*>> pages;
    do {
        m_rebuildAgain = false;
        // On a repeated pass these pages were never shown and are dropped for newer ones. On the
        // first pass the list is empty.
        for (const auto& page : std::as_const(pages))
            page.second->deleteLater();
        pages = buildPages();
        if (!alive)
            return;
    } while (m_rebuildAgain);
    // No events are pumped between the two reset calls. The old pages are let go after the reset
    // has ended, when views have been told to read the new list, and deleteLater() leaves them
    // alive until control is back in the event loop.
    beginResetModel();
    const QList<QPair<QDate, KvCalendarGridModel*>> old = m_months;
    m_months = pages;
    endResetModel();
    for (const auto& page : old)
        page.second->deleteLater();
    m_rebuilding = false;
}

void KvCalendarMonthModel::onMoveToDate(QDate date)
{
    emit moveToDate(date);
}

void KvCalendarMonthModel::onMoveToToday()
{
    emit moveToToday();
}
