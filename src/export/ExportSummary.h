#pragma once
// The line the export window shows under its progress bars once a run ends:
// how many files were written, with errors, without information, and the
// time it took; after a run that stopped early, what the output folder now
// holds of the month's 41 files (written now, left from an earlier run, missing),
// so the user knows the folder is not a whole delivery.

#include "export/ExportRun.h"

// `prefix`: unit + month + year, as the file names begin; `elapsedMs`: the run's duration.
QString exportSummary(const ExportResult& result, const ExportStatusList& status, const QString& folder,
                      const QString& prefix, qint64 elapsedMs);
