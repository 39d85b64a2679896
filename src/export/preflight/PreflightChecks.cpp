/*
 * Runs the pre-flight checks of an export against the database, in the fixed order of the table in
 * run(), and each check reports through the shared m_result. A check returns false to end the run:
 * stop() records its message and shows it as a warning, while checks 6 and 8 first put a report in
 * front of the user (present()) and then ask whether to stop. Any SqlFailure thrown by a query is
 * caught once, in run(), and turned into a Failed result that carries the number of the check that
 * was running. In January, once every check has passed, the insertion dates of three registers are
 * stamped inside one transaction.
 */
#include "export/preflight/PreflightChecks.h"

#include "export/preflight/LastDiaryDate.h"
#include "shell/ClientRecord.h"
#include "shell/SqlPieces.h"
#include "shell/SqlRunner.h"
#include "shell/TransactionGuard.h"
#include "shell/UserDialogs.h"

#include <QDate>
#include <QSet>
#include <QSqlError>

namespace {

// Budget units that had movement in the year: allocations of the budget,
// former units of commitments, and units of commitments carried over and
// still owed on 1 January.
const char* const kUnitsWithMovement =
    "SELECT DISTINCT\r\n   T.CODLO AS \"CODLO\"\r\n FROM TABUNIDADE T\r\n"
    "   INNER JOIN DESDIS D               ON D.CODLO   = T.CODLO\r\n"
    "   INNER JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA\r\n"
    "WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) \r\n"
    "UNION\r\n"
    "SELECT DISTINCT\r\n   P.CODLO_ANT AS \"CODLO\"\r\n FROM DESPES P\r\n"
    "   INNER JOIN TABUNIDADE T          ON T.CODLO = P.CODLO_ANT\r\n"
    "   LEFT JOIN DESDIS D               ON D.FICHA   = P.FICHA\r\n"
    "   LEFT JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA\r\n"
    "WHERE (NOT E.EMPRESA IS NULL) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> ''))\r\n"
    "UNION\r\n"
    "SELECT DISTINCT\r\n   P.CODLO_ANT AS \"CODLO\"\r\n FROM CALCULA_APAGAR(?) C\r\n"
    "   INNER JOIN DESDIS D              ON D.FICHA = C.FICHA\r\n"
    "   INNER JOIN DESPES P              ON P.PKEMP = C.PKEMP\r\n"
    "   LEFT  JOIN TABUNIDADE T          ON T.CODLO = P.CODLO_ANT\r\n"
    "   LEFT  JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA\r\n"
    "WHERE\r\n    (D.BALCO LIKE " CARRIED_OVER_PATTERN ")\r\nAND (C.VADEM > 0)\r\n"
    "AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> ''))";

// Commitments whose allocation matches the carried-over pattern and that are still owed (VADEM >
// 0), but whose date lies inside the fiscal year held in CADCLI.MEXER. Every row found is listed
// by check 8, ordered by entity and then by commitment.
const char* const kCarriedOverInYear =
    "SELECT D.EMPRESA, A.NEMPG, A.DATAE, A.VADEM, A.ANO_RESTO\r\nFROM DESPES A\r\n"
    "INNER JOIN DESDIS D ON D.FICHA = A.FICHA\r\nWHERE\r\n    D.BALCO LIKE " CARRIED_OVER_PATTERN "\r\n"
    "AND EXTRACT(YEAR FROM A.DATAE) = (SELECT MEXER FROM CADCLI)\r\nAND A.VADEM > 0\r\n"
    "ORDER BY D.EMPRESA,  A.NEMPG";

// Drops only trailing whitespace, so "0201  " and "0201" compare equal while " 0201" stays
// distinct. An all-blank string becomes empty.
QString trimmedRight(QString s) {
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

PreflightChecks::PreflightChecks(QSqlDatabase db, ExportRunValues values, CheckReportViewer* viewer)
    : m_db(std::move(db)), m_values(std::move(values)), m_viewer(viewer) {
}

QString PreflightChecks::stopTitle() {
    return QStringLiteral("Lançamento interrompido!!!");
}

// m_result is reset so that a second run on the same object does not keep the first run's reports
// or message. An invalid period fails before any query is made, and its check number stays 0.
PreflightResult PreflightChecks::run() {
    m_result = PreflightResult{};
    if (!m_values.period.isValid()) {
        m_result.outcome = PreflightResult::Outcome::Failed;
        m_result.message = QStringLiteral("Período inválido");
        return m_result;
    }
    // Each check returns false when it ended the run.
    const std::pair<int, bool (PreflightChecks::*)()> checks[] = {
        {1, &PreflightChecks::duplicateBudgetUnits},      {2, &PreflightChecks::registersFilled},
        {3, &PreflightChecks::budgetUnitsRelated},        {4, &PreflightChecks::monthStatistics},
        {5, &PreflightChecks::paymentsSplitByCommitment}, {6, &PreflightChecks::singleChequePerOrder},
        {7, &PreflightChecks::ledgerCoversPeriod},        {8, &PreflightChecks::carriedOverOutsideYear},
    };
    try {
        for (const auto& [number, check] : checks) {
            // The number is set before the check runs, so a SqlFailure thrown inside the check is
            // reported with that check's number.
            m_result.check = number;
            if (number == 1 && !m_values.period.isJanuary())
                continue;
            if (!(this->*check)()) {
                m_result.outcome = PreflightResult::Outcome::Stopped;
                return m_result;
            }
        }
        // Reached only when all eight checks passed, because a stopped check returns above, so a
        // stopped January run stamps nothing.
        if (m_values.period.isJanuary()) {
            m_result.check = 9;
            stampJanuaryInsertion();
        }
    } catch (const SqlFailure& failure) {
        m_result.outcome = PreflightResult::Outcome::Failed;
        m_result.message = failure.message();
        return m_result;
    }
    // A passed run reports check 0; the outcome keeps its default, Passed.
    m_result.check = 0;
    return m_result;
}

// Returning false lets a check end the run with a single `return stop(...)`; run() then sets the
// Stopped outcome.
bool PreflightChecks::stop(const QString& text) {
    m_result.message = text;
    showMessage(text, stopTitle(), MsgIcon::Warning);
    return false;
}

// The report is kept in the result even when there is no viewer.
void PreflightChecks::present(const CheckReport& report) {
    m_result.reports.append(report);
    if (m_viewer)
        m_viewer->show(report);
}

// The first line is always the fiscal year; the client's name, address and CGC follow only when
// the client record is valid.
QStringList PreflightChecks::clientHeader() {
    const ClientRecord client = ClientRecord::of(m_db);
    QStringList header{QStringLiteral("Exercício: ") + m_values.mexer()};
    if (client.isValid())
        header << client.text("CLNT1") << client.text("ENDERE") << client.text("CGC");
    return header;
}

bool PreflightChecks::registersFilled() {
    struct Register {
        const char* table;
        QString message;
    };
    const Register registers[] = {
        {"VODAV_AGENTEPOLITICO",
         QStringLiteral(
             "Não foi Encontrado Nenhum Agente Político Cadastro, Cadastre-os antes de Continuar!\r"
             "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Agentes Políticos\"")},
        {"VODAV_ORDENADOR",
         QStringLiteral(
             "Não foi Encontrado Nenhum Ordenador de Despesa Cadastro, Cadastre-os antes de Continuar!\r"
             "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Ordenadores de Despesas\"")},
        {"VODAV_GESTOR",
         QStringLiteral("Não foi Encontrado Nenhum Gestor Cadastro, Cadastre-os antes de Continuar!\r"
                        "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Gestores\"")},
    };
    // The registers are checked in the order listed, and the first empty one stops the run with
    // its own menu hint. A query that returns no row yields a null QVariant, whose toLongLong() is
    // 0, so that case stops too.
    for (const auto& r : registers) {
        const QVariant total =
            SqlRunner(m_db).value(QStringLiteral("SELECT COUNT(*) TOT FROM %1").arg(QLatin1String(r.table)));
        if (total.toLongLong() == 0)
            return stop(r.message);
    }
    return true;
}

bool PreflightChecks::budgetUnitsRelated() {
    // Units without their SAGRES code come first: they are few (none once the
    // relationship is complete), and only they need the units with movement,
    // whose search reads every commitment of the year.
    const SqlRunner run(m_db);
    const auto unrelated = run.rows("SELECT CODLO FROM TABUNIDADE WHERE TABUNIDADE.CODAUDESP IS NULL");
    if (unrelated.isEmpty())
        return true;
    QSet<QString> withMovement;
    const QDate january(m_values.period.fiscalYear(), 1, 1);
    // The date is bound to the single placeholder, the argument of CALCULA_APAGAR, so that the
    // commitments still owed on 1 January of the fiscal year are counted.
    for (const auto& row : run.rows({QString::fromUtf8(kUnitsWithMovement), {january}}))
        withMovement.insert(trimmedRight(row.value(0).toString()));
    // The units are matched here rather than in an IN list, which Firebird
    // limits to 1500 values and which would need every code quoted.
    for (const auto& row : unrelated)
        if (withMovement.contains(trimmedRight(row.value(0).toString())))
            return stop(QStringLiteral("O Relacionamento de Undiades Orçamentárias Não Está Completo!\r"
                                       "Acesse o Menu \"Relacionamento das Tabelas\" > \"Relacionamento das "
                                       "Unidades Orçamentárias (VELD - SAGRES)\""));
    return true;
}

bool PreflightChecks::monthStatistics() {
    // The statistics register keeps one row per reference "mm/yyyy".
    const auto rows =
        SqlRunner(m_db).rows({QStringLiteral("SELECT CAMPO_01 FROM VODAV_ESTATISTICA WHERE REFERENCIA = ?"),
                              {m_values.period.monthText() + '/' + m_values.mexer()}});
    // Only the first row is read. The check stops when there is no row for the reference (for
    // example "03/2011") or when CAMPO_01 is null or blank.
    if (rows.isEmpty() || rows.first().value(0).isNull() ||
        rows.first().value(0).toString().trimmed().isEmpty())
        return stop(QStringLiteral("Algumas informações devem ser preenchidas no Cadastro de Estatísticas, "
                                   "Corrija antes de Continuar!\r"
                                   "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Estatísticas do "
                                   "Município por Referência (MES/ANO)\""));
    return true;
}

bool PreflightChecks::paymentsSplitByCommitment() {
    // Any order paid in the period with COMP = 'S' that has a split row with a null ID stops the
    // run.
    const SqlStatement sql =
        "SELECT ORDPAG.ORDPG FROM ORDPAG  INNER JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG "
        "WHERE ID IS NULL AND ORDPAG.COMP='S' AND " +
        m_values.period.condition("ORDPAG.DTPAG");
    if (!SqlRunner(m_db).rows(sql).isEmpty())
        return stop(
            QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                           "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                           "\"6-Efetuar Rateio dos cheques p/ empenhos\""));
    return true;
}

bool PreflightChecks::singleChequePerOrder() {
    // The rows are grouped by unit, order, entity, commitment, part and payment year. HAVING
    // COUNT(*) > 1 keeps only the groups with more than one split row, which means more than one
    // cheque or account on the same order part.
    const SqlStatement sql =
        QStringLiteral(
            "SELECT C.CODLO, A.ORDPG, A.EMPRESA, A.NEMPG, A.NUMSUB, EXTRACT(YEAR FROM A.DTLAN), COUNT(*)  "
            "FROM RATEIO_PAGAMENTO A         INNER JOIN DESPES B ON B.PKEMP = A.PKEMP         "
            "INNER JOIN DESFOR D ON D.CODIF = B.CODIF         INNER JOIN DESDIS C ON C.FICHA = B.FICHA       "
            "  "
            "INNER JOIN DESCON E ON E.CONTA = A.CONTA         "
            "INNER JOIN VINCODIGO G ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO  "
            "WHERE ") +
        m_values.period.condition("A.DTLAN") + " AND (B.VADEM > 0) AND (A.CHEQN <> 'DESCONTO') " +
        entityCondition("A.EMPRESA", m_values.onlyEntity()) +
        " GROUP BY 1, 2, 3, 4, 5, 6 HAVING COUNT(*) > 1";
    const auto rows = SqlRunner(m_db).rows(sql);
    if (rows.isEmpty())
        return true;

    // The warning does not end the run by itself: the user decides after the report is shown.
    showMessage(QStringLiteral(
                    "Reveja os pagamentos efetuado com vários cheque ou várias \rcontas numa mesma ordem de "
                    "pagamento. Faça uma parcela para \rcada cheque e/ou conta individualmente.\r\r"
                    "A seguir será demostrado um relatório com as Ordens de pagamentos que \r"
                    "estão nessa situação"),
                stopTitle(), MsgIcon::Warning);

    CheckReport report;
    report.name = QStringLiteral("ordens_varios_cheques");
    report.titleLines = {QStringLiteral("Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado")};
    report.headerLines = clientHeader();
    report.footer = QStringLiteral("Inconsistencias para Exportação de Arquivos para o SAGRES");
    using F = CheckReportColumn::Format;
    report.columns = {
        {QStringLiteral("Entidade"), "EMPRESA", F::Text, 10, Qt::AlignRight},
        {QStringLiteral("Ordem Pag."), "ORDPG", F::Text, 12, Qt::AlignRight},
        {QStringLiteral("Ano"), "ANO", F::Text, 6, Qt::AlignRight},
        {QStringLiteral("Empenho"), "NEMPG", F::Text, 10, Qt::AlignRight},
        {QStringLiteral("Parcela"), "NUMSUB", F::Text, 8, Qt::AlignRight},
        {QStringLiteral("Qtd. de Cheques"), "QTD", F::Text, 15, Qt::AlignRight},
    };
    // The columns are taken by position: 1 order, 2 entity, 3 commitment, 4 part, 5 year, 6 count.
    // The unit (0) is used for grouping but is not shown.
    for (const auto& r : rows)
        report.rows.append({{"EMPRESA", r.value(2)},
                            {"ORDPG", r.value(1)},
                            {"ANO", r.value(5)},
                            {"NEMPG", r.value(3)},
                            {"NUMSUB", r.value(4)},
                            {"QTD", r.value(6)}});
    present(report);

    const QString question = QStringLiteral("Deseja interromper a exportação dos Arquivos ?");
    // Yes ends the run with the question as its message. stop() is not used because a message has
    // already been shown. No lets the run go on to check 7.
    if (dialogs().show(UserMessage{QStringLiteral("Atenção"), question, MsgIcon::Information, BtnYes | BtnNo,
                                   0}) == BtnYes) {
        m_result.message = question;
        return false;
    }
    return true;
}

bool PreflightChecks::ledgerCoversPeriod() {
    const QDate periodEnd = m_values.period.last;
    // For example, with a period ending on 31.03 and a last entry on 15.03, months 3 and 3 pass; a
    // last entry on 28.02 gives 2 < 3 and stops. An empty diary gives an invalid date, which also
    // stops.
    const QDate lastEntry = preflight::lastDiaryDate(m_db);
    // Only the months are compared: the diary belongs to the one fiscal year.
    if (!lastEntry.isValid() || lastEntry.month() < periodEnd.month())
        return stop(QStringLiteral(
            "A data final informada para geração dos arquivos é maior que a ultima data encontrada nos\r"
            "lançamentos do Diário [VELD], esses arquivos só poderão ser gerados no período informado após\r"
            "efetuar os lançamentos de rotina para o mesmo período!"));
    return true;
}

bool PreflightChecks::carriedOverOutsideYear() {
    const auto rows = SqlRunner(m_db).rows(QString::fromUtf8(kCarriedOverInYear));
    if (rows.isEmpty())
        return true;

    showMessage(QStringLiteral("Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!\r"
                               "Será Necessário Corrigir Essas Informações Antes de Continuar\r\r"
                               "Será Exibido a Seguir uma Lista com Todos Esses Empenhos Relacionados\r"
                               "Não é Recomendado Continuar Sem Corrigir Esse Problema!"),
                stopTitle(), MsgIcon::Warning);

    CheckReport report;
    report.name = QStringLiteral("restos_data_exercicio");
    report.titleLines = {
        QStringLiteral("RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO")};
    report.headerLines = clientHeader();
    using F = CheckReportColumn::Format;
    report.columns = {
        {QStringLiteral("Entidade"), "EMPRESA", F::Text, 10, Qt::AlignRight},
        {QStringLiteral("Empenho"), "NEMPG", F::Text, 10, Qt::AlignRight},
        {QStringLiteral("Data do Emp."), "DATAE", F::Date, 12, Qt::AlignLeft},
        {QStringLiteral("Valor Emp."), "VADEM", F::Money, 16, Qt::AlignRight},
        {QStringLiteral("Ano do Restos"), "ANO_RESTO", F::Text, 13, Qt::AlignRight},
    };
    // The report's column keys are the SELECT's own column names, EMPRESA, NEMPG, DATAE, VADEM and
    // ANO_RESTO.
    for (const auto& r : rows)
        report.rows.append(CheckReport::rowOf(r));
    present(report);

    const QString question =
        QStringLiteral("Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?");
    // The choice works as in check 6: Yes stops the run, and No lets the run go on to the January
    // stamp or to the end.
    if (dialogs().show(UserMessage{stopTitle(), question, MsgIcon::Question, BtnYes | BtnNo, 0}) == BtnYes) {
        m_result.message = question;
        return false;
    }
    return true;
}

void PreflightChecks::stampJanuaryInsertion() {
    // All three or none: a half-stamped year would send some registers again
    // in every later month. Rows inserted after January keep their date, so
    // that a January sent again (late or corrected) does not take them out of
    // their own month's files.
    const QDate first(m_values.period.fiscalYear(), 1, 1);
    const QDate february(m_values.period.fiscalYear(), 2, 1);
    // The guard and the runner are given this one handle, so the updates run on the connection
    // whose transaction the guard began.
    QSqlDatabase db = m_db;
    TransactionGuard t(db);
    // A transaction that cannot begin is thrown as a SqlFailure, and run() reports it as Failed at
    // check 9.
    if (!t.started())
        throw SqlFailure(databaseError(t.error()));
    const SqlRunner run(db);
    // An UPDATE that throws leaves this function before commit() is reached.
    for (const char* table : {"DESDIS", "DESCON", "CONPLA_VELD"})
        run.execute({QStringLiteral("UPDATE %1 SET DT_INSERIR = ? WHERE DT_INSERIR IS NULL OR DT_INSERIR < ?")
                         .arg(QLatin1String(table)),
                     {first, february}});
    // A failed commit is thrown in the same way, so a January run only passes once all three
    // updates are committed.
    if (!t.commit())
        throw SqlFailure(databaseError(t.error()));
}
