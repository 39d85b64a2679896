// Supplier and excess-revenue files: Fornecedores.txt (31), every supplier
// with a commitment dated up to the month's last day (the whole list to
// date, every month), and ExcessoArrecadacao.txt (32), the month's allocation
// amendments made on account of revenue collected above the forecast.
#include "export/writers/SupplierFiles.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "sagres/FieldFormat.h"
#include "sagres/RecordBuilder.h"
#include "sagres/RowValues.h"
#include "shell/CnpjCheck.h"
#include "shell/CpfCheck.h"

namespace {
const QString fornecedores = QStringLiteral("FORNECEDORES");
const QString invalidDocument = QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO");

// A document and name registered more than once, whatever their commitments:
// the accountant merges them with the suite's supplier tool.
void reportDuplicates(ExportFileJob& job) {
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT A.INSMF, A.NOME, COUNT(*)
          FROM DESFOR A
         WHERE NOT A.INSMF IS NULL
         GROUP BY A.INSMF, A.NOME
        HAVING COUNT(*) > 1)sql");
    // clang-format on
    const RowValues row(q);
    while (job.next(q))
        job.error(fornecedores, row.text("INSMF"), QStringLiteral("FORNECEDOR EM DUPLICIDADE"),
                  QStringLiteral("INFORME NESSE MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS"));
}
} // namespace

void writeFornecedores(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    reportDuplicates(job);
    // Only the supplier rows decide whether the file has anything: without
    // them it is "3", even when duplicates were reported.
    const qint64 duplicates = job.rowsRead();

    // A supplier without city or state takes the municipality's own.
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT A.INSMF, A.NOME, A.CODIF,
               COALESCE(A.CEPCI, (SELECT FIRST 1 CADCLI.CID FROM CADCLI)) AS CEPCI,
               COALESCE(A.UF, (SELECT FIRST 1 CADCLI.EST FROM CADCLI)) AS UF
          FROM DESFOR A
          INNER JOIN DESPES E ON E.CODIF = A.CODIF
          INNER JOIN DESDIS D ON D.FICHA = E.FICHA
         WHERE E.DATAE <= )sql" + boundValue(v.period.last) + v.entityCondition("D.EMPRESA"));
    // clang-format on
    const RowValues row(q);
    const QString solucao =
        QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        const QString insmf = row.text("INSMF");
        const QString nome = row.text("NOME");
        const QString codif = row.text("CODIF");
        const QString cidade = row.text("CEPCI");
        const QString uf = row.text("UF");
        // A CPF is typed as 000.000.000-00 (14 characters), a CNPJ as 00.000.000/0000-00 (18).
        const bool person = insmf.size() == 14;
        const auto fail = [&](const QString& erro) { job.error(fornecedores, codif, erro, solucao); };

        if (insmf.trimmed().isEmpty())
            fail(invalidDocument);
        else if (nome.trimmed().isEmpty())
            fail(QStringLiteral("NOME DO FORNECEDOR INVALIDO"));
        else if (insmf.size() < 14)
            fail(invalidDocument);
        if (cidade.trimmed().isEmpty())
            fail(QStringLiteral("CIDADE DO FORNECEDOR INVALIDO"));
        if (uf.trimmed().isEmpty())
            fail(QStringLiteral("UF DO FORNECEDOR INVALIDO"));
        if (person && !isValidCpf(insmf.trimmed()))
            fail(invalidDocument);
        if (!person && insmf.size() == 18 && !isValidCnpj(insmf.trimmed()))
            fail(invalidDocument);

        const QString document = LIMPA_TEXTO(insmf);
        rec.fromRow(row)
            .set("INSMF", document.isEmpty() ? LIMPA_TEXTO(codif) : insmf)
            .set("TIPO", person ? QStringLiteral("1") : QStringLiteral("2"))
            .set("CIDADE", cidade);
        job.write(rec);
    }
    if (job.rowsRead() == duplicates)
        job.noRows();
}

void writeExcessoArrecadacao(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT S.DTLAN, R.CODRE, S.VALOR
          FROM DESALD S
          INNER JOIN RECDIS R ON R.FICHA = S.FICHA
         WHERE S.IE = 2)sql" + v.entityCondition("R.EMPRESA") + " AND " + v.monthCondition("S.DTLAN"));
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        rec.fromRow(row).set("CODRE", SO_NUMEROS(row.text("CODRE")));
        job.write(rec);
    }
    job.finishRows();
}
