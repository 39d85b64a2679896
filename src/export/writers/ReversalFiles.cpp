// Reversal files: the month's reversals (negative rows) of settlements and
// payments, of the year's budget commitments (34, 35) and of commitments
// carried over from earlier years (33, 37), and the month's settlements of
// carried-over commitments with their invoices (36). Nothing here is
// validated: the rows were checked when the settlements and payments were
// first sent.
#include "export/writers/ReversalFiles.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "export/writers/PaymentShares.h"
#include "sagres/FieldFormat.h"
#include "sagres/RecordBuilder.h"
#include "sagres/RowValues.h"

namespace {
// Files 33, 34 and 35: one line per reversal, the amount made positive by the
// query; `dateColumn` is the date the court gets.
void writeReversalLines(ExportFileJob& job, const SqlStatement& sql, const char* dateColumn) {
    QSqlQuery q = job.select(sql);
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        rec.fromRow(row).set("ANO", row.value("DTEMP")).set("DATA", row.value(dateColumn));
        job.write(rec);
    }
    job.finishRows();
}

// The settlement reversals of VIEWLIQ A joined to their commitment D, its
// sheet B and the settlement row Q linked to the reversal.
// clang-format off
const QString settlementJoins = QStringLiteral(R"sql(
          FROM VIEWLIQ A
          INNER JOIN DESPES D     ON D.PKEMP = A.PKEMP
          INNER JOIN DESDIS B     ON B.FICHA = D.FICHA
          INNER JOIN DESFOR C     ON C.CODIF = D.CODIF
          LEFT  JOIN VIEWLIQ Q    ON Q.PKEMP = A.PKEMP AND Q.NUMSUBA = A.NUMSUB
          LEFT  JOIN TABUNIDADE T ON T.CODLO = B.CODLO
         WHERE )sql");
// clang-format on

// An invoice counts when its number holds a digit other than zero ("NF-123"
// does, "000" and "S/N" do not).
bool hasInvoice(const QString& nota) {
    const QString digits = SO_NUMEROS(nota);
    for (const QChar c : digits)
        if (c != QLatin1Char('0'))
            return true;
    return false;
}
} // namespace

void writeLiquidacaoRestoEstorno(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // The date sent is that of the settlement the reversal undoes (row Q).
    // clang-format off
    writeReversalLines(job, R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE, D.DATAE AS "DTEMP", D.NEMPG, A.NUMSUB,
               Q.DATAE AS "DTLIQ", SUM(A.VADEM*-1) AS "VALOR")sql" +
        settlementJoins + v.monthCondition("A.DATAE") +
        " AND A.VADEM < 0 AND " + carriedOverAccount("B.BALCO") + v.entityCondition("B.EMPRESA") +
        "\n         GROUP BY 1,2,3,4,5", "DTLIQ");
    // clang-format on
}

void writeLiquidacaoEstorno(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    writeReversalLines(job, R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE, D.DATAE AS "DTEMP", D.NEMPG, A.NUMSUB,
               A.DATAE AS "DTLIQ", SUM(A.VADEM*-1) AS "VALOR")sql" +
        settlementJoins + v.monthCondition("A.DATAE") +
        " AND " + ownYearAccount("B.BALCO") + " AND A.VADEM < 0 AND B.EXTRA = 'N'" +
        v.entityCondition("B.EMPRESA") + "\n         GROUP BY 1,2,3,4,5", "DTLIQ");
    // clang-format on
}

void writePagamentoEstorno(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // The reversed shares of one settlement and day make one line.
    // clang-format off
    writeReversalLines(job, R"sql(
        SELECT DISTINCT B.DATAE "DTEMP", T.CODAUDESP AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN,
               SUM(A.VALOR*-1) AS "VALOR")sql" +
        paymentSharesFrom + "\n         WHERE " + v.monthCondition("A.DTLAN") +
        " AND C.EXTRA = 'N' AND A.VALOR < 0 AND " + ownYearAccount("C.BALCO") +
        v.entityCondition("C.EMPRESA") + R"sql(
         GROUP BY B.DATAE, T.CODAUDESP, A.NEMPG, A.NUMSUB, A.DTLAN)sql", "DTLAN");
    // clang-format on
}

void writeLiquidacaoResto(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // One line per invoice of the commitment, each with the whole settled amount.
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE, P.NEMPG, A.NUMSUB, A.DATAE, N.NOTA, N.SERIE, C.UF,
               SUM(A.VADEM) AS VADEM
          FROM VIEWLIQ A
          INNER JOIN DESPES P     ON P.PKEMP = A.PKEMP
          INNER JOIN DESDIS B     ON B.FICHA = P.FICHA
          INNER JOIN DESFOR C     ON C.CODIF = P.CODIF
          LEFT  JOIN NOTA N       ON N.PKEMP = P.PKEMP
          LEFT  JOIN TABUNIDADE T ON T.CODLO = B.CODLO
         WHERE )sql" + v.monthCondition("A.DATAE") + v.entityCondition("B.EMPRESA") +
        " AND " + carriedOverAccount("B.BALCO") + R"sql( AND A.VADEM > 0
         GROUP BY 1,2,3,4,5,6,7)sql");
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        const QString nota = row.text("NOTA");
        rec.fromRow(row).set("EXERCICIO", v.mexer());
        if (hasInvoice(nota)) {
            rec.set("NOTA_TIPO", QStringLiteral("1"))
                .set("NOTA", nota)
                .set("SERIE", row.text("SERIE"))
                .set("UF", row.text("UF"));
        } else {
            rec.set("NOTA_TIPO", QStringLiteral("9"));
        }
        job.write(rec);
    }
    job.finishRows();
}

void writePagamentoRestoEstorno(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // One line per reversed share, each with its own identifier and its sign.
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT A.ID, A.ORDPG, A.ITEM, A.PKEMP, A.NEMPG, A.NUMSUB, A.DESCO, A.ANULA, A.CONTA,
               A.CHEQN, A.VALOR, A.DTLAN, A.EMPRESA, T.CODAUDESP AS UNIDADE, E.BALCO, E.EMPRESA,
               CASE WHEN A.NUMSUB = 0
                    THEN (SELECT FIRST 1 G.DOCUM FROM DESPES G WHERE G.PKEMP = A.PKEMP)
                    ELSE (SELECT FIRST 1 H.DOC FROM DESSUB H WHERE H.PKEMP = A.PKEMP)
               END AS NRNOTA,
               G.VINCODIGO_TCE)sql" +
        paymentSharesFrom + "\n         WHERE " + v.monthCondition("A.DTLAN") +
        " AND A.VALOR < 0 AND " + carriedOverAccount("C.BALCO") + v.entityCondition("C.EMPRESA") +
        "\n         ORDER BY 5");
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        rec.fromRow(row).set("EXERCICIO", v.mexer());
        job.write(rec);
    }
    job.finishRows();
}
