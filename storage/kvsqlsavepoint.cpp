#include "kvsqlsavepoint.h"

#include <QSqlQuery>
#include <atomic>

namespace {
std::atomic<quint64> savepointCounter { 0 };
} // namespace

KvSqlSavepoint::KvSqlSavepoint(const QSqlDatabase& db)
    : m_db(db)
    , m_name(QStringLiteral("kv_savepoint_%1").arg(++savepointCounter))
{
    m_active = exec(QStringLiteral("SAVEPOINT \"%1\"").arg(m_name));
}

KvSqlSavepoint::~KvSqlSavepoint()
{
    if (m_active)
        rollback();
}

bool KvSqlSavepoint::release()
{
    if (!m_active)
        return false;
    if (exec(QStringLiteral("RELEASE SAVEPOINT \"%1\"").arg(m_name))) {
        m_active = false;
        return true;
    }
    // The savepoint is still open (a failed commit keeps the transaction): undo it so the connection
    // is never left inside a transaction nobody will end.
    const QSqlError releaseError = m_error;
    rollback();
    m_error = releaseError;
    return false;
}

bool KvSqlSavepoint::rollback()
{
    if (!m_active)
        return false;
    // ROLLBACK TO keeps the savepoint on the stack; RELEASE then removes it with nothing left to keep.
    const bool rolledBack = exec(QStringLiteral("ROLLBACK TO SAVEPOINT \"%1\"").arg(m_name));
    const bool released = exec(QStringLiteral("RELEASE SAVEPOINT \"%1\"").arg(m_name));
    m_active = false;
    return rolledBack && released;
}

bool KvSqlSavepoint::exec(const QString& statement)
{
    QSqlQuery query(m_db);
    if (query.exec(statement))
        return true;
    m_error = query.lastError();
    return false;
}
