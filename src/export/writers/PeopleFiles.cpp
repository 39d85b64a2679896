// People and statistics files: AgentePolitico.txt (38), Ordenador.txt (39),
// Gestor.txt (40) and DadosEstatisticos.txt (41).
//
// The January file of agents sends every agent registered up to the end of
// January (the court's first delivery of the year); the other months send
// only the agents registered within the month. Authorisers and managers are
// sent in the month their period starts or ends.
#include "export/writers/PeopleFiles.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "export/writers/LeftOutRows.h"
#include "sagres/RecordBuilder.h"
#include "sagres/RowValues.h"
#include "shell/CpfCheck.h"

namespace {
bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}
} // namespace

void writeAgentePolitico(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    const bool january = v.period.isJanuary();
    // January sends the register whole, up to the month's end.
    const SqlStatement period =
        january ? "DATA <= " + boundValue(v.period.last) : v.monthCondition(QStringLiteral("DATA"));
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA
          FROM VODAV_AGENTEPOLITICO
         WHERE )sql" + period);
    // clang-format on
    const RowValues row(q);
    const QString tipo = QStringLiteral("AGENTE POLITICO");
    const QString solucao = QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS");
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        const QString cpf = row.text("CPF");
        const QString rg = row.text("RG");
        const QString orgao = row.text("ORGAO");
        const QString email = row.text("EMAIL");
        const QString kind = row.text("TIPO");
        // Every check of an agent has the same tag and ID: the log keeps the first.
        if (blank(kind) || kind.trimmed() == QLatin1String("6"))
            job.error(tipo, cpf, QStringLiteral("TIPO INVÁLIDO OU NÃO INFORMADO"), solucao);
        if (row.value("DATA").isNull())
            job.error(tipo, cpf, QStringLiteral("DATA DE CADASTRO INVALIDA"), solucao);
        if (blank(email))
            job.error(tipo, cpf, QStringLiteral("EMAIL NO CADASTRO INVALIDA"), solucao);
        if (!isValidCpf(cpf.trimmed()))
            job.error(tipo, cpf, QStringLiteral("CPF AGENTE POLITICO INVALIDO"), solucao);
        if (blank(rg))
            job.error(tipo, cpf, QStringLiteral("RG NO CADASTRO INVALIDA"), solucao);
        if (blank(orgao))
            job.error(tipo, cpf, QStringLiteral("ORGAO EXPEDITOR NO CADASTRO INVALIDA"), solucao);
        rec.fromRow(row);
        job.write(rec);
    }
    if (job.rowsRead() == 0 && january)
        // January sends the register whole: an empty one is a problem to report.
        job.error(tipo, {}, QStringLiteral("NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!"),
                  solucao);
    job.finishRows();
}

void writeOrdenador(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    const int month = v.period.first.month();
    // The entity's units are those of its budget classification, by the
    // second to sixth characters of the accounting code.
    // clang-format off
    const SqlStatement entity = v.consolidated ? SqlStatement() : R"sql(
           AND EXISTS (SELECT DISTINCT SUBSTRING(T.CODLO FROM 2 FOR 5)
                         FROM TABUNIDADE T
                         LEFT  JOIN DESORC D ON D.CODLO = T.CODLO
                         LEFT  JOIN VODAV_GESTOR G ON )sql" + registerUnitNumber(QStringLiteral("G.UNIDADE")) + R"sql( = T.CODAUDESP
                         INNER JOIN VODAV_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG
                        WHERE D.EMPRESA = )sql" + boundValue(v.entity) + R"sql(
                          AND SUBSTRING(T.CODLO FROM 2 FOR 5) = O.UNIDADE))sql";
    // Unit codes are compared as numbers: "00012" in the register is unit 12;
    // a row without unit stands for unit 0, one whose unit is not a number
    // matches none (logged with Empenhos.txt).
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE, A.CPF, O.DTINI, O.DTFIM
          FROM VODAV_ORDENADOR O
          INNER JOIN VODAV_AGENTEPOLITICO A ON O.CODIGO_AG = A.CODIGO
          INNER JOIN TABUNIDADE T
                  ON CAST(COALESCE(T.CODAUDESP,0) AS INTEGER) =
                     CASE WHEN O.UNIDADE IS NULL THEN 0 ELSE )sql" + registerUnitNumber(QStringLiteral("O.UNIDADE")) + R"sql( END
         WHERE (EXTRACT(MONTH FROM O.DTINI) = )sql" + boundValue(month) +
        " OR EXTRACT(MONTH FROM O.DTFIM) = " + boundValue(month) + ")" + entity);
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        // The end of the period is selected but the court's record has no place for it.
        rec.fromRow(row);
        job.write(rec);
    }
    job.finishRows();
}

void writeGestor(ExportFileJob& job) {
    const int month = job.values().period.first.month();
    // No unit: a manager of several units over the same period is one line.
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT A.CPF, G.DTINI, G.DTFIM
          FROM VODAV_GESTOR G
          INNER JOIN VODAV_AGENTEPOLITICO A ON G.CODIGO_AG = A.CODIGO
         WHERE EXTRACT(MONTH FROM G.DTINI) = )sql" + boundValue(month) +
        " OR EXTRACT(MONTH FROM G.DTFIM) = " + boundValue(month));
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        rec.fromRow(row);
        job.write(rec);
    }
    job.finishRows();
}

void writeDadosEstatisticos(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT REFERENCIA,
               CAMPO_01, CAMPO_02, CAMPO_03, CAMPO_04, CAMPO_05, CAMPO_06, CAMPO_07,
               CAMPO_08, CAMPO_09, CAMPO_10, CAMPO_11, CAMPO_12, CAMPO_13, CAMPO_14,
               CAMPO_15, CAMPO_16, CAMPO_17, CAMPO_18, CAMPO_19, CAMPO_20, CAMPO_21
          FROM VODAV_ESTATISTICA
         WHERE REFERENCIA = )sql" + boundValue(v.period.monthText() + QLatin1Char('/') + v.mexer()));
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        rec.fromRow(row);
        job.write(rec);
    }
    job.finishRows();
}
