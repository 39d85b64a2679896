/*
 * Gives each file writer its database access and its output file. select and selectWithWait open
 * forward-only queries and tell the observer about them. next reads rows and counts them, and
 * write appends records and logs any number a record had to cut. error, noRows, rowsFound and
 * finishRows set the file's status and the run's shared flags through ExportRunContext. Database
 * and write failures become ExportFailure, which unwinds out of the writer and ends the run.
 */
#include "export/ExportFileJob.h"

#include "export/ExportFiles.h"
#include "export/ExportObserver.h"
#include "export/ExportRunContext.h"
#include "sagres/RecordBuilder.h"
#include "shell/UserDialogs.h"

#include <QFileInfo>
#include <QSqlError>

namespace {
// Rows between two looks at the window's events.
constexpr qint64 eventInterval = 256;
} // namespace

ExportFileJob::ExportFileJob(ExportRunContext& context, const ExportFile& file, QFile& out)
    : m_context(context), m_file(file), m_out(out) {
}

const ExportRunValues& ExportFileJob::values() const {
    return m_context.values;
}

QSqlDatabase ExportFileJob::database() const {
    return m_context.db;
}

// The observer is told about the statement before it runs, so a query that then fails has still
// been reported. A failed prepare and a failed exec both throw with the query's lastError text.
QSqlQuery ExportFileJob::select(const SqlStatement& sql) {
    if (m_context.observer)
        m_context.observer->queryStarted(m_file.number, sql);
    QSqlQuery q(m_context.db);
    q.setForwardOnly(true);
    if (!sql.prepare(q) || !q.exec())
        throw ExportFailure(databaseError(q.lastError()));
    return q;
}

// waitFinished is sent both on success and when select throws (the exception is then rethrown as
// it was), so the wait window is closed on either path.
QSqlQuery ExportFileJob::selectWithWait(const SqlStatement& sql) {
    ExportObserver* observer = m_context.observer;
    if (observer)
        observer->waitStarted();
    try {
        QSqlQuery q = select(sql);
        if (observer)
            observer->waitFinished();
        return q;
    } catch (...) {
        if (observer)
            observer->waitFinished();
        throw;
    }
}

// m_rows counts rows read, not records written. finishRows and the final progress report both use
// it.
bool ExportFileJob::next(QSqlQuery& query) {
    if (!query.next()) {
        // A SELECT can fail while its rows are fetched, not only when it starts.
        if (query.lastError().isValid())
            throw ExportFailure(databaseError(query.lastError()));
        return false;
    }
    ++m_rows;
    // Progress and window events are handled only at rows 256, 512 and so on. "Cancelar" can
    // therefore respond during a long file without events being processed on every row.
    if (m_rows % eventInterval == 0) {
        if (m_context.observer)
            m_context.observer->fileProgress(m_rows, 0);
        dialogs().processEvents();
    }
    return true;
}

// Uses only the file's name, without its folder, followed by the system's reason from errorString.
QString fileWriteFailure(const QFile& out) {
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2")
        .arg(QFileInfo(out.fileName()).fileName(), out.errorString());
}

// A short write throws at once, and the count is not raised for that record.
void ExportFileJob::write(const RecordBuilder& record) {
    const QByteArray& bytes = record.bytes();
    if (m_out.write(bytes) != bytes.size())
        throw ExportFailure(fileWriteFailure(m_out));
    // The count is raised before numberCut runs, so a cut in the third record written is logged as
    // "LINHA 3".
    ++m_records;
    for (int field : record.cutNumbers())
        numberCut(record, bytes, field);
}

// Logs one cut field under the file's name. The text shows the line and field, the value as given,
// the field's width and what was actually written.
void ExportFileJob::numberCut(const RecordBuilder& record, const QByteArray& bytes, int field) {
    const RecordLayout& layout = record.layout();
    const FieldSpec& spec = layout.fields[size_t(field)];
    // The field's start is the sum of the widths before it. With widths 4, 10 and 8, field 2
    // starts at 14, and the cut text is the 8 bytes from there.
    qsizetype offset = 0;
    for (int i = 0; i < field; ++i)
        offset += layout.fields[size_t(i)].width;
    const QVariant& value = record.value(field);
    // A double is shown with two decimals and a comma, so 1234.5 appears as "1234,50". Any other
    // value is shown as its trimmed text, and only its first 60 characters are used.
    const QString given = value.typeId() == QMetaType::Double
                              ? QString::number(value.toDouble(), 'f', 2).replace(u'.', u',')
                              : value.toString().trimmed();
    // The subject is the layout's file name, upper-cased, minus its last four characters:
    // "empenho.txt" becomes "EMPENHO".
    QString subject = QString::fromLatin1(layout.fileName).toUpper();
    subject.chop(4); // ".TXT"
    error(subject, QStringLiteral("LINHA %1 - %2").arg(m_records).arg(QString::fromLatin1(spec.name)),
          QStringLiteral("VALOR %1 MAIOR QUE AS %2 POSIÇÕES DO CAMPO: GRAVADO CORTADO COMO %3")
              .arg(given.left(60))
              .arg(spec.width)
              .arg(QString::fromLatin1(bytes.mid(offset, spec.width))),
          QStringLiteral(
              "CONFIRA O VALOR DE ORIGEM (%1) NO MÓDULO CONTAS: O LEIAUTE DO TCE NÃO ACEITA MAIS DE %2 "
              "POSIÇÕES NESSE CAMPO")
              .arg(QString::fromUtf8(spec.source))
              .arg(spec.width));
}

// The status becomes "0" even when the log turns the entry away as a repeat.
void ExportFileJob::error(const QString& tipo, const QString& id, const QString& erro,
                          const QString& solucao) {
    m_context.logError(m_file.number, tipo, id, erro, solucao);
    m_status = QStringLiteral("0");
}

// Only files marked countsAsData make the run count as having found data.
void ExportFileJob::rowsFound() {
    if (m_file.countsAsData)
        m_context.dataFound = true;
}

// Decides from the rows next() read, not from the records written.
void ExportFileJob::finishRows() {
    if (m_rows == 0)
        noRows();
    else
        rowsFound();
}

// Only sets the run's flag. writeFiles checks it after this file has been written and closed, then
// stops before the next file.
void ExportFileJob::stopRun() {
    m_context.writerStopped = true;
}
