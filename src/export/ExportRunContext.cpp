/*
 * Logs an error for file `seq` in the run's log, shows the observer any entry that ESCREVE_ERRO
 * reports as added, and always raises the run's error flag.
 */
#include "export/ExportRunContext.h"

#include "export/ExportErrorLog.h"
#include "export/ExportObserver.h"

void ExportRunContext::logError(int seq, const QString& tipo, const QString& id, const QString& erro,
                                const QString& solucao) {
    if (log.ESCREVE_ERRO(seq, tipo, id, erro, solucao) && observer)
        observer->errorLogged(log.entries().last());
    errorsLogged = true;
}
