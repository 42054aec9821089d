/*
 * Keeps a lazily read copy of one table and addresses it in two ways: by row number for the view
 * and the selection, by date for what has to survive a reset. Reading starts in rowCount(), which
 * calls ensureLoaded(). Adding and deleting write to the table first and then drop the copy in
 * resetRows(), while a rename patches its one row in place. Dates are kept as yyyy-MM-dd text,
 * which sorts like the calendar, and the binary searches depend on that order.
 */
#include "kvholidayholidaylistmodel.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

#include "kvcommonutils.h"
#include "kvholidaydatabase.h"

namespace KvHoliday {

namespace {

    const QString DateFormat = QStringLiteral("yyyy-MM-dd");
    const QString DateColumn = QStringLiteral("date");
    const QString TitleColumn = QStringLiteral("title");

    // Table and column names cannot be bound as values, so they are put into the SQL text as
    // quoted identifiers. Inner quotes are doubled: a"b becomes "a""b".
    QString quoted(const QString& identifier)
    {
        QString text = identifier;
        text.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }

    // A null text would be stored as NULL; an empty title is meant.
    QString nonNull(const QString& text)
    {
        return text.isNull() ? QStringLiteral("") : text;
    }

} // namespace

HolidayListModel::HolidayListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Rows come and go through model resets, not row insertions or removals, so this one
    // connection keeps the length property current.
    connect(this, &QAbstractItemModel::modelReset, this, &HolidayListModel::lengthChanged);
    const QLocale locale;
    setLocale(locale.language(), locale.territory());
}

HolidayListModel::~HolidayListModel()
{
    if (m_database)
        commitTitleEdit();
}

void HolidayListModel::setLocale(QLocale::Language language, QLocale::Territory territory)
{
    // The pending edit belongs to the table shown until now, so it is stored before the database
    // object is pointed at another one.
    if (m_database)
        commitTitleEdit();
    m_language = language;
    m_territory = territory;
    if (!m_database)
        m_database = QSharedPointer<Database>::create();
    // The selection holds row numbers, which mean nothing in the next table.
    m_selection.clear();
    emit selectionCountChanged(0);

    beginResetModel();
    m_database->setTerritory(territory);
    m_database->setLanguage(language);
    m_rows.clear();
    m_loaded = false;
    endResetModel();
}

bool HolidayListModel::matches(QLocale::Language language, QLocale::Territory territory) const
{
    return m_language == language && m_territory == territory;
}

bool HolidayListModel::shows(const QString& languageCode, const QString& territoryCode) const
{
    // AnyLanguageCode accepts two-letter and three-letter codes alike, so "ja" and "jpn" name the
    // same language.
    return matches(QLocale::codeToLanguage(languageCode, QLocale::AnyLanguageCode),
        QLocale::codeToTerritory(territoryCode));
}

void HolidayListModel::closeDatabase()
{
    // Committing may open the connection, so it comes before the close.
    commitTitleEdit();
    if (m_database)
        m_database->database().close();
}

void HolidayListModel::ensureLoaded() const
{
    if (m_loaded)
        return;
    // Set before the read, so a file that cannot be opened or has no such table counts as an empty
    // list and is not tried again at each rowCount() call, until the next reset.
    m_loaded = true;
    m_rows.clear();

    const QString table = m_database ? m_database->holidaysTableName() : QString();
    if (table.isEmpty() || !m_database->open())
        return;
    QSqlQuery query(m_database->database());
    query.setForwardOnly(true);
    // The order is needed by the std::lower_bound searches in getDateIndex() and
    // selectNearToday().
    if (!query.exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                        .arg(quoted(DateColumn), quoted(TitleColumn), quoted(table))))
        return; // no such table: an empty list
    while (query.next())
        m_rows.append({ query.value(0).toString(), query.value(1).toString() });
}

