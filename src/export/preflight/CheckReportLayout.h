#pragma once
// A check's report on paper: A4, the title lines and the client record in the
// page header with "Página n de m", the column titles on every page, one
// detail line per record (every other one shaded when the report asks for
// it) and the footer line at the foot of each page.

#include "export/preflight/CheckReport.h"
#include "report/ReportDefinition.h"
#include "report/ReportDocument.h"

ReportDefinition checkReportDefinition(const CheckReport& report);
// The report laid out into pages, ready to preview, print or save.
ReportDocument checkReportDocument(const CheckReport& report);
