#include "annexes/PaymentsMade.h"

#include "annexes/AnnexColumns.h"
#include "annexes/AnnexQuery.h"

#include <QSqlQuery>

namespace {

// The whole month, its 1st included (also in January).
QVariantList wholeMonth(const AnnexSelection& s) {
    return {QDate(s.DtFim.year(), s.month, 1), s.DtFim};
}

} // namespace

QList<int> unsplitPayments(const QSqlDatabase& db, const AnnexSelection& selection, QString* error) {
    QSqlQuery q(db);
    QString failure;
    QList<int> list;
    if (!runAnnexQuery(
            q,
            QStringLiteral(
                "SELECT DISTINCT DP.NEMPG FROM DESSUB DS INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP "
                "WHERE NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO RP WHERE RP.PKEMP = DS.PKEMP AND "
                "RP.NUMSUB = DS.NUMSUB) AND DS.DTPAG BETWEEN ? AND ? ORDER BY 1"),
            wholeMonth(selection), &failure)) {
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
    return QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                          "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                          "\"6-Efetuar Rateio dos cheques p/ empenhos\"!\r"
                          "Empenhos: ") +
           numbers.join(QStringLiteral(", "));
}

AnnexReport annexPaymentsMade(const AnnexRequest& request) {
    const AnnexSelection& s = request.selection;
    const QString kinds = request.option(QStringLiteral("kinds"));
    SqlCondition where = s.linkCondition(QStringLiteral("DP.VINGRUPO"), QStringLiteral("DP.VINCODIGO"), true);
    QString kindLine;
    if (kinds == QLatin1String("budget")) {
        where.text += QStringLiteral(" AND (DD.EXTRA = 'N')");
        kindLine = QStringLiteral("ORÇAMENTÁRIA");
    } else if (kinds == QLatin1String("extra")) {
        where.text += QStringLiteral(" AND (DD.EXTRA = 'S')");
        kindLine = QStringLiteral("EXTRA ORÇAMENTÁRIA");
    } else if (kinds == QLatin1String("none")) {
        kindLine = QStringLiteral("Orçamentário");
    }
    where += s.entityCondition(QStringLiteral("DD.EMPRESA"));

    QSqlQuery q(request.db);
    QString error;
    // A share paid by withholding ("DESCONTO") is itself the deduction: it carries none.
    if (!runAnnexQuery(
            q,
            QStringLiteral(
                "SELECT DP.NEMPG, DP.DATAE, RP.DTLAN AS DTPAG, RP.CONTA, RP.CHEQN AS NROCHEQUE, "
                "DP.PROC, DF.NOME, SUM(RP.VALOR) AS VAPAG, CASE WHEN UPPER(RP.CHEQN) LIKE 'DESCON%' "
                "THEN 0 ELSE SUM(RP.DESCO) END AS DESCO FROM RATEIO_PAGAMENTO RP "
                "INNER JOIN DESPES DP ON DP.PKEMP = RP.PKEMP INNER JOIN DESDIS DD ON DD.FICHA = "
                "DP.FICHA INNER JOIN DESFOR DF ON DF.CODIF = DP.CODIF "
                "WHERE (DD.FICHA IS NOT NULL) AND RP.DTLAN BETWEEN ? AND ?") +
                where.text + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 5, 3"),
            wholeMonth(s) + where.values, &error))
        return AnnexReport::failed(error);

    AnnexReport report;
    ReportDefinition& def = report.definition;
    def.page.paper = QPageSize::Letter;
    def.page.orientation = QPageLayout::Landscape;
    addAnnexHeader(def, request, QStringLiteral("ANEXO IX"),
                   QStringLiteral("RELAÇÃO DE PAGAMENTOS REALIZADOS"), s.linkLine(), {{}, kindLine});
    AnnexColumns cols;
    cols.add({}, QStringLiteral("Nº do\nEmpenho"), 0, 16, Qt::AlignRight)
        .add({}, QStringLiteral("Data do\nEmpenho"), 18, 18)
        .add({}, QStringLiteral("Valor Pago"), 37, 26, Qt::AlignRight)
        .add({}, QStringLiteral("Descontos"), 64, 24, Qt::AlignRight)
        .add({}, QStringLiteral("Data do\nPagamento"), 90, 18)
        .add({}, QStringLiteral("Conta\nPagadora"), 109, 22)
        .add({}, QStringLiteral("Nº do\nDocumento"), 132, 22)
        .add({}, QStringLiteral("Credor"), 155, 104.4);
    cols.addTitles(def);
    ReportBand& line = def.addBand(BandKind::Detail, 4);
    line.shadeAlternate = true;
    line.add(cols.field(0, QStringLiteral("NEMPG")))
        .add(cols.field(1, QStringLiteral("DATAE")).date())
        .add(cols.field(2, QStringLiteral("VAPAG")).amount())
        .add(cols.field(3, QStringLiteral("DESCO")).amount())
        .add(cols.field(4, QStringLiteral("DTPAG")).date())
        .add(cols.field(5, QStringLiteral("CONTA")))
        .add(cols.field(6, QStringLiteral("NROCHEQUE")))
        .add(cols.field(7, QStringLiteral("NOME")));
    def.addBand(BandKind::Summary, 7)
        .add(ReportElement::line(0, 0.5, def.page.bodyWidthMm(), 0.5))
        .add(cols.caption(0, 1, QStringLiteral("Total Geral"), 1.5, 4.5).bold())
        .add(cols.sum(2, QStringLiteral("VAPAG"), 1.5, 4.5).amount().bold())
        .add(cols.sum(3, QStringLiteral("DESCO"), 1.5, 4.5).amount().bold());
    addAnnexSignatures(def, request.client, AnnexSigner::AccountantWithAuthorizerName);
    report.csvTitles = cols.csvTitles();
    report.rows = std::make_unique<QueryCursor>(std::move(q));
    return report;
}
