#include "shell/StartupCorrections.h"

#include "shell/LockWait.h"
#include "shell/SqlRunner.h"
#include "shell/TransactionGuard.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"

namespace {

// A row being changed at another workstation (the correction gave up after
// the bounded wait) or a lost connection: TRATA_ERRO's message; the program
// goes on and the correction is tried again at the next start.
void reportError(const QString& text) {
    if (isLockConflict(text) || isConnectionLost(text))
        TRATA_ERRO(text);
    else
        showMessage(text, QStringLiteral("Erro"), MsgIcon::Error);
}

bool execute(QSqlDatabase db, const QString& sql) {
    try {
        SqlRunner(db).execute(sql);
        return true;
    } catch (const SqlFailure& failure) {
        reportError(failure.message());
        return false;
    }
}

// One statement in a transaction of its own, so that it waits a bounded time
// for rows another workstation is changing.
bool executeAlone(QSqlDatabase db, const QString& sql) {
    TransactionGuard t(db);
    if (!t.started()) {
        reportError(databaseError(t.error()));
        return false;
    }
    if (!execute(db, sql))
        return false;
    if (t.commit())
        return true;
    reportError(databaseError(t.error()));
    return false;
}

// The count of `sql`, or -1 (error shown) when it cannot be read.
qlonglong count(QSqlDatabase db, const QString& sql) {
    try {
        return SqlRunner(db).value(sql).toLongLong();
    } catch (const SqlFailure& failure) {
        reportError(failure.message());
        return -1;
    }
}

void moveSagresCodes(QSqlDatabase db, const QString& table) {
    const qlonglong withCode = count(
        db, QStringLiteral("SELECT COUNT(*) AS TOT FROM %1 WHERE COALESCE(COD_TCE, '') <> ''").arg(table));
    if (withCode != 0)
        return;
    // The move is one step: both statements or neither.
    TransactionGuard t(db);
    if (!t.started()) {
        reportError(databaseError(t.error()));
        return;
    }
    if (execute(db, QStringLiteral("UPDATE %1 SET COD_TCE = BALCO_TCE").arg(table)) &&
        execute(db, QStringLiteral("UPDATE %1 SET BALCO_TCE = NULL").arg(table)) && !t.commit())
        reportError(databaseError(t.error()));
}

} // namespace

void runStartupCorrections(QSqlDatabase db) {
    executeAlone(db, QStringLiteral("UPDATE VODAV_ORDENADOR SET UNIDADE = NULL WHERE UNIDADE = ''"));
    moveSagresCodes(db, QStringLiteral("DESDIS"));
    moveSagresCodes(db, QStringLiteral("RECDIS"));
}

bool checkChangedManagerRegister(QSqlDatabase db) {
    if (count(db, QStringLiteral("SELECT COUNT(*) TOT FROM VODAV_GESTOR")) <= 0)
        return false;
    if (count(db, QStringLiteral(
                      "SELECT COUNT(*) TOT FROM VODAV_GESTOR WHERE UNIDADE IS NULL OR UNIDADE = ''")) <= 0)
        return false;
    showMessage(
        QStringLiteral("Foi Necessário mudar a Estrutura do Arquivo de Gestores,\ragora os Gestores são "
                       "cadastros como os Ordenadores de despesa\rpor Período e por Unidade Orçamentária, "
                       "Portanto será necessário refazer esse Cadastro!"),
        QStringLiteral("Atenção"), MsgIcon::Information);
    executeAlone(db, QStringLiteral("DELETE FROM VODAV_GESTOR"));
    return true;
}
