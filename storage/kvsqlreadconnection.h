#pragma once
// Reading an SQLite file that a writer may have left mid-transaction (a save killed during COMMIT or
// VACUUM leaves a hot journal beside a sound file). Opening such a file read-only makes every statement
// fail, because only a read-write connection may roll the journal back; so readers open it read-write,
// never creating a missing file, and then make the connection query-only, so that nothing they run
// changes the file. Used by the stored-schedule resolver and the holiday-file readers.

#include <QSqlDatabase>
#include <QString>

namespace KvSqlReadConnection {

// Points the (unopened, QSQLITE) connection db at the existing file path for reading. options are
// further connection options ("QSQLITE_BUSY_TIMEOUT=5000" and the like), joined with ';'.
void configure(QSqlDatabase& db, const QString& path, const QString& options = QString());

// Opens a connection configured by configure() and makes it query-only. False when the file does not
// exist or cannot be opened, or the connection cannot be made query-only; then the connection is
// closed and error (when given) holds the driver's text.
bool open(QSqlDatabase& db, QString* error = nullptr);

} // namespace KvSqlReadConnection
