// Budget revenue and extra-budget files: ReceitaOrcamentaria.txt (19), the
// month's budget revenue per revenue code; ReceitaExtra.txt (20) and
// DespesaExtra.txt (21), the month's extra-budget receipts and payments per
// ledger account and entity. No row is validated.
//
// The amount field carries the magnitude only; its sign travels in the kind
// of amount ("1" above zero, "2" otherwise).
#include "export/writers/RevenueFiles.h"

#include "export/ExportRun.h"
#include "export/chart/ChartOfAccounts.h"
#include "export/writers/EachRow.h"
#include "sagres/FieldFormat.h"

namespace {
QString amountKind(double total) {
    return total > 0 ? QStringLiteral("1") : QStringLiteral("2");
}

// One line per ledger account and entity with the month's total of `amount`.
void writeExtraBudget(ExportFileJob& job, const SqlStatement& sql, const char* amount) {
    QSqlQuery q = job.select(sql);
    writeEachRow(job, q, [amount](const RowValues& row, RecordBuilder& rec) {
        const double total = row.value(amount).toDouble();
        rec.set("BALCO", accountCode(row.text("BALCO"), row.value("EMPRESA").toLongLong()))
            .set("TIPO", amountKind(total))
            .set("VALOR", total);
    });
}
} // namespace

void writeReceitaOrcamentaria(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT SUBSTRING(COALESCE(A.N6,'') FROM 1 FOR 10) AS CODRE, SUM(A.MES) AS VAREC
          FROM RECEITA_NIVEL()sql" + boundValue(v.period.first) + ", " + boundValue(v.period.last) + R"sql() A
          INNER JOIN RECDIS R ON R.FICHA = A.FICHA
         WHERE R.EXTRA = 'N' AND A.MES <> 0)sql" + v.entityCondition("R.EMPRESA") + R"sql(
         GROUP BY SUBSTRING(COALESCE(A.N6,'') FROM 1 FOR 10))sql");
    // clang-format on
    writeEachRow(job, q, [](const RowValues& row, RecordBuilder& rec) {
        const QString code = row.text("CODRE");
        const double total = row.value("VAREC").toDouble();
        // Deductions (95) and intra-budget revenue (97) are always sent as kind "1".
        const QString prefix = code.left(2);
        const bool alwaysPositive = prefix == QLatin1String("97") || prefix == QLatin1String("95");
        rec.set("CODRE", SO_NUMEROS(code))
            .set("TIPO", alwaysPositive ? QStringLiteral("1") : amountKind(total))
            .set("VAREC", total);
    });
}

void writeReceitaExtra(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    writeExtraBudget(job, R"sql(
        SELECT DISTINCT B.BALCO, B.EMPRESA, SUM(A.VAREC) AS VAREC
          FROM RECEIT A
          INNER JOIN RECDIS B ON B.FICHA = A.FICHA
         WHERE B.EXTRA = 'S' AND )sql" + v.monthCondition("A.DTLAN") + v.entityCondition("B.EMPRESA") + R"sql(
         GROUP BY B.BALCO, B.EMPRESA
        HAVING SUM(A.VAREC) <> 0)sql", "VAREC");
    // clang-format on
}

void writeDespesaExtra(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    writeExtraBudget(job, R"sql(
        SELECT DISTINCT B.BALCO, B.EMPRESA, SUM(A.VAPAG) AS VAPAG
          FROM VIEWVAPAG A
          INNER JOIN DESDIS B ON B.FICHA = A.FICHA
         WHERE B.EXTRA = 'S' AND )sql" + v.monthCondition("A.DTPAG") + v.entityCondition("B.EMPRESA") + R"sql(
         GROUP BY B.BALCO, B.EMPRESA
        HAVING SUM(A.VAPAG) <> 0)sql", "VAPAG");
    // clang-format on
}
