#pragma once
// The error report of an export ("Imprimir Erros"): the logged problems
// grouped by subject (TIPO) and key (ID), each group kept on one page when it
// fits, with what is wrong and what to do. A4, with the fiscal year, the
// municipality's name, address and tax number and "Página n de m" on every
// page. The window previews it; the command line saves it as a PDF.

#include "export/ExportErrorLog.h"
#include "report/ErrorReportHeader.h"
#include "report/ReportDefinition.h"
#include "report/ReportDocument.h"

#include <QSqlDatabase>
#include <QString>

inline const QString errorReportTitle = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");

ReportDefinition errorReportDefinition(const ErrorReportHeader& header);
ReportDocument errorReportDocument(const ExportErrorLog& log, const ErrorReportHeader& header);

// Writes the report of `log` as a PDF, with the header read from the client
// record of the working connection (Tdm). False with `error` set on failure.
bool saveErrorReportPdf(const ExportErrorLog& log, const QString& pdfPath, QString* error = nullptr);
bool saveErrorReportPdf(const ExportErrorLog& log, const ErrorReportHeader& header, const QString& pdfPath,
                        QString* error = nullptr);
