#include "shell/TransactionGuard.h"

TransactionGuard::TransactionGuard(QSqlDatabase db) : m_db(std::move(db)) {
    m_started = m_open = m_db.transaction();
    if (!m_started)
        m_error = m_db.lastError();
}

TransactionGuard::~TransactionGuard() { rollback(); }

bool TransactionGuard::commit() {
    if (!m_open)
        return false;
    m_open = false;
    if (m_db.commit())
        return true;
    m_error = m_db.lastError();
    m_db.rollback();
    return false;
}

void TransactionGuard::rollback() {
    if (!m_open)
        return;
    m_open = false;
    m_db.rollback();
}