void HolidayListModel::resetRows()
{
    // Comes before the reset begins, because a commit looks up its row and may emit dataChanged,
    // which must not happen between beginResetModel() and endResetModel(). Callers announce the
    // new selection count themselves.
    commitTitleEdit();
    beginResetModel();
    m_selection.clear();
    m_rows.clear();
    m_loaded = false;
    endResetModel();
}

int HolidayListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    ensureLoaded();
    return static_cast<int>(m_rows.size());
}

QVariant HolidayListModel::data(const QModelIndex& index, int role) const
{
    // isRow() goes through rowCount() and so loads the rows, which makes the direct access to
    // m_rows below valid.
    if (!index.isValid() || !isRow(index.row()))
        return QVariant();
    const Row& row = m_rows.at(index.row());
    if (row.date.isEmpty())
        return QVariant();
    switch (role) {
    case DateRole:
        return row.date;
    case TitleRole:
        return row.title;
    case SelectedRole:
        return m_selection.contains(index.row());
    // DisplayRole ends up here too, so a view has to ask for the named roles.
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> HolidayListModel::roleNames() const
{
    return {
        { DateRole, QByteArrayLiteral("date") },
        { TitleRole, QByteArrayLiteral("title") },
        { SubTitleRole, QByteArrayLiteral("sub_title") },
        { UpdateTimeRole, QByteArrayLiteral("update_time") },
        { SelectedRole, QByteArrayLiteral("selected") },
    };
}

QString HolidayListModel::localDateString(const QString& dateStr) const
{
    // The locale of the shown table decides the format, not the default locale of the program.
    const QLocale locale(m_language, m_territory);
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Japanese rows name the weekday; Qt 6's Japanese long format already ends with it.
    if (m_language == QLocale::Japanese && !KvCommonUtils::dateFormatHasWeekday(format))
        format += QStringLiteral(" dddd");
    return locale.toString(QDate::fromString(dateStr, DateFormat), format);
}

void HolidayListModel::emitSelectedChanged(qsizetype first, qsizetype last)
{
    // Clamping lets callers pass rows that do not exist: with 5 rows, 3 to 9 becomes 3 to 4, and
    // -1 to -1 becomes -1 < 0 and emits nothing.
    first = std::max<qsizetype>(first, 0);
    last = std::min<qsizetype>(last, rowCount() - 1);
    if (first > last)
        return;
    emit dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last)), { SelectedRole });
}

bool HolidayListModel::selectionBounds(qsizetype* first, qsizetype* last) const
{
    // QMap keeps its keys sorted, so the first and last keys are the bounds, but an empty map has
    // neither.
    if (m_selection.isEmpty())
        return false;
    *first = m_selection.firstKey();
    *last = m_selection.lastKey();
    return true;
}

void HolidayListModel::setSelected(qlonglong index, bool selected)
{
    // The anchor is the fixed end of a later Shift selection. It is set on deselection too, and
    // without a range check, so toggleSelected() has to bound its loop.
    m_anchorIndex = index;
    if (selected) {
        // Selecting replaces the whole selection. The old rows are copied and the map is cleared
        // before they are announced, so that a view asking data() in response already sees them as
        // unselected.
        const QList<qsizetype> previous = m_selection.keys();
        m_selection.clear();
        for (const qsizetype row : previous)
            emitSelectedChanged(row, row);
        if (isRow(index))
            m_selection.insert(index, true);
    } else {
        m_selection.remove(index);
    }
    emitSelectedChanged(index, index);
    emit selectionCountChanged(m_selection.size());
}

void HolidayListModel::setSelectedAll(bool selected)
{
    const int rows = rowCount();
    if (rows < 1)
        return;
    if (selected) {
        for (int row = 0; row < rows; ++row)
            m_selection.insert(row, true);
        emitSelectedChanged(0, rows - 1);
        emit selectionCountChanged(m_selection.size());
        return;
    }
    // Deselecting announces one range from the smallest to the largest selected row: with rows 2
    // and 5 selected, rows 2 to 5 are refreshed, including the unselected ones between.
    qsizetype first = 0;
    qsizetype last = 0;
    if (!selectionBounds(&first, &last))
        return;
    m_selection.clear();
    emitSelectedChanged(first, last);
    emit selectionCountChanged(0);
}

