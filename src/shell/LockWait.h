#pragma once
// A bounded wait for rows locked by another workstation.
//
// The connection waits on locks (the suite's setting), and Qt's Firebird
// driver cannot give a transaction a lock timeout. A save that meets a row
// another workstation is changing would wait until that workstation commits,
// with the window frozen. While a LockWaitLimit lives, a watchdog thread
// cancels the connection's running statement once `seconds` have passed
// (Firebird's fb_cancel_operation); the statement then fails, the caller rolls
// back and tells the user the record is being changed elsewhere
// (lockConflictMessage()), and the user's edit stays on screen.
//
// Only statements that wait longer than the limit are cancelled: keep the
// object around writes, not around long reads.

#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Seconds a write waits for a locked row: Veld.ini [VODAV] ESPERA_BLOQUEIO,
// 5 when missing or not a positive number.
int lockWaitSeconds();

class LockWaitLimit {
public:
    explicit LockWaitLimit(const QSqlDatabase& db, int seconds = lockWaitSeconds());
    ~LockWaitLimit();
    LockWaitLimit(const LockWaitLimit&) = delete;
    LockWaitLimit& operator=(const LockWaitLimit&) = delete;

    // True when the limit passed and the running statement was cancelled.
    bool expired() const { return m_expired; }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::atomic<bool> m_expired{false};
    std::thread m_watchdog;
};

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
