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

#include <QSqlDatabase>
#include <QSqlError>

class TransactionGuard {
public:
    explicit TransactionGuard(QSqlDatabase db);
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

private:
    QSqlDatabase m_db;
    bool m_started = false;
    bool m_open = false;
    QSqlError m_error;
};