void HolidayListModel::toggleSelected(qsizetype index, Qt::KeyboardModifier modKey)
{
    // The modifier is compared as a whole, so Ctrl and Shift held together change nothing, just
    // like a call without a modifier.
    if (modKey == Qt::ControlModifier) {
        if (!isRow(index))
            return;
        if (m_selection.contains(index))
            m_selection.remove(index);
        else
            m_selection.insert(index, true);
        m_anchorIndex = index;
        emitSelectedChanged(index, index);
    } else if (modKey == Qt::ShiftModifier) {
        if (!isRow(index))
            return;
        // A range of one row is a plain selection, and setSelected() already emits the count,
        // hence the early return.
        if (index == m_anchorIndex) {
            setSelected(index, true);
            return;
        }
        qsizetype first = 0;
        qsizetype last = 0;
        // The range replaces the old selection instead of extending it. With the anchor at 3,
        // Shift on 6 selects 3 to 6, and Shift on 1 then selects 1 to 3, because Shift leaves the
        // anchor where it is.
        if (selectionBounds(&first, &last)) {
            m_selection.clear();
            emitSelectedChanged(first, last);
        }
        const qsizetype from = std::min(index, m_anchorIndex);
        const qsizetype to = std::max(index, m_anchorIndex);
        // The anchor may lie outside the current rows: from -1 the loop starts at 0, and past the
        // end isRow() stops it.
        for (qsizetype row = std::max<qsizetype>(from, 0); row <= to && isRow(row); ++row)
            m_selection.insert(row, true);
        emitSelectedChanged(from, to);
    } else {
        return;
    }
    emit selectionCountChanged(m_selection.size());
}

void HolidayListModel::updateTitle(qsizetype index, const QString& title)
{
    if (!isRow(index))
        return;
    const QString date = m_rows.at(index).date;
    if (date.isEmpty() || m_rows.at(index).title == title)
        return;
    QString error;
    if (!storeTitle(date, title, &error)) {
        // The row still holds the stored title, so announcing it makes the view drop the text the
        // user typed.
        announceTitle(date);
        emit titleUpdateFailed(date, tr("Unable to rename the holiday. %1").arg(error));
    }
}

void HolidayListModel::beginTitleEdit(qsizetype index)
{
    commitTitleEdit();
    if (!isRow(index) || m_rows.at(index).date.isEmpty())
        return;
    m_pendingDate = m_rows.at(index).date;
    m_pendingTitle = m_rows.at(index).title;
}

void HolidayListModel::setPendingTitle(const QString& title)
{
    // Text that arrives when no edit is open, for instance after a commit, is ignored.
    if (!m_pendingDate.isEmpty())
        m_pendingTitle = title;
}

bool HolidayListModel::commitTitleEdit()
{
    if (m_pendingDate.isEmpty())
        return true;
    const QString date = m_pendingDate;
    const QString title = m_pendingTitle;
    // The edit is closed before the write, so a slot that reacts to the signals below and commits
    // again finds nothing pending. A refused title is therefore not retried.
    m_pendingDate.clear();
    m_pendingTitle.clear();

    ensureLoaded();
    // The row is looked up by date now, since its number may have changed since the edit began.
    const qlonglong row = getDateIndex(date);
    if (row < 0 || m_rows.at(row).title == title)
        return true; // the holiday has gone, or nothing to write
    QString error;
    if (storeTitle(date, title, &error))
        return true;
    announceTitle(date);
    emit titleUpdateFailed(date, tr("Unable to rename the holiday. %1").arg(error));
    return false;
}

