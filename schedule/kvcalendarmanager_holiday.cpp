// Holiday names from the holiday file of the user's territory, and the one-time holiday import at start-up.
#include "kvcalendarmanager.h"
#include "kvholidayholidayimporter.h"

#include <QSqlQuery>
#include <QTimer>
#include <memory>

namespace {
// Opens the holiday file's connection for one query and closes it again when it was closed before, so the
// connection is left as it was found.
class BorrowedConnection {
public:
    explicit BorrowedConnection(QSqlDatabase db)
        : m_db(db)
        , m_wasOpen(db.isOpen())
    {
        // An open connection is never reopened: m_wasOpen short-circuits the call, so open() runs
        // only on a connection found closed, and m_open ends false only when that attempt fails.
        m_open = m_wasOpen || m_db.open();
    }
    ~BorrowedConnection()
    {
        // QSqlDatabase copies share one underlying connection, so closing m_db here would also
        // close it for other holders. Only a connection this object opened itself is closed.
        if (m_open && !m_wasOpen)
            m_db.close();
    }
    bool isOpen() const { return m_open; }
    QSqlDatabase& database() { return m_db; }

private:
    QSqlDatabase m_db;
    bool m_wasOpen;
    bool m_open;
};
} // namespace

// Returns an empty string alike for an invalid date, a missing table, a failed open or query, and
// a date without a titled row, so callers cannot tell these apart.
QString KvCalendarManager::getHolidayName(QDate date)
{
    const QString table = m_holidayDatabase.holidaysTableName();
    if (table.isEmpty() || !date.isValid())
        return QString();
    QString title;
    {
        BorrowedConnection connection(m_holidayDatabase.database());
        if (!connection.isOpen())
            return QString();
        // Declared after the connection, the query is destroyed first, so no active query remains
        // when the connection is closed.
        QSqlQuery query(connection.database());
        query.setForwardOnly(true);
        // Identifiers cannot be bound as SQL values, so the table and column names are put into
        // the text, while the date is bound.
        if (query.prepare(QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3 = :date")
                              .arg(QStringLiteral("title"), table, QStringLiteral("date")))) {
            query.bindValue(QStringLiteral(":date"), date.toString(QStringLiteral("yyyy-MM-dd")));
            if (query.exec()) {
                // Rows with an empty title are skipped, and the first non-empty one ends the loop.
                while (title.isEmpty() && query.next())
                    title = query.value(0).toString();
            }
        }
    }
    return title;
}

QMap<QDate, QString> KvCalendarManager::getHolidayNamesbeforeDate(QDate beforeDate, bool includeDate)
{
    return getHolidayNamesThreshold(beforeDate, false, includeDate);
}

// True only if both years have at least one row: in 2024, rows matching "2024-%" alone give false,
// because "2025-%" finds none. Any failure also gives false.
bool KvCalendarManager::hasHolidaysOfThisAndNextYear()
{
    const QString table = m_holidayDatabase.holidaysTableName();
    if (table.isEmpty())
        return false;
    BorrowedConnection connection(m_holidayDatabase.database());
    if (!connection.isOpen())
        return false;
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3 LIKE :pattern LIMIT 1")
                           .arg(QStringLiteral("title"), table, QStringLiteral("date"))))
        return false;
    const int year = QDate::currentDate().year();
    for (int y : { year, year + 1 }) {
        query.bindValue(QStringLiteral(":pattern"), QStringLiteral("%1-%").arg(y));
        if (!query.exec() || !query.next())
            return false;
    }
    return true;
}

void KvCalendarManager::startHolidayImport()
{
    // Shared ownership keeps the collected messages alive in the two lambdas after this method has
    // returned.
    auto errors = std::make_shared<QString>();
    auto* importer = new KvHoliday::HolidayImporter(this);
    m_holidayImporter = importer;
    connect(importer, &KvHoliday::HolidayImporter::importingHolidaysCompleted, this,
        [this](qsizetype) { emit holidayNamesUpdated(); });
    connect(importer, &KvHoliday::HolidayImporter::importingHolidaysErrorOccurred, this,
        [errors](const QString& message) {
            if (!errors->isEmpty())
                errors->append(QLatin1Char('\n'));
            errors->append(message);
        });
    // Messages are gathered until the importer is destroyed, so several errors lead to one dialog.
    // Its text is fixed; the messages only decide whether it appears.
    connect(importer, &QObject::destroyed, this, [this, errors] {
        if (errors->isEmpty())
            return;
        errors->clear();
        QTimer::singleShot(1000, this, [this] {
            emit requestToOpenDialog(tr("Holiday Retrieval Failed"),
                tr("Holiday retrieval via the internet has failed.\n\nYou can still import holidays from a "
                   "local file or add them manually.\nTo disable automatic holiday retrieval, please use the "
                   "settings."),
                QDialogButtonBox::Ok, QStringLiteral("warning"), 0, Qt::PlainText);
        });
    });
    // Started last, so that signals emitted during this call already find their connections.
    importer->importHolidays();
}
