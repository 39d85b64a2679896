#include "export/preflight/ExportPreflight.h"

#include "export/ExportFileJob.h"
#include "export/preflight/PreflightChecks.h"

ExportRun::Preflight exportPreflight(CheckReportViewer* viewer) {
    return [viewer](const ExportRunValues& values, QSqlDatabase db) {
        PreflightContext context{db,
                                 values.mexer(),
                                 values.sDtIni(),
                                 values.sDtFim(),
                                 QString::number(values.entity),
                                 values.consolidated};
        const PreflightResult result = PreflightChecks(context, viewer).run();
        if (result.outcome == PreflightResult::Outcome::Failed)
            throw ExportFailure(result.message);
        return result.passed();
    };
}
