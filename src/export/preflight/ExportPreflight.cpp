/*
 * Wraps PreflightChecks as the hook ExportRun calls. A Failed outcome throws ExportFailure with
 * the checks' message; otherwise the hook returns whether they passed.
 */
#include "export/preflight/ExportPreflight.h"

#include "export/ExportFileJob.h"
#include "export/preflight/PreflightChecks.h"

ExportRun::Preflight exportPreflight(CheckReportViewer* viewer) {
    return [viewer](const ExportRunValues& values, QSqlDatabase db) {
        const PreflightResult result = PreflightChecks(db, values, viewer).run();
        if (result.outcome == PreflightResult::Outcome::Failed)
            throw ExportFailure(result.message);
        return result.passed();
    };
}
