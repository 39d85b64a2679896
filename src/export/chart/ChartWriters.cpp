#include "export/chart/ChartWriters.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "export/RecordBuilder.h"
#include "export/chart/ChartRecords.h"

#include <QSqlRecord>

namespace {

ChartExportValues chartValues(const ExportRunValues& v) {
    return {v.mexer(), v.sDtIni(), v.sDtFim(), QString::number(v.entity), v.consolidated, v.chart};
}

ChartErrorLog errorsOf(ExportFileJob& job) {
    return [&job](const QString& tipo, const QString& id, const QString& erro, const QString& solucao) {
        job.error(tipo, id, erro, solucao);
    };
}

// The current row of a query as the record fillers read it. The columns are
// described once per query: the database driver describes them anew, with a
// metadata query per column, every time a query is asked for its record.
class CurrentRow {
public:
    explicit CurrentRow(const QSqlQuery& query) : m_query(query), m_row(query.record()) {}

    const QSqlRecord& read() {
        for (int i = 0; i < m_row.count(); ++i)
            m_row.setValue(i, m_query.value(i));
        return m_row;
    }

private:
    const QSqlQuery& m_query;
    QSqlRecord m_row;
};

} // namespace

void writeElencoContas(ExportFileJob& job) {
    // The chart query reads every account of the year: it can take a while.
    QSqlQuery query = job.selectWithWait(elencoContasQuery(chartValues(job.values())));
    CurrentRow row(query);
    ElencoContasRecords records(job.values().mexer(), errorsOf(job));
    RecordBuilder record(job.file().layout);
    bool any = false;
    while (job.next(query)) {
        any = true;
        if (records.fill(row.read(), record))
            job.write(record);
    }
    job.finishRows();
    // A month without new accounts sends an empty file, without the cash line.
    if (any) {
        records.fillClosing(record);
        job.write(record);
    }
}

void writeCadastroContas(ExportFileJob& job) {
    QSqlQuery query = job.select(cadastroContasQuery(chartValues(job.values())));
    CurrentRow row(query);
    RecordBuilder record(job.file().layout);
    const ChartErrorLog log = errorsOf(job);
    while (job.next(query)) {
        fillCadastroContas(row.read(), record, log);
        job.write(record);
    }
    job.finishRows();
}