bool HolidayListModel::storeTitle(const QString& date, const QString& title, QString* error)
{
    if (!m_database->open()) {
        *error = m_database->database().lastError().text();
        return false;
    }
    QSqlQuery query(m_database->database());
    // Gives UPDATE "table" SET "title"=:title WHERE "date"=:date, with the title itself bound and
    // never part of the SQL text.
    query.prepare(QStringLiteral("UPDATE %1 SET %2=:%3 WHERE %4=:%5")
                      .arg(quoted(m_database->holidaysTableName()), quoted(TitleColumn), TitleColumn,
                          quoted(DateColumn), DateColumn));
    query.bindValue(QLatin1Char(':') + TitleColumn, nonNull(title));
    query.bindValue(QLatin1Char(':') + DateColumn, date);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    // The copy in memory changes after the statement has succeeded, so it does not run ahead of
    // the table. Announcing the single row instead of resetting keeps the selection.
    const qlonglong row = getDateIndex(date);
    if (row >= 0) {
        m_rows[row].title = title;
        announceTitle(date);
    }
    return true;
}

void HolidayListModel::announceTitle(const QString& date)
{
    const qlonglong row = getDateIndex(date);
    if (row < 0)
        return;
    const QModelIndex changed = index(static_cast<int>(row));
    emit dataChanged(changed, changed, { TitleRole });
}

QDate HolidayListModel::parseDate(const QString& dateStr)
{
    // Takes ISO text first and Qt's text form second. Callers format the result as yyyy-MM-dd
    // before comparing it with stored dates.
    QDate date = QDate::fromString(dateStr, Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(dateStr, Qt::TextDate);
    return date;
}

bool HolidayListModel::dateExists(const QString& dateStr) const
{
    const QDate date = parseDate(dateStr);
    // Asks the table itself instead of the rows in memory, and leaves the loaded rows as they are.
    const QString table = m_database->holidaysTableName();
    if (!date.isValid() || table.isEmpty() || !m_database->open())
        return false;
    const QString text = date.toString(DateFormat);
    QSqlQuery query(m_database->database());
    query.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %1=:%3").arg(quoted(DateColumn), quoted(table), DateColumn));
    query.bindValue(QLatin1Char(':') + DateColumn, text);
    return query.exec() && query.next() && query.value(0).toString() == text;
}

bool HolidayListModel::addHoliday(const QDate& date, const QString& title)
{
    return addHoliday(date, title, nullptr);
}

bool HolidayListModel::addHoliday(const QDate& date, const QString& title, QString* errorMessage)
{
    commitTitleEdit();
    // An empty message stands for success: each failing branch fills it, and the common exit below
    // hands it over.
    QString message;
    if (!date.isValid()) {
        message = tr("The specified date is not valid.");
    } else if (!m_database->open()) {
        message = tr("Unable to open the holiday file.");
    } else {
        QSqlQuery query(m_database->database());
        query.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:%4, :%5)")
                          .arg(quoted(m_database->holidaysTableName()), quoted(DateColumn),
                              quoted(TitleColumn), DateColumn, TitleColumn));
        query.bindValue(QLatin1Char(':') + DateColumn, date.toString(DateFormat));
        query.bindValue(QLatin1Char(':') + TitleColumn, nonNull(title));
        if (!query.exec())
            message = tr("Unable to add new holiday. %1").arg(query.lastError().text());
    }
    if (!message.isEmpty()) {
        if (errorMessage)
            *errorMessage = message;
        return false;
    }

    // The position of the new row follows from the sort order, so the rows are read again and the
    // row is found by its date before it is selected.
    resetRows();
    const QString dateText = date.toString(DateFormat);
    const qlonglong index = getDateIndex(dateText);
    if (index >= 0) {
        setSelected(index, true);
        emit holidayAdded(dateText, index);
    }
    return true;
}

