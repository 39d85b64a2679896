/*
 * Reads four values from the first row of the CADCLI table and lays them out as a 30 mm page
 * header band that spans the page body width, together with the report title and the page count.
 */
#include "report/ErrorReportHeader.h"

#include <QSqlQuery>

ErrorReportHeader ErrorReportHeader::fromClientRecord(QSqlDatabase db) {
    ErrorReportHeader h;
    // An invalid or closed connection, a failed query and an empty table all return a header with
    // every field empty. The band still prints, with those lines blank.
    if (!db.isValid() || !db.isOpen())
        return h;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT FIRST 1 MEXER, CLNT1, ENDERE, CGC FROM CADCLI")) || !q.next())
        return h;
    h.mexer = q.value(0).toString().trimmed();
    h.clnt1 = q.value(1).toString().trimmed();
    h.endere = q.value(2).toString().trimmed();
    h.cgc = q.value(3).toString().trimmed();
    return h;
}

void addErrorReportPageHeader(ReportDefinition& def, const ErrorReportHeader& h, const QString& title) {
    const double width = def.page.bodyWidthMm();
    def.addBand(BandKind::PageHeader, 30)
        .add(ReportElement::text(0, 0, 60, 5, QStringLiteral("Exercício: ") + h.mexer))
        .add(ReportElement::text(width - 50, 0, 50, 5, ReportElement::PageOfPages).alignRight())
        .add(ReportElement::text(0, 5, width, 6, h.clnt1).alignCenter().bold().size(11))
        .add(ReportElement::text(0, 11, width, 5, h.endere).alignCenter())
        .add(ReportElement::text(0, 16, width, 5, h.cgc).alignCenter())
        .add(ReportElement::text(0, 22, width, 6, title).alignCenter().bold().size(10))
        .add(ReportElement::line(0, 29, width, 29, 0.3));
}
