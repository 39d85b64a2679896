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

} // namespace

void writeElencoContas(ExportFileJob& job) {
    QSqlQuery query = job.select(elencoContasQuery(chartValues(job.values())));
    ElencoContasRecords records(job.values().mexer(), errorsOf(job));
    RecordBuilder record(job.file().layout);
    bool any = false;
    while (job.next(query)) {
        any = true;
        if (records.fill(query.record(), record))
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
    RecordBuilder record(job.file().layout);
    const ChartErrorLog log = errorsOf(job);
    while (job.next(query)) {
        fillCadastroContas(query.record(), record, log);
        job.write(record);
    }
    job.finishRows();
}
