// Bank reconciliation and balance files: ConciliacaoBancaria.txt (26), the
// open reconciliation items of the month; SaldoInicial.txt (27), the opening
// balances; SaldoMensal.txt (28), the month-end balances.
//
// Cash accounts (ledger account 3111...) are not sent one by one: SAGRES
// knows them as the single account "000000000000" of type "1".
#include "export/writers/BankFiles.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "export/chart/AccountClassifiers.h"
#include "export/writers/FileLookup.h"
#include "sagres/FieldFormat.h"
#include "sagres/RecordBuilder.h"
#include "sagres/RowValues.h"

#include <QSqlError>

namespace {
const QString cashAccount = QStringLiteral("000000000000");
const QString cashType = QStringLiteral("1");

// Every account's movements up to the month's last day, summed once for the
// file: BANCO, a bank account's balance, counts a side without movements as
// 0; CAIXA, what a cash account adds to the cash line, is no amount (0)
// unless the account has movements on both sides. An account without
// movements has no row (0). The database matches the movements to the
// accounts, as it did the account number typed by the accountant.
FileLookup accountBalances(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    return FileLookup(job.select(R"sql(
        SELECT A.CONTA,
               COALESCE(SUM(B.CREDI), 0) - COALESCE(SUM(B.DEBIT), 0) AS BANCO,
               SUM(B.CREDI) - SUM(B.DEBIT) AS CAIXA
          FROM DESCON A
          INNER JOIN ORDCAI B ON B.CONTA = A.CONTA AND B.DTLAN <= )sql" + boundValue(v.period.last) +
        v.entityCondition("A.EMPRESA") + R"sql(
         GROUP BY A.CONTA)sql"), 1, FileLookup::NullKey::NoMatch);
    // clang-format on
}

void writeBalance(ExportFileJob& job, RecordBuilder& rec, const QString& conta, double saldo,
                  const QString& tipo) {
    rec.clear();
    rec.set("CONTA", conta).set("SALDO", saldo).set("TIPO_CONTA", tipo);
    job.write(rec);
}
} // namespace

void writeConciliacaoBancaria(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // Only the open items (groups 1 to 4) dated in the month, with an amount;
    // the procedure's group numbers become the court's item codes.
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT A.CONTA,
               CASE A.GRUPO WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN '5'
                            WHEN 3 THEN '3' WHEN 4 THEN '4' END AS GRUPO,
               A.NOME, A.DTLAN, A.CHEQN, (A.CREDI+A.DEBIT) AS VALOR, A.SALDO, B.BALCO, B.CLASSPI
          FROM CONCILIA()sql" + boundValue(v.period.last) + R"sql() A
          INNER JOIN DESCON B ON B.CONTA = A.CONTA
         WHERE (NOT B.BALCO LIKE '3111%' OR B.BALCO IS NULL)
           AND )sql" + v.monthCondition("A.DTLAN") + R"sql(
           AND A.GRUPO > 0 AND A.GRUPO < 5
           AND CAST((A.CREDI+A.DEBIT) AS NUMERIC(14,2)) <> 0)sql" + v.entityCondition("B.EMPRESA") + R"sql(
         ORDER BY A.CONTA, A.DTLAN, A.GRUPO DESC)sql");
    // clang-format on
    const RowValues row(q);
    // An item without a date is dated with the month's last day.
    const QString lastDay = CAMPO_DATA(v.period.last);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        QString nome = LIMPA_TEXTO(row.text("NOME"));
        if (nome.isEmpty())
            nome = QStringLiteral("SEM DESCRICAO");
        const QDate dtlan = row.value("DTLAN").toDate();
        rec.fromRow(row)
            .set("CONTA", row.text("CONTA").trimmed())
            .set("SEQUENCIA", QString::number(job.rowsRead()))
            .set("NOME", nome)
            .set("DTLAN", DATA_VALIDA(dtlan) ? CAMPO_DATA(dtlan) : lastDay)
            .set("ZEROS_11", QStringLiteral("0"))
            .set("TIPO_CONTA", CODIGO_TIPO_CONTA(row.text("BALCO"), row.text("CLASSPI")));
        job.write(rec);
    }
    job.finishRows();
}

void writeSaldoInicial(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    const SqlStatement entity = v.entityCondition(QStringLiteral("A.EMPRESA"));
    // One line per bank account, and one per cash ledger account under the
    // cash account's number.
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT A.CONTA, A.BALCO, A.CLASSPI, SUM(A.SALDOINICIAL) AS SALDOINICIAL
          FROM DESCON A
         WHERE (NOT A.BALCO LIKE '3111%' OR A.BALCO IS NULL))sql" + entity + R"sql(
         GROUP BY 1, 2, 3
        UNION ALL
        SELECT CAST('000000000000' AS VARCHAR(12)), A.BALCO, CAST('1' AS VARCHAR(2)),
               SUM(A.SALDOINICIAL) AS SALDOINICIAL
          FROM DESCON A
         WHERE A.BALCO LIKE '3111%')sql" + entity + R"sql(
         GROUP BY 1, 2, 3)sql");
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q))
        writeBalance(job, rec, row.text("CONTA").trimmed(), row.value("SALDOINICIAL").toDouble(),
                     CODIGO_TIPO_CONTA(row.text("BALCO"), row.text("CLASSPI")));
    job.finishRows();
}

void writeSaldoMensal(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    const SqlStatement entity = v.entityCondition(QStringLiteral("A.EMPRESA"));
    RecordBuilder rec(job.file().layout);
    const FileLookup balances = accountBalances(job);

    {
        // clang-format off
        QSqlQuery banks = job.select(R"sql(
            SELECT DISTINCT A.CONTA, A.BALCO, A.CLASSPI
              FROM DESCON A
             WHERE A.BALCO NOT LIKE '3111%')sql" + entity);
        // clang-format on
        const RowValues row(banks);
        while (job.next(banks)) {
            const QString conta = row.text("CONTA");
            writeBalance(job, rec, conta.trimmed(), balances.number({conta}, 0),
                         CODIGO_TIPO_CONTA(row.text("BALCO"), row.text("CLASSPI")));
        }
        // Without a bank account the file stays empty, cash line included.
        if (job.rowsRead() == 0) {
            job.noRows();
            return;
        }
        job.rowsFound();
    }

    // clang-format off
    QSqlQuery cash = job.select(R"sql(
        SELECT DISTINCT A.CONTA, A.BALCO
          FROM DESCON A
         WHERE A.BALCO LIKE '3111%')sql" + entity);
    // clang-format on
    bool anyCash = false;
    double total = 0.0;
    while (cash.next()) {
        anyCash = true;
        total += balances.number({columnText(cash.value(0))}, 1);
    }
    if (cash.lastError().isValid())
        throw ExportFailure(databaseError(cash.lastError()));
    if (anyCash)
        writeBalance(job, rec, cashAccount, total, cashType);
}
