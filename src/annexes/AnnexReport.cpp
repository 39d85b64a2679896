/*
 * The pieces every annex shares: reading the client record, rendering a built report, adding the
 * common page header and signature block to a definition, and listing the entities. renderAnnex
 * passes an AnnexCsvCollector to the layout, so the CSV rows come from the same pass that makes
 * the pages. A report with an error or no rows gets a document carrying a message instead of
 * pages.
 */
#include "annexes/AnnexReport.h"

#include "report/ReportEngine.h"
#include "shell/Tdm.h"

#include <QSqlQuery>
#include <QSqlRecord>

AnnexClient AnnexClient::read(const QSqlDatabase& db) {
    AnnexClient c;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Without a readable row every text stays empty; only the first row is used.
    if (!q.exec(QStringLiteral("SELECT * FROM CADCLI")) || !q.next())
        return c;
    // Each value is looked up by field name in the current record and trimmed.
    auto text = [&q](const char* name) {
        return q.record().value(QString::fromLatin1(name)).toString().trimmed();
    };
    c.CLNT1 = text("CLNT1");
    c.MEXER = text("MEXER");
    c.AUTORIZN = text("AUTORIZN");
    c.AUTORIZC = text("AUTORIZC");
    c.CONN = text("CONN");
    c.CON = text("CON");
    c.TESN = text("TESN");
    c.TES = text("TES");
    return c;
}

AnnexOutput renderAnnex(AnnexReport& report) {
    AnnexOutput out;
    // The titles are set even on failure, so an empty CSV still has its header row.
    out.csv.titles = report.csvTitles;
    if (!report.error.isEmpty() || !report.rows) {
        out.document.title = report.definition.title;
        out.document.page = report.definition.page;
        // No rows and no error gives the fixed no-data message.
        out.document.error =
            report.error.isEmpty() ? QStringLiteral("Sem dados para o relatório.") : report.error;
        return out;
    }
    AnnexCsvCollector csv(report.csvTitles);
    // The collector sees each band as it is laid out, and its table is taken after the run.
    out.document = ReportEngine::layout(report.definition, *report.rows, &csv);
    out.csv = csv.table();
    return out;
}

void addAnnexHeader(ReportDefinition& def, const AnnexRequest& request, const QString& annexName,
                    const QString& title, const QString& linkLine, const AnnexHeaderExtra& extra) {
    const AnnexSelection& s = request.selection;
    const double w = def.page.bodyWidthMm();
    // The optional lines start at 17 mm, under the title that sits at 12.5 mm and is 4.5 mm high.
    double y = 17;
    def.title = annexName + QStringLiteral(" - ") + title;
    ReportBand& h = def.addBand(BandKind::PageHeader, 0);
    h.add(ReportElement::text(w - 80, 0, 80, 3.5, Tdm::resolucaoPI(s.fiscalYear()))
              .alignRight()
              .size(7)
              .italic())
        .add(ReportElement::text(0, 3, w, 5, request.client.CLNT1).alignCenter().bold().size(11))
        .add(ReportElement::text(0, 8, w, 4.5, annexName).alignCenter().bold().size(9))
        .add(ReportElement::text(0, 12.5, w, 4.5, title.toUpper()).alignCenter().bold().size(9));
    // Each non-empty line adds 4 mm: with both lines y goes from 17 to 25, then 26 after the gap,
    // and the header is 32 mm high; with neither, it is 24 mm high.
    for (const QString& line : {linkLine, extra.line})
        if (!line.isEmpty()) {
            h.add(ReportElement::text(0, y, w, 4, line).alignCenter().size(8));
            y += 4;
        }
    y += 1;
    // An extra reference replaces the whole text, label included.
    const QString reference =
        extra.reference.isEmpty() ? QStringLiteral("Referência : ") + s.reference() : extra.reference;
    // The entity line takes the left 60% of the width and the reference the right 40%; the page
    // counter sits at the top left, level with the resolution text at the right.
    h.add(ReportElement::text(0, y, w * 0.6, 4.5, s.entityLine()).bold().size(8))
        .add(ReportElement::text(w * 0.6, y, w * 0.4, 4.5, reference).alignRight().bold().size(8))
        .add(ReportElement::text(0, 0, 60, 3.5, ReportElement::PageOfPages).size(7));
    h.heightMm = y + 6;
}

void addAnnexSignatures(ReportDefinition& def, const AnnexClient& client, AnnexSigner right) {
    if (right == AnnexSigner::None)
        return;
    const double w = def.page.bodyWidthMm();
    const double half = w / 2;
    // Treasurer puts the treasurer at the right; every other signer puts the accountant there.
    const QString rightName = right == AnnexSigner::Treasurer ? client.TESN : client.CONN;
    const QString rightTitle = right == AnnexSigner::Treasurer ? client.TES : client.CON;
    // A 30 mm summary band: each half has a rule at 20 mm inset 10 mm from its ends, the name
    // under it and the title 4 mm lower.
    def.addBand(BandKind::Summary, 30)
        .add(ReportElement::line(10, 20, half - 10, 20))
        .add(ReportElement::text(0, 20.5, half, 4, client.AUTORIZN.toUpper()).alignCenter().size(8))
        .add(ReportElement::text(
                 0, 24.5, half, 4,
                 right == AnnexSigner::AccountantWithAuthorizerName ? QString() : client.AUTORIZC.toUpper())
                 .alignCenter()
                 .size(8))
        .add(ReportElement::line(half + 10, 20, w - 10, 20))
        .add(ReportElement::text(half, 20.5, half, 4, rightName.toUpper()).alignCenter().size(8))
        .add(ReportElement::text(half, 24.5, half, 4, rightTitle.toUpper()).alignCenter().size(8));
}

QStringList annexEntityTexts(const QSqlDatabase& db) {
    QStringList list{QStringLiteral("00 - CONSOLIDADO")};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A failed query leaves only the consolidated entry; codes are padded to two digits, so 3
    // gives "03 - " and the trimmed name.
    if (q.exec(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA")))
        while (q.next())
            list << QStringLiteral("%1 - %2")
                        .arg(q.value(0).toInt(), 2, 10, QLatin1Char('0'))
                        .arg(q.value(1).toString().trimmed());
    return list;
}
