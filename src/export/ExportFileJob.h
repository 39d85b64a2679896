#pragma once
// One file of an export run as its writer sees it. The run has already shown
// the status row "2", deleted the old file and created the new one empty;
// the writer runs its query, validates each row, writes the records and sets
// the file's status. The run then closes the file, shows the final status
// and checks "Cancelar".
//
// Writer contract: the status starts as "1"; error() logs a data problem and
// makes it "0" (the record is written all the same); noRows() makes it "3";
// rowsFound() marks the run as having found data. A database error ends the
// whole run: select() and next() throw ExportFailure with the database's text.

#include "shell/SqlPieces.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <stdexcept>

class RecordBuilder;
struct ExportFile;
struct ExportRunContext;
struct ExportRunValues;

class ExportFailure : public std::runtime_error {
public:
    explicit ExportFailure(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// What the user reads when a file of the delivery cannot be written (a full
// disk, a folder without rights): the file and the system's reason.
QString fileWriteFailure(const QFile& out);

class ExportFileJob {
public:
    ExportFileJob(ExportRunContext& context, const ExportFile& file, QFile& out);

    const ExportFile& file() const { return m_file; }
    const ExportRunValues& values() const;
    QSqlDatabase database() const;

    // Runs a SELECT whose rows are read once, as a stream: memory does not
    // grow with the number of rows.
    QSqlQuery select(const SqlStatement& sql);
    // The same for a query that takes long to open: the user sees the wait
    // window until its first rows are ready.
    QSqlQuery selectWithWait(const SqlStatement& sql);
    // The next row; false at the end. Advances the file's progress and now
    // and then lets window events run.
    bool next(QSqlQuery& query);

    // Appends one record (with its line end, as its layout says). A number
    // longer than its field is written cut, as the layout requires, and
    // logged with the line, the field, the value and where it comes from.
    void write(const RecordBuilder& record);

    // ESCREVE_ERRO with this file's number; the file's status becomes "0".
    void error(const QString& tipo, const QString& id, const QString& erro, const QString& solucao);
    void noRows() { m_status = QStringLiteral("3"); }
    void rowsFound();
    // After the last row: "3" when next() read no row, otherwise rowsFound().
    void finishRows();
    void setStatus(const QString& status) { m_status = status; }
    const QString& status() const { return m_status; }
    // Rows read so far by next().
    qint64 rowsRead() const { return m_rows; }
    // Ends the run once this file is closed (a writer that found the data
    // unusable and has told the user so).
    void stopRun();

private:
    void numberCut(const RecordBuilder& record, const QByteArray& bytes, int field);

    ExportRunContext& m_context;
    const ExportFile& m_file;
    QFile& m_out;
    QString m_status = QStringLiteral("1");
    qint64 m_rows = 0;
    qint64 m_records = 0; // records written so far: the line of the next error
};
