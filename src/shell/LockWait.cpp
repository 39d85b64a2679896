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
    const int seconds =
        ini.value(QStringLiteral("VODAV"), QStringLiteral("ESPERA_BLOQUEIO")).trimmed().toInt(&ok);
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

bool isConnectionLost(const QString& errorText) {
    for (const char* text :
         {"connection lost to database", "error reading data from the connection",
          "error writing data to the connection", "connection shutdown", "unable to complete network request",
          "connection is not active", "database shutdown"})
        if (errorText.contains(QLatin1String(text), Qt::CaseInsensitive))
            return true;
    return false;
}

QString lostConnectionMessage(const QString& database) {
    const QString where = database.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(database);
    return QStringLiteral(
               "A conexão com o banco de dados%1 foi perdida: o servidor foi reiniciado ou parado, "
               "ou a rede foi interrompida. Nada foi gravado.\r\r"
               "Verifique o servidor e a rede e tente novamente: o sistema se conecta de novo "
               "e o que você digitou foi mantido.")
        .arg(where);
}
