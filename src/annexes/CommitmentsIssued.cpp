#include "annexes/CommitmentsIssued.h"

#include "annexes/AnnexColumns.h"
#include "annexes/AnnexQuery.h"

#include <QSqlQuery>

namespace {

// What is left to pay: the commitment less the month's payments (worked out
// in cents); the whole commitment when nothing was paid in the month.
QVariant toPay(const ReportRow& r) {
    const qint64 paid = annexCents(r.value(QStringLiteral("VAPAG")));
    const qint64 committed = annexCents(r.value(QStringLiteral("VADEM")));
    return (paid > 0 ? committed - paid : committed) / 100.0;
}

} // namespace

AnnexReport annexCommitmentsIssued(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    SqlCondition where =
        s.linkCondition(QStringLiteral("DESPES.VINGRUPO"), QStringLiteral("DESPES.VINCODIGO"), true);
    if (request.option(QStringLiteral("hide-cancellations")) == QLatin1String("1"))
        where.text += QStringLiteral(" AND DESPES.VADEM > 0");
    where += s.entityCondition(QStringLiteral("DESDIS.EMPRESA"));

    QSqlQuery q(request.db);
    QString error;
    // Only the payments of the month count: one paid in a later month leaves its commitment wholly to pay.
    const QString sql =
        QStringLiteral(
            "SELECT DESPES.PKEMP, DESPES.NEMPG, DESPES.DATAE, "
            "DESDIS.PODER || '.' || DESDIS.ORGAO || '.' || DESDIS.UNIDADE AS UND, DESDIS.FUNCAO, "
            "DESDIS.PROJATIV, "
            "DESPES.CATEC, DESPES.VADEM, DESFOR.NOME, PAGO.VAPAG "
            "FROM DESPES LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
            "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
            "LEFT JOIN (SELECT V.PKEMP, COALESCE(CAST(SUM(V.VAPAG) AS DOUBLE PRECISION), 0) AS VAPAG FROM "
            "VIEWVAPAG V "
            "WHERE EXTRACT(MONTH FROM V.DTPAG) = ? GROUP BY V.PKEMP) PAGO ON PAGO.PKEMP = DESPES.PKEMP "
            "WHERE ((DESPES.TPEM IN ('OR', 'ES', 'GL')) OR (DESPES.PKEMPA IN (SELECT P.PKEMP FROM DESPES P "
            "WHERE "
            "P.TPEM IN ('OR', 'ES', 'GL')))) AND EXTRACT(MONTH FROM DESPES.DATAE) = ?") +
        where.text + QStringLiteral(" ORDER BY DESPES.NEMPG");
    if (!runAnnexQuery(q, sql, QVariantList{s.month, s.month} + where.values, &error))
        return AnnexReport::failed(error);

    AnnexReport report;
    ReportDefinition& def = report.definition;
    def.page.paper = QPageSize::Letter;
    def.page.orientation = QPageLayout::Landscape;
    addAnnexHeader(def, request, QStringLiteral("ANEXO VIII"), QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS"),
                   s.linkLine());
    AnnexColumns cols;
    cols.add({}, QStringLiteral("Nº do\nEmpenho"), 0, 16, Qt::AlignRight)
        .add({}, QStringLiteral("Data do\nEmpenho"), 18, 18)
        .add({}, QStringLiteral("Unid. Orç."), 37, 18)
        .add({}, QStringLiteral("Função"), 56, 10)
        .add({}, QStringLiteral("Proj./Ativ."), 67, 15)
        .add({}, QStringLiteral("Elem. de\nDespesa"), 83, 24)
        .add({}, QStringLiteral("Valor\nEmpenhado"), 108, 24, Qt::AlignRight)
        .add({}, QStringLiteral("Valor Pago"), 133, 24, Qt::AlignRight)
        .add({}, QStringLiteral("Valor a Pagar"), 158, 24, Qt::AlignRight)
        .add({}, QStringLiteral("Nome do Credor"), 185, 74.4);
    cols.addTitles(def);
    ReportBand& line = def.addBand(BandKind::Detail, 4);
    line.shadeAlternate = true;
    line.add(cols.field(0, QStringLiteral("NEMPG")))
        .add(cols.field(1, QStringLiteral("DATAE")).date())
        .add(cols.field(2, QStringLiteral("UND")))
        .add(cols.field(3, QStringLiteral("FUNCAO")))
        .add(cols.field(4, QStringLiteral("PROJATIV")))
        .add(cols.field(5, QStringLiteral("CATEC")))
        .add(cols.field(6, QStringLiteral("VADEM")).amount())
        .add(cols.field(7, QStringLiteral("VAPAG")).amount())
        .add(cols.field(8, toPay).amount())
        .add(cols.field(9, QStringLiteral("NOME")));
    def.addBand(BandKind::Summary, 7)
        .add(ReportElement::line(0, 0.5, def.page.bodyWidthMm(), 0.5))
        .add(cols.caption(0, 5, QStringLiteral("Total Geral"), 1.5, 4.5).bold())
        .add(cols.sum(6, QStringLiteral("VADEM"), 1.5, 4.5).amount().bold())
        .add(cols.sum(7, QStringLiteral("VAPAG"), 1.5, 4.5).amount().bold())
        .add(cols.sum(8, toPay, 1.5, 4.5).amount().bold());
    addAnnexSignatures(def, request.client);
    report.csvTitles = cols.csvTitles();
    report.rows = std::make_unique<QueryCursor>(std::move(q));
    return report;
}