qlonglong HolidayListModel::getDateIndex(const QString& dateStr) const
{
    const QDate date = parseDate(dateStr);
    if (!date.isValid())
        return -1;
    const QString text = date.toString(DateFormat);
    ensureLoaded();
    // Finds the first row not before the date, which need not be that date: with rows 2024-01-01
    // and 2024-02-11, asking for 2024-01-15 lands on the second, and the comparison below turns
    // that into -1.
    const auto found = std::lower_bound(m_rows.cbegin(), m_rows.cend(), text,
        [](const Row& row, const QString& value) { return row.date < value; });
    if (found == m_rows.cend() || found->date != text)
        return -1;
    return found - m_rows.cbegin();
}

void HolidayListModel::selectNearToday()
{
    const QString today = QDate::currentDate().toString(DateFormat);
    ensureLoaded();
    // Takes today's holiday or else the next one: on 2024-05-04, a list with 05-03 and 05-05 gives
    // 05-05. When all rows are past, the selection stays as it was.
    const auto found = std::lower_bound(m_rows.cbegin(), m_rows.cend(), today,
        [](const Row& row, const QString& value) { return row.date < value; });
    if (found == m_rows.cend())
        return;
    const qlonglong index = found - m_rows.cbegin();
    // Copied before setSelected(), whose signals may run slots that reload the rows and invalidate
    // the iterator.
    const QString date = found->date;
    setSelected(index, true);
    emit holidaySelected(date, index);
}

void HolidayListModel::deleteHolidays()
{
    commitTitleEdit();
    // Rows are translated to dates first, as the statement identifies holidays by date.
    QStringList dates;
    for (auto it = m_selection.cbegin(); it != m_selection.cend(); ++it) {
        if (isRow(it.key()) && !m_rows.at(it.key()).date.isEmpty())
            dates << m_rows.at(it.key()).date;
    }
    if (dates.isEmpty() || !m_database->open())
        return;

    QSqlDatabase db = m_database->database();
    // All batches share one transaction, so a failure in a later batch also undoes the earlier
    // ones, and rows and selection stay unchanged.
    if (!db.transaction()) {
        emit deletionFailed(db.lastError().text());
        return;
    }

    // One statement of up to DeleteBatchSize placeholders, prepared once and rebound per batch; the
    // placeholders a last, shorter batch leaves over are bound to NULL, which matches no date.
    const qsizetype width = std::min<qsizetype>(dates.size(), DeleteBatchSize);
    // With 250 dates the width is 100 and the batches start at 0, 100 and 200, the last one
    // binding 50 dates and 50 NULLs. With 30 dates the width is 30 and one batch is enough.
    QStringList placeholders;
    for (qsizetype i = 0; i < width; ++i)
        placeholders << QStringLiteral(":d%1").arg(i);
    QString error;
    {
        // The query lives in this inner block so that its statement is released before the
        // transaction is committed or rolled back.
        QSqlQuery query(db);
        if (!query.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                               .arg(quoted(m_database->holidaysTableName()), quoted(DateColumn),
                                   placeholders.join(QLatin1String(", "))))) {
            error = query.lastError().text();
        }
        for (qsizetype start = 0; error.isEmpty() && start < dates.size(); start += width) {
            for (qsizetype i = 0; i < width; ++i) {
                const qsizetype at = start + i;
                query.bindValue(placeholders.at(i),
                    at < dates.size() ? QVariant(dates.at(at)) : QVariant(QMetaType::fromType<QString>()));
            }
            if (!query.exec())
                error = query.lastError().text();
        }
    }
    if (!error.isEmpty()) {
        db.rollback();
        emit deletionFailed(error);
        return;
    }
    if (!db.commit()) {
        const QString text = db.lastError().text();
        // Ends the transaction that could not be committed, so that the connection does not stay
        // inside it.
        db.rollback();
        emit deletionFailed(text);
        return;
    }
    resetRows();
    emit selectionCountChanged(0);
}

void HolidayListModel::reload()
{
    resetRows();
    // resetRows() clears the selection without a signal, so the new count is announced here.
    emit selectionCountChanged(0);
}

} // namespace KvHoliday
