#pragma once
// What a file's job reaches of its export run, and nothing more: the
// connection, the run's values, whoever shows the run, the error log, and the
// run's flags that a writer sets. The run owns all of them; a context refers
// to them while one file is written.

#include <QSqlDatabase>
#include <QString>

class ExportErrorLog;
class ExportObserver;
struct ExportRunValues;

struct ExportRunContext {
    QSqlDatabase db;
    const ExportRunValues& values;
    ExportObserver* observer; // may be null
    ExportErrorLog& log;
    bool& errorsLogged;  // an entry was logged: the run ends "com erro"
    bool& dataFound;     // a file whose rows count as data had rows
    bool& writerStopped; // a writer ended the run

    // ESCREVE_ERRO for file `seq`; the observer sees each new entry.
    void logError(int seq, const QString& tipo, const QString& id, const QString& erro,
                  const QString& solucao);
};
