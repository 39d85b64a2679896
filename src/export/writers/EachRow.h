#pragma once
// The body most writers share: one record per row of their query.

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "sagres/RecordBuilder.h"
#include "sagres/RowValues.h"

#include <QSqlQuery>
#include <type_traits>

// Reads every row of `query`; for each one starts the record from the row
// (RecordBuilder::fromRow), lets `fill` set the fields it derives and writes it. A `fill` that returns bool
// leaves the row out by returning false. Ends with finishRows().
template <typename Fill> void writeEachRow(ExportFileJob& job, QSqlQuery& query, Fill&& fill) {
    const RowValues row(query);
    RecordBuilder rec(job.file().layout);
    while (job.next(query)) {
        rec.fromRow(row);
        if constexpr (std::is_void_v<std::invoke_result_t<Fill&, const RowValues&, RecordBuilder&>>) {
            fill(row, rec);
        } else if (!fill(row, rec)) {
            continue;
        }
        job.write(rec);
    }
    job.finishRows();
}
