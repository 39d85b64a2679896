#include "shell/TransactionGuard.h"

#include "shell/LockWait.h"

namespace {
// Begins a transaction; on a lost connection, opens it again once and retries.
bool begin(QSqlDatabase& db, QSqlError* error) {
    if (db.transaction())
        return true;
    *error = db.lastError();
    if (!isConnectionLost(error->text()))
        return false;
    db.close();
    if (!db.open()) {
        *error = db.lastError();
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

TransactionGuard::TransactionGuard(QSqlDatabase db, LockWait wait) : m_db(std::move(db)) {
    m_started = m_open = begin(m_db, &m_error);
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
    m_db.rollback();
    m_limit.reset();
}
