#pragma once
// Names shared by the two source files of KvHoliday::Database: tables, columns and connection options.

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace KvHoliday::Sql {

inline const QString Driver = QStringLiteral("QSQLITE");
// Every connection waits for a busy file instead of failing at once.
inline const QString ConnectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");

inline const QString InfoTable = QStringLiteral("info_tbl");
inline const QString TablesTable = QStringLiteral("tables_tbl");
inline const QString TablesIndex = QStringLiteral("tables_idx");

inline const QString TerritoryCode = QStringLiteral("territory_code");
inline const QString TerritoryName = QStringLiteral("territory_name");
inline const QString Note = QStringLiteral("note");
inline const QString Created = QStringLiteral("created");

inline const QString Id = QStringLiteral("id");
inline const QString TableName = QStringLiteral("table_name");
inline const QString LanguageCode = QStringLiteral("language_code");
inline const QString LanguageName = QStringLiteral("language_name");
inline const QString NativeName = QStringLiteral("native_name");
inline const QString DefaultLanguage = QStringLiteral("default_language");
inline const QString Updated = QStringLiteral("updated");

inline const QString Date = QStringLiteral("date");
inline const QString Title = QStringLiteral("title");
inline const QString SubTitle = QStringLiteral("sub_title");

inline const QString TimeStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// An identifier in double quotes, inner quotes doubled.
inline QString quoted(const QString& identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Prepares the statement, binds each value to the placeholder ":" + its name and executes it. A
// failure of any step is in query.lastError(); the prepare's own error is never hidden by the execution.
inline bool run(QSqlQuery& query, const QString& statement,
    std::initializer_list<std::pair<QString, QVariant>> values = {})
{
    if (!query.prepare(statement))
        return false;
    for (const auto& value : values)
        query.bindValue(QLatin1Char(':') + value.first, value.second);
    return query.exec();
}

} // namespace KvHoliday::Sql
