#pragma once
// One export run, apart from any window: checks the inputs, runs the
// pre-flight hook, writes the 41 SAGRES files in their fixed order through
// the writers of ExportFiles.h, keeps the status list and the error log, and
// ends with the run's message. The export window and `sagrespi-cli export`
// both drive it; an ExportObserver shows its progress.
//
// Everything runs on the calling (window) thread. Between rows and files the
// run lets pending window events run (dialogs().processEvents()), so a
// "Cancelar" button can call cancel(); the run notices it between files.

#include "export/ExportErrorLog.h"
#include "export/ExportRunValues.h"
#include "export/ExportStatusList.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class ExportFileJob;
class ExportObserver;

using FileWriter = std::function<void(ExportFileJob& job)>;
struct ExportFile;

// What the user chose in the export window.
struct ExportRequest {
    int month = 0;               // 1..12; 0 = no month chosen
    QString outputFolder;        // must end with a separator
    QString unit;                // "Unidade Gestora": the SAGRES code that prefixes every file name
    QString entity;              // accounting entity number (TABEMPRESA.EMPRESA)
    bool noInitialFiles = false; // "Não Exportar Arquivos Iniciais"
    bool consolidated = true;    // "Exportar Dados Consolidados"
    bool chart = false;          // "Exportar Elenco Contábil"

    // Choosing a month sets the options of the first month: January sends the
    // initial files and the chart of accounts, the other months neither.
    void chooseMonth(int m);
};

enum class ExportEnd {
    InputRejected,    // an input check failed (message shown, nothing written)
    PreflightStopped, // the pre-flight hook ended the run (nothing written)
    Cancelled,        // "Cancelar" between files ("Operação Cancelada!!")
    Failed,           // a database or file system error ended the run (message shown)
    StoppedByWriter,  // a writer ended the run (its own message shown)
    Finished,         // all 41 files written
};

// The input that an input check refused, so a window can focus it.
enum class ExportInput { None, Month, Year, Entity, Folder, Unit };

struct ExportResult {
    ExportEnd end = ExportEnd::Finished;
    ExportInput input = ExportInput::None;
    bool errorsLogged = false; // the run error flag
    bool dataFound = false;    // a query of files 1 to 28 returned rows
    QString failure;           // the error text of ExportEnd::Failed
    // The new files replaced the previous delivery (a finished run). Otherwise
    // the output folder holds the previous delivery exactly as it was.
    bool delivered = false;
};

class DeliveryStaging;

class ExportRun {
public:
    // The pre-flight checks: called after the input checks and before
    // anything is written; returning false ends the run.
    using Preflight = std::function<bool(const ExportRunValues& values, QSqlDatabase db)>;

    // `mexer`: the fiscal year of the client record.
    ExportRun(QSqlDatabase db, const QString& mexer);

    void setObserver(ExportObserver* observer) { m_observer = observer; }
    void setPreflight(Preflight preflight) { m_preflight = std::move(preflight); }
    // Called after each file is written and closed (tests inject failures
    // here: throwing ExportFailure fails the run as a write error would).
    using AfterFile = std::function<void(int number)>;
    void setAfterFile(AfterFile hook) { m_afterFile = std::move(hook); }
    // Which writer writes file n; the file's own writer unless replaced (tests).
    using WriterLookup = std::function<FileWriter(int number)>;
    void setWriterLookup(WriterLookup lookup) { m_writers = std::move(lookup); }
    // TCEPIPARAM.ini, where CAMINHO and UNIDADE are kept at each run start; empty: not kept.
    void setParameterFile(const QString& path) { m_parameterFile = path; }
    // Where LOG_ERROS.XML is kept; by default the program folder.
    void setLogPath(const QString& path) { m_logPath = path; }
    const QString& logPath() const { return m_logPath; }

    ExportResult run(const ExportRequest& request);
    // "Cancelar": sets the flag the run reads between files.
    void cancel() { m_parar = true; }

    const ExportStatusList& statusList() const { return m_status; }
    const ExportErrorLog& errorLog() const { return m_log; }
    // Saves the log with this run's entries (the window does so when it
    // closes). The log belongs to the delivery: after a run that did not
    // replace the delivery, the previous log stays and nothing is written.
    bool saveErrorLog(QString* error = nullptr) const { return !m_delivered || m_log.save(m_logPath, error); }
    // The last run replaced the delivery in the output folder.
    bool delivered() const { return m_delivered; }

private:
    ExportInput checkInputs(const ExportRequest& request);
    void keepParameters(const ExportRequest& request);
    void writeFile(const ExportFile& file, DeliveryStaging& staging);
    void writeFiles(ExportResult& result, DeliveryStaging& staging);
    void endRun();

    QSqlDatabase m_db;
    QString m_mexer;
    ExportObserver* m_observer = nullptr;
    Preflight m_preflight;
    AfterFile m_afterFile;
    WriterLookup m_writers;
    QString m_parameterFile;
    QString m_logPath;

    ExportRunValues m_values;
    ExportStatusList m_status;
    ExportErrorLog m_log;
    bool m_parar = false;
    bool m_errorFlag = false;
    bool m_dataFlag = false;
    bool m_writerStop = false;
    int m_filesDone = 0;
    bool m_delivered = false;
};
