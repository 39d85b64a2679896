/*
 * Declares ANEXO VIII from a single statement. It selects commitments of kinds OR, ES and GL, plus
 * those whose PKEMPA points to one, when DATAE falls in the selected month. Each commitment is
 * joined with its allocation, its creditor and the sum of its payments in that month. The
 * declaration prints them in landscape and totals the committed, paid and to-pay columns. toPay()
 * works out the to-pay value row by row.
 */
#include "annexes/CommitmentsIssued.h"

#include "annexes/AnnexQuery.h"

namespace {

// What is left to pay: the commitment less the month's payments (worked out
// in cents); the whole commitment when nothing was paid in the month.
QVariant toPay(const ReportRow& r) {
    // For example, committed 1500.00 and paid 500.00 give 150000 - 50000 cents, printed as
    // 1000.00. A paid amount of 0 or below leaves the whole 1500.00 to pay.
    const qint64 paid = annexCents(r.value(QStringLiteral("VAPAG")));
    const qint64 committed = annexCents(r.value(QStringLiteral("VADEM")));
    return (paid > 0 ? committed - paid : committed) / 100.0;
}

// Only the payments of the month count: one paid in a later month leaves its commitment wholly to pay.
AnnexStatement commitments(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    // groupAlways is true, so a blank VGRUPO still keeps only commitments that have a group.
    SqlCondition where =
        s.linkCondition(QStringLiteral("DESPES.VINGRUPO"), QStringLiteral("DESPES.VINCODIGO"), true);
    // Keeping VADEM > 0 drops the cancellations and also any commitment of zero.
    if (request.option(QStringLiteral("hide-cancellations")) == QLatin1String("1"))
        where.text += QStringLiteral(" AND DESPES.VADEM > 0");
    where += s.entityCondition(QStringLiteral("DESDIS.EMPRESA"));
    // Payments and commitments are both picked by EXTRACT(MONTH ...) on their date, so the month
    // is bound twice. The PAGO subquery's placeholder comes first, then the one for DATAE.
    // COALESCE and the cast make each PAGO sum a double. A commitment with no payment in the month
    // gets no PAGO row, so its VAPAG is null.
    return {
        QStringLiteral(
            "SELECT DESPES.PKEMP, DESPES.NEMPG, DESPES.DATAE, "
            "DESDIS.PODER || '.' || DESDIS.ORGAO || '.' || DESDIS.UNIDADE AS UND, DESDIS.FUNCAO, "
            "DESDIS.PROJATIV, DESPES.CATEC, DESPES.VADEM, DESFOR.NOME, PAGO.VAPAG "
            "FROM DESPES LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
            "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
            "LEFT JOIN (SELECT V.PKEMP, COALESCE(CAST(SUM(V.VAPAG) AS DOUBLE PRECISION), 0) AS VAPAG "
            "FROM VIEWVAPAG V WHERE EXTRACT(MONTH FROM V.DTPAG) = ? GROUP BY V.PKEMP) PAGO "
            "ON PAGO.PKEMP = DESPES.PKEMP "
            "WHERE ((DESPES.TPEM IN ('OR', 'ES', 'GL')) OR (DESPES.PKEMPA IN (SELECT P.PKEMP FROM DESPES P "
            "WHERE P.TPEM IN ('OR', 'ES', 'GL')))) AND EXTRACT(MONTH FROM DESPES.DATAE) = ?") +
            where.text + QStringLiteral(" ORDER BY DESPES.NEMPG"),
        QVariantList{s.month, s.month} + where.values};
}

} // namespace

const AnnexDeclaration& commitmentsIssuedAnnex() {
    // The declaration is built on the first call and returned by every later one.
    static const AnnexDeclaration d{
        .name = QStringLiteral("ANEXO VIII"),
        .title = QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS"),
        .page = {QPageSize::Letter, QPageLayout::Landscape},
        .statement = commitments,
        .columns = {annexColumn(QStringLiteral("Nº do\nEmpenho"), 0, 16, Qt::AlignRight,
                                {annexValue("NEMPG")}),
                    annexColumn(QStringLiteral("Data do\nEmpenho"), 18, 18, {}, {annexValue("DATAE").date()}),
                    annexColumn(QStringLiteral("Unid. Orç."), 37, 18, {}, {annexValue("UND")}),
                    annexColumn(QStringLiteral("Função"), 56, 10, {}, {annexValue("FUNCAO")}),
                    annexColumn(QStringLiteral("Proj./Ativ."), 67, 15, {}, {annexValue("PROJATIV")}),
                    annexColumn(QStringLiteral("Elem. de\nDespesa"), 83, 24, {}, {annexValue("CATEC")}),
                    annexColumn(QStringLiteral("Valor\nEmpenhado"), 108, 24, Qt::AlignRight,
                                {annexValue("VADEM").amount()}, AnnexTotal::Sum),
                    annexColumn(QStringLiteral("Valor Pago"), 133, 24, Qt::AlignRight,
                                {annexValue("VAPAG").amount()}, AnnexTotal::Sum),
                    annexColumn(QStringLiteral("Valor a Pagar"), 158, 24, Qt::AlignRight,
                                {annexValue(toPay).amount()}, AnnexTotal::Sum),
                    annexColumn(QStringLiteral("Nome do Credor"), 185, 74.4, {}, {annexValue("NOME")})},
        .detail = {.shade = true},
        .summary = {annexTotalLine(QStringLiteral("Total Geral"), 0, 5)},
    };
    return d;
}
