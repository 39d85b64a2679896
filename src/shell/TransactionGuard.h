#pragma once
// One database transaction for the lifetime of the object: every change made
// on the connection meanwhile is rolled back unless commit() succeeds, also
// when the caller returns early or an exception passes through.
//
//   TransactionGuard t(db);
//   if (!t.started())
//       return t.error();     // the database's reason
//   ... statements ...
//   if (!t.commit())
//       return t.error();     // already rolled back
//
// Each statement run through execLimited() while the transaction is open
// waits at most lockWaitSeconds() (Veld.ini [VODAV] ESPERA_BLOQUEIO) for a row
// another workstation is changing, then fails as a lock conflict
// (isLockConflict(); TRATA_ERRO says the record is being changed elsewhere):
// the caller rolls back and keeps what the user typed. The limit is per
// statement: a save of many rows may take longer as a whole. A transaction
// that also reads at length passes LockWait::Unlimited and bounds its writes
// itself with a LockWaitLimit.
//
// When the transaction cannot begin because the connection to the database
// was lost (a server restarted, a network cut), the connection is opened
// again once (reopenLostConnection()) and the transaction begun on it: the
// user's retry of a save goes through as soon as the server answers again.

#include <QSqlDatabase>
#include <QSqlError>

#include <memory>

class LockWaitLimit;

class TransactionGuard {
public:
    enum class LockWait { Limited, Unlimited };

    explicit TransactionGuard(QSqlDatabase db, LockWait wait = LockWait::Limited);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Whether the transaction began (error() tells why not).
    bool started() const { return m_started; }
    // Commits. False when the transaction never began or the commit failed;
    // a failed commit is rolled back and error() tells why.
    bool commit();
    // Undoes the changes now (the destructor would do it at the end of the scope).
    void rollback();
    // Why the transaction did not begin or the commit failed; empty otherwise.
    QSqlError error() const { return m_error; }

    // Whether a guard's transaction is open on `db`'s connection now.
    static bool isOpenOn(const QSqlDatabase& db);

private:
    QSqlDatabase m_db;
    bool m_started = false;
    bool m_open = false;
    QSqlError m_error;
    std::unique_ptr<LockWaitLimit> m_limit;
};
