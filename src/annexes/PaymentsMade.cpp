/*
 * Builds annex IX, the month's payments as split over commitments. payments() reads the
 * RATEIO_PAGAMENTO rows dated in the month and joins each to its commitment, allotment and
 * creditor, one row per commitment, dates, account and document. kindsOf() serves both the query's
 * filter and the header line. unsplitPayments() separately checks DESSUB for the payments those
 * rows leave out.
 */
#include "annexes/PaymentsMade.h"

#include "annexes/AnnexQuery.h"

#include <QSqlQuery>

namespace {

// The whole month, its 1st included (also in January).
QVariantList wholeMonth(const AnnexSelection& s) {
    // Covers day 1 of the selection's month, in DtFim's year, up to DtFim itself: with month 3 and
    // DtFim on the 20th, days 1 to 20 of month 3 are read.
    return {QDate(s.DtFim.year(), s.month, 1), s.DtFim};
}

// The kinds of payment the window's two boxes keep, and the line that names them.
struct Kinds {
    QString condition;
    QString line;
};
// Any other value, including "budget,extra" or an empty option, gets no condition and an empty
// line, so both kinds are listed unnamed; "none" also lists both but names the line.
Kinds kindsOf(const AnnexRequest& request) {
    const QString kinds = request.option(QStringLiteral("kinds"));
    if (kinds == QLatin1String("budget"))
        return {QStringLiteral(" AND (DD.EXTRA = 'N')"), QStringLiteral("ORÇAMENTÁRIA")};
    if (kinds == QLatin1String("extra"))
        return {QStringLiteral(" AND (DD.EXTRA = 'S')"), QStringLiteral("EXTRA ORÇAMENTÁRIA")};
    if (kinds == QLatin1String("none"))
        return {{}, QStringLiteral("Orçamentário")};
    return {};
}

// A share paid by withholding ("DESCONTO") is itself the deduction: it carries none.
AnnexStatement payments(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    SqlCondition where = s.linkCondition(QStringLiteral("DP.VINGRUPO"), QStringLiteral("DP.VINCODIGO"), true);
    where.text += kindsOf(request).condition;
    where += s.entityCondition(QStringLiteral("DD.EMPRESA"));
    // The dates are bound ahead of where.values because their two placeholders come before the
    // appended condition text. RP.CHEQN is a grouping column, so the DESCON% test zeroes the
    // deduction of that document's group alone.
    return {
        QStringLiteral("SELECT DP.NEMPG, DP.DATAE, RP.DTLAN AS DTPAG, RP.CONTA, RP.CHEQN AS NROCHEQUE, "
                       "DP.PROC, DF.NOME, SUM(RP.VALOR) AS VAPAG, CASE WHEN UPPER(RP.CHEQN) LIKE 'DESCON%' "
                       "THEN 0 ELSE SUM(RP.DESCO) END AS DESCO FROM RATEIO_PAGAMENTO RP "
                       "INNER JOIN DESPES DP ON DP.PKEMP = RP.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = "
                       "DP.FICHA INNER JOIN DESFOR DF ON DF.CODIF = DP.CODIF "
                       "WHERE (DD.FICHA IS NOT NULL) AND RP.DTLAN BETWEEN ? AND ?") +
            where.text + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 5, 3"),
        wholeMonth(s) + where.values};
}

} // namespace

QList<int> unsplitPayments(const QSqlDatabase& db, const AnnexSelection& selection, QString* error) {
    QSqlQuery q(db);
    QString failure;
    QList<int> list;
    // Only the selection's dates filter this query. DISTINCT lists a commitment once even when
    // several of its settlements in the month lack a RATEIO_PAGAMENTO row for the same PKEMP and
    // NUMSUB.
    if (!runAnnexQuery(
            q,
            QStringLiteral(
                "SELECT DISTINCT DP.NEMPG FROM DESSUB DS INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP "
                "WHERE NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO RP WHERE RP.PKEMP = DS.PKEMP AND "
                "RP.NUMSUB = DS.NUMSUB) AND DS.DTPAG BETWEEN ? AND ? ORDER BY 1"),
            wholeMonth(selection), &failure)) {
        // On failure the list is empty, as when there is none, so telling the two apart needs
        // `error`.
        if (error)
            *error = failure;
        return list;
    }
    while (q.next())
        list << q.value(0).toInt();
    return list;
}

QString unsplitPaymentsMessage(const QList<int>& commitments) {
    QStringList numbers;
    for (int n : commitments)
        numbers << QString::number(n);
    // The numbers keep the list's order: 12 and 40 give "Empenhos: 12, 40".
    return QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                          "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                          "\"6-Efetuar Rateio dos cheques p/ empenhos\"!\r"
                          "Empenhos: ") +
           numbers.join(QStringLiteral(", "));
}

const AnnexDeclaration& paymentsMadeAnnex() {
    static const AnnexDeclaration d{
        .name = QStringLiteral("ANEXO IX"),
        .title = QStringLiteral("RELAÇÃO DE PAGAMENTOS REALIZADOS"),
        .page = {QPageSize::Letter, QPageLayout::Landscape},
        .signer = AnnexSigner::AccountantWithAuthorizerName,
        .header =
            [](const AnnexRequest& r) {
                // The header's line comes from the same "kinds" option as the query's filter.
                return AnnexHeaderExtra{{}, kindsOf(r).line};
            },
        .statement = payments,
        .columns = {annexColumn(QStringLiteral("Nº do\nEmpenho"), 0, 16, Qt::AlignRight,
                                {annexValue("NEMPG")}),
                    annexColumn(QStringLiteral("Data do\nEmpenho"), 18, 18, {}, {annexValue("DATAE").date()}),
                    annexColumn(QStringLiteral("Valor Pago"), 37, 26, Qt::AlignRight,
                                {annexValue("VAPAG").amount()}, AnnexTotal::Sum),
                    annexColumn(QStringLiteral("Descontos"), 64, 24, Qt::AlignRight,
                                {annexValue("DESCO").amount()}, AnnexTotal::Sum),
                    annexColumn(QStringLiteral("Data do\nPagamento"), 90, 18, {},
                                {annexValue("DTPAG").date()}),
                    annexColumn(QStringLiteral("Conta\nPagadora"), 109, 22, {}, {annexValue("CONTA")}),
                    annexColumn(QStringLiteral("Nº do\nDocumento"), 132, 22, {}, {annexValue("NROCHEQUE")}),
                    annexColumn(QStringLiteral("Credor"), 155, 104.4, {}, {annexValue("NOME")})},
        .detail = {.shade = true},
        .summary = {annexTotalLine(QStringLiteral("Total Geral"), 0, 1)},
    };
    return d;
}
