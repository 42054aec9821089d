#pragma once
// A nestable transaction on one SQLite connection, made of an SQL savepoint. On its own it is a
// transaction of its own; inside a transaction the caller holds open on the same connection (BEGIN,
// QSqlDatabase::transaction() or another savepoint) it nests, so a failure rolls back only its own
// statements and the caller still decides about the whole.
//
// Usage: construct, check isActive(), run the statements, then release(); a savepoint that is
// neither released nor rolled back is rolled back when it goes out of scope. Finish (or destroy) the
// queries that ran inside before release() or rollback().

#include <QSqlDatabase>
#include <QSqlError>

class KvSqlSavepoint {
public:
    explicit KvSqlSavepoint(const QSqlDatabase& db);
    ~KvSqlSavepoint();
    KvSqlSavepoint(const KvSqlSavepoint&) = delete;
    KvSqlSavepoint& operator=(const KvSqlSavepoint&) = delete;

    // True between a successful start and release() or rollback().
    bool isActive() const { return m_active; }
    // The savepoint's own name; unique within the process.
    QString name() const { return m_name; }
    // Keeps the statements run since the start; the outermost savepoint commits them to the file.
    // When that fails (for example a reader keeps the file busy past the time-out), the statements
    // are rolled back, the savepoint ends and the result is false.
    bool release();
    // Undoes the statements run since the start and ends the savepoint.
    bool rollback();
    // The error of the last statement of this savepoint that failed (start, release or rollback).
    QSqlError lastError() const { return m_error; }

private:
    bool exec(const QString& statement);

    QSqlDatabase m_db;
    QString m_name;
    QSqlError m_error;
    bool m_active = false;
};
