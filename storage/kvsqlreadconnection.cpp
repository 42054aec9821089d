#include "kvsqlreadconnection.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace KvSqlReadConnection {

void configure(QSqlDatabase& db, const QString& path, const QString& options)
{
    // A URI with mode=rw opens read-write but fails on a missing file instead of creating it. The
    // path is percent-encoded, so '?', '#' and '%' in it stay part of the name.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    db.setDatabaseName(
        QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    QString connectOptions = QStringLiteral("QSQLITE_OPEN_URI");
    if (!options.isEmpty())
        connectOptions += QLatin1Char(';') + options;
    db.setConnectOptions(connectOptions);
}

bool open(QSqlDatabase& db, QString* error)
{
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    QString pragmaError;
    {
        QSqlQuery pragma(db);
        if (pragma.exec(QStringLiteral("PRAGMA query_only = 1")))
            return true;
        pragmaError = pragma.lastError().text();
    }
    db.close();
    if (error)
        *error = pragmaError;
    return false;
}

} // namespace KvSqlReadConnection
