#pragma once
// What an export run tells whoever shows it (the export window, the command
// line, tests). Every call comes from the run's own thread (the window
// thread); messages and questions go through dialogs(), not through here.

#include "shell/SqlPieces.h"

#include <QString>

struct ExportError;
class ExportStatusList;

class ExportObserver {
public:
    virtual ~ExportObserver() = default;
    // The run passed its checks and starts writing: lists emptied, "Imprimir Erros" hidden.
    virtual void runStarted() {}
    // A row of the status list was added (status "2") or changed.
    virtual void statusChanged(const ExportStatusList& /*list*/, int /*row*/) {}
    // An entry was appended to the error log (the window shows its error list).
    virtual void errorLogged(const ExportError& /*error*/) {}
    // Files written so far out of 41.
    virtual void overallProgress(int /*done*/, int /*total*/) {}
    // Rows of the current file written so far; total is 0 while unknown
    // (rows are read as a stream).
    virtual void fileProgress(qint64 /*done*/, qint64 /*total*/) {}
    // A writer of file `number` opened a query, its text and its bound values
    // (the benchmark replays them alone).
    virtual void queryStarted(int /*number*/, const SqlStatement& /*sql*/) {}
    // A long query is opening: the window shows its wait window until waitFinished().
    virtual void waitStarted() {}
    virtual void waitFinished() {}
    // The step caption ("14. EMPENHOS "); empty when the run ends.
    virtual void stepCaption(const QString& /*caption*/) {}
    // The run is over, whatever its end: progress back to 0, buttons enabled.
    virtual void runEnded() {}
    // After a January run: the window shows how to link the cash account in SAGRES.
    virtual void showCashAccountHelp() {}
};
