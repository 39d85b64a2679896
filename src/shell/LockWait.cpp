#include "shell/LockWait.h"

#include "shell/IniFile.h"
#include "shell/VeldIni.h"

#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

#include <chrono>

int lockWaitSeconds() {
    const IniFile ini(VeldIni::filePath());
    bool ok = false;
    const int seconds = ini.value(QStringLiteral("VODAV"), QStringLiteral("ESPERA_BLOQUEIO")).trimmed().toInt(&ok);
    return ok && seconds > 0 ? seconds : 5;
}

LockWaitLimit::LockWaitLimit(const QSqlDatabase& db, int seconds) {
    const QVariant handle = db.isValid() && db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || seconds <= 0)
        return;
    isc_db_handle attachment = handle.value<isc_db_handle>();
    if (!attachment)
        return;
    m_watchdog = std::thread([this, attachment, seconds]() mutable {
        std::unique_lock lock(m_mutex);
        if (m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; }))
            return;
        ISC_STATUS_ARRAY status{};
        // Cancels what the attachment is running now (the wait on the locked
        // row); an idle attachment is not affected.
        if (fb_cancel_operation(status, &attachment, fb_cancel_raise) == 0)
            m_expired = true;
    });
}

LockWaitLimit::~LockWaitLimit() {
    if (!m_watchdog.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_done.notify_all();
    m_watchdog.join();
}

bool isLockConflict(const QString& errorText) {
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
