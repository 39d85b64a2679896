#include "export/writers/SettlementFiles.h"

#include "export/ExportRun.h"
#include "export/chart/AccountClassifiers.h"
#include "export/writers/EachRow.h"
#include "export/writers/FileLookup.h"
#include "export/writers/LeftOutRows.h"
#include "export/writers/PaymentShares.h"
#include "sagres/FieldFormat.h"

namespace {
const QString cashAccount = QStringLiteral("000000000000");

// The month's total paid to each settlement of each commitment of each unit,
// from cash (CAIXA 1) or from the bank accounts (CAIXA 0), summed once for
// the file. A line of the file finds its total by its unit, commitment,
// settlement and account kind; a share without a unit or settlement number
// counts towards the lines without one (NULL finds NULL).
FileLookup paymentTotals(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    return FileLookup(job.select(R"sql(
        SELECT T.CODAUDESP, A.NEMPG, A.NUMSUB,
               CASE WHEN E.BALCO LIKE '3111%' THEN 1 ELSE 0 END AS CAIXA,
               SUM(A.VALOR) AS VALOR)sql" + paymentSharesFrom + R"sql(
         WHERE )sql" + v.monthCondition("A.DTLAN") +
        " AND C.EXTRA = 'N' AND " + ownYearAccount("C.BALCO") + " AND A.VALOR > 0" +
        v.entityCondition("C.EMPRESA") + R"sql(
         GROUP BY 1, 2, 3, 4)sql"), 4, FileLookup::NullKey::MatchesNull);
    // clang-format on
}

// Withholding type SAGRES expects from the revenue code of the withholding.
QString withholdingType(const QString& codre) {
    const QString head = codre.left(7);
    if (head == QLatin1String("1113.05"))
        return QStringLiteral("1");
    if (head == QLatin1String("1112.04"))
        return QStringLiteral("2");
    return QStringLiteral("5");
}
} // namespace

void writeLiquidacao(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE, P.NEMPG, A.NUMSUB, A.DATAE, SUM(A.VADEM) AS VADEM
          FROM VIEWLIQ A
          INNER JOIN DESPES P     ON P.PKEMP = A.PKEMP
          INNER JOIN DESDIS B     ON B.FICHA = P.FICHA
          INNER JOIN DESFOR C     ON C.CODIF = P.CODIF
          LEFT  JOIN TABUNIDADE T ON T.CODLO = B.CODLO
         WHERE )sql" + v.monthCondition("A.DATAE") +
        " AND B.EXTRA = 'N' AND " + ownYearAccount("B.BALCO") + " AND A.VADEM > 0" +
        v.entityCondition("B.EMPRESA") + R"sql(
         GROUP BY T.CODAUDESP, P.NEMPG, A.NUMSUB, A.DATAE)sql");
    // clang-format on
    writeEachRow(job, q, [&v](const RowValues&, RecordBuilder& rec) { rec.set("EXERCICIO", v.mexer()); });
    logSettlementsLeftOut(job);
}

