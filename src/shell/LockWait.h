#pragma once
// A bounded wait for rows locked by another workstation.
//
// The connection waits on locks (the suite's setting), and Qt's Firebird
// driver cannot give a transaction a lock timeout. A save that meets a row
// another workstation is changing would wait until that workstation commits,
// with the window frozen. While a LockWaitLimit lives, every statement run on
// its connection through execLimited() may run `seconds` at most: the clock
// starts when the statement starts and stops when it returns, so a save of
// many rows over a slow link is never cut as a whole. A statement still
// running when its time is up is cancelled (Firebird's fb_cancel_operation);
// it fails, the caller rolls back and tells the user the record is being
// changed elsewhere (lockConflictMessage()), and the user's edit stays on
// screen.
//
// TransactionGuard keeps one around its transaction; a transaction that also
// reads at length keeps one around its writes only.

#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class QSqlDriver;
class QSqlQuery;

// Seconds a write waits for a locked row: Veld.ini [VODAV] ESPERA_BLOQUEIO,
// 5 when missing or not a positive number.
int lockWaitSeconds();

class LockWaitLimit {
public:
    explicit LockWaitLimit(const QSqlDatabase& db, int seconds = lockWaitSeconds());
    ~LockWaitLimit();
    LockWaitLimit(const LockWaitLimit&) = delete;
    LockWaitLimit& operator=(const LockWaitLimit&) = delete;

    // Runs the prepared statement (or `sql`) within the limit.
    bool exec(QSqlQuery& q);
    bool exec(QSqlQuery& q, const QString& sql);

    // True when a statement ran out of time and was cancelled.
    bool expired() const { return m_expired; }

private:
    void arm();
    void disarm();
    void watch();

    QSqlDriver* m_driver = nullptr;
    LockWaitLimit* m_outer = nullptr; // the limit this one stands in for on the connection
    std::chrono::seconds m_seconds;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_finished = false;
    bool m_armed = false;
    std::uint64_t m_statement = 0;
    std::chrono::steady_clock::time_point m_deadline;
    std::uintptr_t m_attachment = 0;
    std::atomic<bool> m_expired{false};
    std::thread m_watchdog;
};

// Runs the prepared statement (or `sql`) of `q`. While a LockWaitLimit lives
// on the query's connection (a TransactionGuard's transaction), the statement
// runs within its limit; otherwise this is q.exec().
bool execLimited(QSqlQuery& q);
bool execLimited(QSqlQuery& q, const QString& sql);

// True for the database's texts of a lock conflict: an update conflict or
// deadlock, a lock time-out, or a statement cancelled by LockWaitLimit.
bool isLockConflict(const QString& errorText);

// What the user reads when a save met a row being changed elsewhere.
QString lockConflictMessage();

// True for the database's texts of a connection that was lost: the server
// stopped or restarted, the network was cut, the attachment was shut down.
bool isConnectionLost(const QString& errorText);

// What the user reads when the connection to `database` (empty: unknown) was
// lost during a save.
QString lostConnectionMessage(const QString& database);
