#pragma once
// The findings of a delivery check as a report: the error report's header
// (fiscal year, municipality, address, tax number, "Página n de m") with the
// check's title, then the findings grouped by rule, each with its place, key
// and what was expected.

#include "check/DeliveryCheck.h"
#include "report/ErrorReportHeader.h"
#include "report/ReportDocument.h"

inline const QString findingsReportTitle = QStringLiteral("VERIFICAÇÃO DA ENTREGA SAGRES");

ReportDocument findingsReportDocument(const CheckResult& result, const ErrorReportHeader& header);
bool saveFindingsReportPdf(const CheckResult& result, const ErrorReportHeader& header, const QString& pdfPath,
                           QString* error = nullptr);
