#pragma once
// The pre-flight checks as the export run's hook:
//
//   run.setPreflight(exportPreflight(&viewer));
//
// The checks' messages and questions go through dialogs(), their reports to
// `viewer` (may be null; not owned, must outlive the run). A query the
// database refuses ends the run as a failure with the database's text.

#include "export/ExportRun.h"
#include "export/preflight/CheckReport.h"

ExportRun::Preflight exportPreflight(CheckReportViewer* viewer);
