#include "export/chart/ChartWriters.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "export/chart/ChartRecords.h"
#include "sagres/RecordBuilder.h"
#include "sagres/RowValues.h"

namespace {

ChartErrorLog errorsOf(ExportFileJob& job) {
    return [&job](const QString& tipo, const QString& id, const QString& erro, const QString& solucao) {
        job.error(tipo, id, erro, solucao);
    };
}
} // namespace

void writeElencoContas(ExportFileJob& job) {
    // The chart query reads every account of the year: it can take a while.
    QSqlQuery query = job.selectWithWait(elencoContasQuery(job.values()));
    RowValues row(query);
    ElencoContasRecords records(job.values().mexer(), errorsOf(job));
    RecordBuilder record(job.file().layout);
    bool any = false;
    while (job.next(query)) {
        any = true;
        if (records.fill(row.record(), record))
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
    QSqlQuery query = job.select(cadastroContasQuery(job.values()));
    RowValues row(query);
    RecordBuilder record(job.file().layout);
    const ChartErrorLog log = errorsOf(job);
    while (job.next(query)) {
        fillCadastroContas(row.record(), record, log);
        job.write(record);
    }
    job.finishRows();
}
