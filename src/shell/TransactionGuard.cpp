#include "shell/TransactionGuard.h"

#include "shell/LockWait.h"
#include "shell/Reconnect.h"

#include <QSqlDriver>

#include <map>

namespace {
// How many guards hold a transaction open on each connection (one, unless a
// guard is made inside another's transaction, which then does not begin).
std::map<const QSqlDriver*, int>& openGuards() {
    static std::map<const QSqlDriver*, int> open;
    return open;
}

// Begins a transaction; on a lost connection, opens it again once and retries.
bool begin(QSqlDatabase& db, QSqlError* error) {
    if (db.transaction())
        return true;
    *error = db.lastError();
    QString why;
    if (!reopenLostConnection(db, error->text(), &why)) {
        if (!why.isEmpty())
            *error = QSqlError(why, why, QSqlError::ConnectionError);
        return false;
    }
    if (db.transaction()) {
        *error = QSqlError();
        return true;
    }
    *error = db.lastError();
    return false;
}
} // namespace

bool TransactionGuard::isOpenOn(const QSqlDatabase& db) {
    const auto it = openGuards().find(db.isValid() ? db.driver() : nullptr);
    return it != openGuards().end() && it->second > 0;
}

TransactionGuard::TransactionGuard(QSqlDatabase db, LockWait wait) : m_db(std::move(db)) {
    m_started = m_open = begin(m_db, &m_error);
    if (m_open)
        ++openGuards()[m_db.driver()];
    if (m_started && wait == LockWait::Limited)
        m_limit = std::make_unique<LockWaitLimit>(m_db);
}

TransactionGuard::~TransactionGuard() {
    rollback();
}

bool TransactionGuard::commit() {
    if (!m_open)
        return false;
    m_open = false;
    --openGuards()[m_db.driver()];
    const bool committed = m_db.commit();
    if (!committed) {
        m_error = m_db.lastError();
        m_db.rollback();
    }
    m_limit.reset();
    return committed;
}

void TransactionGuard::rollback() {
    if (!m_open)
        return;
    m_open = false;
    --openGuards()[m_db.driver()];
    m_db.rollback();
    m_limit.reset();
}
