/*
 * Bounds how long a statement may wait on a locked row. A registry keyed by QSqlDriver holds, for
 * each connection, the innermost live LockWaitLimit, and execLimited() runs statements through it.
 * Each active limit owns a watchdog thread sleeping on a condition variable. arm() records the
 * attachment, numbers the statement and sets its deadline, and disarm() clears it. If the deadline
 * passes while the same statement is still armed, the watchdog cancels the attachment's running
 * operation. The destructor stops the thread and puts the outer limit back. The error-text helpers
 * classify database messages as lock conflicts or lost connections.
 */
#include "shell/LockWait.h"

#include "shell/IniFile.h"
#include "shell/VeldIni.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <ibase.h>

#include <chrono>
#include <map>

// Read from the file on each call. "0", "-3", "abc" or a missing key all give 5.
int lockWaitSeconds() {
    const IniFile ini(VeldIni::filePath());
    bool ok = false;
    const int seconds =
        ini.value(QStringLiteral("VODAV"), QStringLiteral("ESPERA_BLOQUEIO")).trimmed().toInt(&ok);
    return ok && seconds > 0 ? seconds : 5;
}

namespace {
// The limit that statements on each connection run within (innermost first).
std::mutex registryMutex;
std::map<const QSqlDriver*, LockWaitLimit*>& limits() {
    static std::map<const QSqlDriver*, LockWaitLimit*> registry;
    return registry;
}

LockWaitLimit* limitOf(const QSqlDriver* driver) {
    std::lock_guard lock(registryMutex);
    const auto it = limits().find(driver);
    return it == limits().end() ? nullptr : it->second;
}
} // namespace

LockWaitLimit::LockWaitLimit(const QSqlDatabase& db, int seconds)
    : m_driver(db.isValid() ? db.driver() : nullptr), m_seconds(seconds) {
    // An invalid connection or a non-positive limit makes the object inert: no registration, no
    // thread, and exec() runs the statement plainly.
    if (!m_driver || seconds <= 0) {
        m_driver = nullptr;
        return;
    }
    {
        std::lock_guard lock(registryMutex);
        // operator[] inserts null for a connection without a limit, so the outermost limit has no
        // m_outer. With A then B on one connection, the registry holds B and B remembers A.
        LockWaitLimit*& current = limits()[m_driver];
        m_outer = current;
        current = this;
    }
    // Started last, after the members the thread reads are set up.
    m_watchdog = std::thread([this] { watch(); });
}

LockWaitLimit::~LockWaitLimit() {
    if (!m_driver)
        return;
    {
        // m_finished is set under the mutex before the notify, so the watchdog cannot miss it
        // between its check and its wait.
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_all();
    // Joined before unregistering, so no cancel can run once the limit is gone. The registry then
    // gets back the limit this one stood in for.
    m_watchdog.join();
    std::lock_guard lock(registryMutex);
    if (m_outer)
        limits()[m_driver] = m_outer;
    else
        limits().erase(m_driver);
}

void LockWaitLimit::watch() {
    std::unique_lock lock(m_mutex);
    while (!m_finished) {
        if (!m_armed) {
            m_changed.wait(lock);
            continue;
        }
        const std::uint64_t statement = m_statement;
        // The predicate is true when woken by finishing, disarming or a newer statement, and the
        // loop then re-checks. Armed at t=0 with 5 s: a disarm at 3 s loops on, a statement still
        // running at 5 s is cancelled.
        if (m_changed.wait_until(lock, m_deadline,
                                 [&] { return m_finished || !m_armed || m_statement != statement; }))
            continue;
        // Still the same statement when its time is up: cancel what the
        // attachment runs (the wait on the locked row). The mutex is held, so
        // the statement's return waits for this call and the cancel cannot
        // reach the next statement; an idle attachment is not affected.
        auto attachment = static_cast<isc_db_handle>(m_attachment);
        ISC_STATUS_ARRAY status{};
        // m_expired is set only when the cancel call succeeds. m_armed is cleared either way, so
        // one statement is never cancelled twice.
        if (attachment && fb_cancel_operation(status, &attachment, fb_cancel_raise) == 0)
            m_expired = true;
        m_armed = false;
    }
}

void LockWaitLimit::arm() {
    if (!m_driver)
        return;
    // Read for every statement. A null handle leaves the limit unarmed, so that statement runs
    // without a time bound.
    const QVariant handle = m_driver->handle(); // the attachment may change when the connection reopens
    {
        std::lock_guard lock(m_mutex);
        m_attachment = handle.isValid() ? static_cast<std::uintptr_t>(handle.value<isc_db_handle>()) : 0;
        m_armed = m_attachment != 0;
        // The counter tells consecutive statements apart, so a deadline from an earlier statement
        // cannot cancel a later one.
        ++m_statement;
        m_deadline = std::chrono::steady_clock::now() + m_seconds;
    }
    m_changed.notify_all();
}

void LockWaitLimit::disarm() {
    if (!m_driver)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_armed = false;
    }
    m_changed.notify_all();
}

bool LockWaitLimit::exec(QSqlQuery& q) {
    // Arming just around the exec call times each statement on its own.
    arm();
    const bool ok = q.exec();
    disarm();
    return ok;
}

bool LockWaitLimit::exec(QSqlQuery& q, const QString& sql) {
    arm();
    const bool ok = q.exec(sql);
    disarm();
    return ok;
}

bool execLimited(QSqlQuery& q) {
    // The driver pointer is the registry key, so only statements on the limited connection are
    // bounded.
    LockWaitLimit* limit = limitOf(q.driver());
    return limit ? limit->exec(q) : q.exec();
}

bool execLimited(QSqlQuery& q, const QString& sql) {
    LockWaitLimit* limit = limitOf(q.driver());
    return limit ? limit->exec(q, sql) : q.exec(sql);
}

bool isLockConflict(const QString& errorText) {
    // Case-insensitive substring tests; "operation was cancelled" covers the cancel made by the
    // watchdog.
    for (const char* text : {"deadlock", "update conflicts with concurrent update", "lock time-out",
                             "lock conflict", "operation was cancelled"})
        if (errorText.contains(QLatin1String(text), Qt::CaseInsensitive))
            return true;
    return false;
}

QString lockConflictMessage() {
    return QStringLiteral("O registro está sendo alterado em outra estação de trabalho.\r\r"
                          "Aguarde alguns instantes e tente novamente: o que você digitou foi mantido.");
}

bool isConnectionLost(const QString& errorText) {
    for (const char* text :
         {"connection lost to database", "error reading data from the connection",
          "error writing data to the connection", "connection shutdown", "unable to complete network request",
          "connection is not active", "database shutdown", "request synchronization error"})
        if (errorText.contains(QLatin1String(text), Qt::CaseInsensitive))
            return true;
    return false;
}

QString lostConnectionMessage(const QString& database) {
    // An empty name leaves out the parenthesis, for example "banco de dados (host:/x.fdb)"
    // otherwise.
    const QString where = database.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(database);
    return QStringLiteral(
               "A conexão com o banco de dados%1 foi perdida: o servidor foi reiniciado ou parado, "
               "ou a rede foi interrompida. Nada foi gravado.\r\r"
               "Verifique o servidor e a rede e tente novamente: o sistema se conecta de novo "
               "e o que você digitou foi mantido.")
        .arg(where);
}