void writePagamentos(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    const SqlStatement from = paymentSharesFrom + R"sql(
         WHERE )sql" + v.monthCondition("A.DTLAN") +
        " AND C.EXTRA = 'N' AND " + ownYearAccount("C.BALCO") + " AND B.VADEM > 0";
    const SqlStatement entity = v.entityCondition("C.EMPRESA");
    const QString bank = QStringLiteral(" AND (NOT E.BALCO LIKE '3111%' OR E.BALCO IS NULL)");
    const QString cash = QStringLiteral(" AND E.BALCO LIKE '3111%'");
    // A share without a cheque number (a cash payment, a transfer) is paid
    // money like any other; only the shares marked "DESCONTO" are
    // withholdings.
    const QString paidByCheque = QStringLiteral(" AND (A.CHEQN <> 'DESCONTO' OR A.CHEQN IS NULL)");
    const QString paidByWithholding = QStringLiteral(" AND A.CHEQN = 'DESCONTO'");
    // A share paid by withholding has no cheque of its own: it takes the
    // cheque of the first share of the same commitment and settlement. The
    // shares are found through their commitments (the suite's own indexes on
    // the commitment number and on the share's commitment): a database
    // without an index on the shares' commitment number would otherwise read
    // every share of the year for each such share.
    const QString chequeOfSettlement = R"sql(
               (SELECT FIRST 1 A2.CHEQN
                  FROM DESPES B2
                  INNER JOIN RATEIO_PAGAMENTO A2 ON A2.PKEMP = B2.PKEMP
                  INNER JOIN DESDIS C2 ON C2.FICHA = B2.FICHA
                 WHERE B2.NEMPG = A.NEMPG
                   AND SUBSTRING(C2.CODLO FROM 2 FOR 5) = SUBSTRING(C.CODLO FROM 2 FOR 5)
                   AND A2.NEMPG = A.NEMPG AND A2.NUMSUB = A.NUMSUB) AS CHEQN)sql";
    const QString groupBy = QStringLiteral("\n         GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9");
    const QString bankColumns = R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, E.BALCO, A.CONTA,
               G.VINCODIGO_TCE, E.CLASSPI,)sql";
    const QString cashColumns = R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, E.BALCO,
               CAST('000000000000' AS VARCHAR(12)) AS CONTA, G.VINCODIGO_TCE,
               CAST('1' AS VARCHAR(2)),)sql";
    const QString nextSelect = QStringLiteral("\n        UNION");

    QSqlQuery q = job.select(
        bankColumns + " A.CHEQN" + from + paidByCheque + bank + entity + groupBy + nextSelect +
        cashColumns + " A.CHEQN" + from + cash + paidByCheque + entity + groupBy + nextSelect +
        bankColumns + chequeOfSettlement + from + paidByWithholding + bank + entity + nextSelect +
        cashColumns + chequeOfSettlement + from + cash + paidByWithholding + entity +
        "\n         ORDER BY 1,2,3");
    // clang-format on
    const FileLookup totals = paymentTotals(job);
    writeEachRow(job, q, [&v, &totals](const RowValues& row, RecordBuilder& rec) {
        const QString conta = row.text("CONTA");
        const QString balco = row.text("BALCO");
        const bool fromCash = conta == cashAccount;
        const double total =
            totals.number({row.value("UNIDADE"), row.value("NEMPG"), row.value("NUMSUB"), fromCash ? 1 : 0});
        // Nothing paid in the month once rounded to cents: no line.
        if (ARREDONDA(2, total) == 0)
            return false;

        QString fonte = row.text("VINCODIGO_TCE");
        if (fonte.isEmpty())
            fonte = QStringLiteral("99");
        rec.set("EXERCICIO", v.mexer())
            .set("VALOR", total)
            .set("CONTA", balco.left(4) == QLatin1String("3111") ? cashAccount : conta.trimmed())
            .set("FONTE", fonte)
            .set("TIPO_CONTA", CODIGO_TIPO_CONTA(balco, row.text("CLASSPI")));
        return true;
    });
    logPaymentsLeftOut(job);
}

void writeRetencao(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // The revenue code is that of the withholding's own revenue sheet
    // (RECEIT.FICHA): the commitment's sheet number belongs to the expense
    // allocations and names an unrelated revenue sheet, if any.
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE, B.NEMPG, A.NUMSUB, D.CODRE, SUM(A.VAREC) AS VAREC
          FROM RECEIT A
          INNER JOIN DESPES B     ON B.PKEMP = A.PKEMP
          INNER JOIN DESFOR E     ON E.CODIF = B.CODIF
          INNER JOIN DESDIS C     ON C.FICHA = B.FICHA
          INNER JOIN RECDIS D     ON D.FICHA = A.FICHA
          LEFT  JOIN TABUNIDADE T ON T.CODLO = C.CODLO
         WHERE )sql" + v.monthCondition("A.DTLAN") + v.entityCondition("C.EMPRESA") + R"sql(
           AND C.EXTRA = 'N'
         GROUP BY 1, 2, 3, 4)sql");
    // clang-format on
    writeEachRow(job, q, [&v](const RowValues& row, RecordBuilder& rec) {
        QString numsub = row.text("NUMSUB");
        if (numsub.isEmpty())
            numsub = QStringLiteral("1");
        rec.set("EXERCICIO", v.mexer()).set("NUMSUB", numsub).set("TIPO", withholdingType(row.text("CODRE")));
    });
}
