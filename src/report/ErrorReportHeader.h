#pragma once
// The page header shared by the reports of a delivery's problems (the export's
// errors, the check's findings): fiscal year, "Página n de m", the
// municipality's name, address and tax number from the client record, and the
// report's title.

#include "report/ReportDefinition.h"

#include <QSqlDatabase>
#include <QString>

// What the header shows of the client record.
struct ErrorReportHeader {
    QString mexer;  // fiscal year
    QString clnt1;  // municipality
    QString endere; // address
    QString cgc;    // tax number

    // From the client record (CADCLI) of `db`; empty fields when it cannot be read.
    static ErrorReportHeader fromClientRecord(QSqlDatabase db);
};

// Adds the page header band with `title` to `def` (A4 body width).
void addErrorReportPageHeader(ReportDefinition& def, const ErrorReportHeader& header, const QString& title);
