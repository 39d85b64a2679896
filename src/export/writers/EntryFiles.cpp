// Accounting entry files: LancamentoContabil.txt (29), one line per journal
// entry of the month with the accounts it moves, and LancamentoContabilItem.txt
// (30), one line per entry and account with the net amount and its side.
//
// An entry is the pair (IE, IMP) of the journal: IE the entry type, IMP its
// number. Amounts are netted per entry and account (credits less debits);
// every cash account (3111...) of an entry, whatever its entity, is netted
// into one line of the SAGRES cash account 31110199.
#include "export/writers/EntryFiles.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "export/chart/ChartOfAccounts.h"
#include "export/writers/LeftOutRows.h"
#include "sagres/FieldFormat.h"
#include "sagres/RecordBuilder.h"
#include "sagres/RowValues.h"

#include <QSet>
#include <cmath>

namespace {
// Postings of the month whose account exists in the chart for the posting's entity.
SqlStatement postingsOfMonth(const ExportRunValues& v) {
    // clang-format off
    return R"sql(
          FROM CONDIA A
          INNER JOIN CONPLA_VELD B ON B.BALCO = A.BALCO AND B.EMPRESA = A.EMPRESA
         WHERE )sql" + v.monthCondition("A.DATAE") + " AND NOT A.BALCO IS NULL" +
        v.entityCondition("B.EMPRESA");
    // clang-format on
}

// Net amount per entry and account; accounts netting to zero are left out.
SqlStatement detailStatement(const ExportRunValues& v) {
    const QString netNotZero =
        QStringLiteral("\n        HAVING CAST(SUM(A.CREDI-A.DEBIT) AS NUMERIC(14,2)) <> 0");
    // clang-format off
    return R"sql(
        SELECT A.IE, A.IMP, A.BALCO, COALESCE(A.EMPRESA,0) AS "EMPRESA", SUM(A.CREDI-A.DEBIT) AS VALOR)sql" +
        postingsOfMonth(v) + R"sql( AND NOT A.BALCO LIKE '3111%'
         GROUP BY A.IE, A.IMP, A.BALCO, A.EMPRESA)sql" + netNotZero + R"sql(
        UNION
        SELECT A.IE, A.IMP, CAST('000000' AS VARCHAR(6)), CAST(0 AS INTEGER), SUM(A.CREDI-A.DEBIT) AS VALOR)sql" +
        postingsOfMonth(v) + R"sql( AND A.BALCO LIKE '3111%'
         GROUP BY A.IE, A.IMP)sql" + netNotZero;
    // clang-format on
}

// The entry's number for SAGRES: month, type and number ("03" "05" "0012").
QString entryNumber(const ExportRunValues& v, const QString& ie, const QString& imp) {
    return v.period.monthText() + CAMPO_NUMERO(ie, 2) + CAMPO_NUMERO(imp, 4);
}

// The ledger account as SAGRES knows it; the cash line ("000000") is "31110199".
QString entryAccountCode(const QString& balco, const QString& empresa) {
    if (balco == QLatin1String("000000"))
        return QStringLiteral("31110199");
    return accountCode(balco, empresa.toLongLong());
}
} // namespace

void writeLancamentoContabil(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // The net amounts of the month, sorted on every column as the UNION sorts
    // them: each entry's accounts follow one another, in the order the items
    // file has them. An entry is written when the next begins, its accounts as
    // the field's text ("CONTAS: " and each code followed by ", "); an entry
    // whose every account nets to zero has no row here and is not sent.
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT N.*,
               CASE WHEN N.IE < 4 THEN '1'
                    WHEN (N.IE > 3 AND N.IE < 35) OR N.IE > 36 THEN '2'
                    WHEN N.IE = 35 OR N.IE = 36 THEN '3'
                    ELSE '0'
               END AS "TIPO"
          FROM ()sql" + detailStatement(v) + R"sql(
               ) N
         ORDER BY 1, 2, 3, 4, 5)sql");
    // clang-format on
    const RowValues row(q);
    const QString date = CAMPO_DATA(v.period.last);
    const QString separator = QStringLiteral(", ");
    RecordBuilder rec(job.file().layout);
    QString ie, imp, accounts;
    const auto writeEntry = [&] {
        if (accounts.isEmpty())
            return;
        rec.set("NUMERO", entryNumber(v, ie, imp)).set("DATA", date).set("CONTAS", accounts);
        job.write(rec);
    };
    while (job.next(q)) {
        const QString rowIe = row.text("IE");
        const QString rowImp = row.text("IMP");
        // Postings without an entry type or number belong to no entry.
        if (rowIe.isEmpty() || rowImp.isEmpty())
            continue;
        if (rowIe != ie || rowImp != imp) {
            writeEntry();
            rec.fromRow(row);
            ie = rowIe;
            imp = rowImp;
            accounts = QStringLiteral("CONTAS: ");
        }
        accounts += entryAccountCode(row.text("BALCO"), row.text("EMPRESA")) + separator;
    }
    writeEntry();
    job.finishRows();
}

void writeLancamentoContabilItem(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    QSqlQuery q = job.select(detailStatement(v));
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    QSet<QString> sent; // "IE/IMP" of the entries written
    while (job.next(q)) {
        const double valor = row.value("VALOR").toDouble();
        if (valor == 0.0)
            continue;
        sent.insert(row.text("IE") + u'/' + row.text("IMP"));
        rec.clear();
        rec.set("NUMERO", entryNumber(v, row.text("IE"), row.text("IMP")))
            .set("CONTA", entryAccountCode(row.text("BALCO"), row.text("EMPRESA")))
            .set("LADO", valor > 0 ? QStringLiteral("2") : QStringLiteral("1"))
            .set("VALOR", std::fabs(valor));
        job.write(rec);
    }
    job.finishRows();
    logPostingsLeftOut(job, sent);
}
