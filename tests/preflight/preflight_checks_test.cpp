// Each pre-flight check on a small year: the path that ends the run (its
// message, nothing changed) and the path that lets the run go on.
#include "PreflightDatabase.h"
#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "export/preflight/CheckReportLayout.h"
#include "export/preflight/PreflightChecks.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The expected dialog texts are compared whole, with '\r' between the lines of a message.
const QString kStatistics = QStringLiteral(
    "Algumas informações devem ser preenchidas no Cadastro de Estatísticas, Corrija antes de Continuar!\r"
    "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Estatísticas do Município por Referência "
    "(MES/ANO)\"");
const QString kUnits = QStringLiteral("O Relacionamento de Undiades Orçamentárias Não Está Completo!\r"
                                      "Acesse o Menu \"Relacionamento das Tabelas\" > \"Relacionamento das "
                                      "Unidades Orçamentárias (VELD - SAGRES)\"");
const QString kDiary = QStringLiteral(
    "A data final informada para geração dos arquivos é maior que a ultima data encontrada nos\r"
    "lançamentos do Diário [VELD], esses arquivos só poderão ser gerados no período informado após\r"
    "efetuar os lançamentos de rotina para o mesmo período!");
const QString kManagers =
    QStringLiteral("Não foi Encontrado Nenhum Gestor Cadastro, Cadastre-os antes de Continuar!\r"
                   "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Gestores\"");

// Fixture that runs only the pre-flight checks on the base year, with no export and no files
// written. In the stopped cases, r.check holds the number of the check that ended the run. dialogs
// records every message shown and answers questions from its queue.
class Checks : public PreflightDatabase {
protected:
    void SetUp() override {
        PreflightDatabase::SetUp();
        fillBase();
    }

    // Settings for one month of 2011, for entity 1 and a consolidated run unless a test says
    // otherwise.
    ExportRunValues values(int month, bool consolidated = true, int entity = 1) const {
        ExportRunValues v;
        v.period = MonthPeriod::of(month, "2011");
        v.entity = entity;
        v.consolidated = consolidated;
        return v;
    }
    PreflightResult run(int month, bool consolidated = true, int entity = 1) {
        // Each call builds a fresh PreflightChecks without a report viewer. The wait-window part
        // of the two-entities test passes one explicitly.
        return PreflightChecks(db, values(month, consolidated, entity)).run();
    }
    // DT_INSERIR of the three tables the January run stamps, in one text.
    QString insertionDates() const {
        // LIST(DISTINCT ...) joins the dates of all three tables into one comma-separated text,
        // with NULL shown as "null". The base year gives "2011-03-05,2011-03-10". A January stamp
        // adds "2011-01-01", and an undated row left unstamped adds "null".
        return value("SELECT LIST(DISTINCT COALESCE(CAST(DT_INSERIR AS VARCHAR(10)), 'null')) FROM "
                     "(SELECT DT_INSERIR FROM DESDIS UNION ALL SELECT DT_INSERIR FROM DESCON "
                     "UNION ALL SELECT DT_INSERIR FROM CONPLA_VELD)")
            .toString();
    }
};

} // namespace

// March passes on the base data, and the insertion dates stay as they were.
TEST_F(Checks, MarchPassesEveryCheckWithoutAMessage) {
    const PreflightResult r = run(3);
    EXPECT_TRUE(r.passed()) << r.message.toStdString();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_TRUE(r.reports.isEmpty());
    EXPECT_EQ(insertionDates(), "2011-03-05,2011-03-10"); // only January stamps them
}

// Each register case ends the run at check 2 with exactly one warning dialog, titled "Lançamento
// interrompido!!!".
TEST_F(Checks, EmptyRegistersEndTheRunInTheirOrder) {
    const std::pair<QStringList, QString> cases[] = {
        {{"DELETE FROM VODAV_GESTOR"}, kManagers},
        {{"DELETE FROM VODAV_ORDENADOR"},
         "Não foi Encontrado Nenhum Ordenador de Despesa Cadastro, Cadastre-os antes de Continuar!\r"
         "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Ordenadores de Despesas\""},
        {{"DELETE FROM VODAV_AGENTEPOLITICO"},
         "Não foi Encontrado Nenhum Agente Político Cadastro, Cadastre-os antes de Continuar!\r"
         "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Agentes Políticos\""},
    };
    // Emptied one after the other, so each case also has the later registers empty.
    for (const auto& [statements, message] : cases) {
        // Deletions are not undone between cases. Each run also sees the registers emptied by
        // earlier cases, yet it shows only the message listed for its own case.
        sql(statements);
        // Cleared so that texts() holds only this run's dialogs.
        dialogs.shown.clear();
        // February is used, so the January-only unit check (check 1) does not run.
        const PreflightResult r = run(2);
        EXPECT_EQ(r.outcome, PreflightResult::Outcome::Stopped);
        EXPECT_EQ(r.check, 2);
        ASSERT_EQ(dialogs.texts(), QStringList{message});
        EXPECT_EQ(dialogs.last().title, "Lançamento interrompido!!!");
        EXPECT_EQ(dialogs.last().icon, MsgIcon::Warning);
    }
}

// A unit with movement but no SAGRES code stops the run at check 3, in January and in March alike.
TEST_F(Checks, BudgetUnitWithoutSagresCodeStopsEveryMonth) {
    sql("UPDATE TABUNIDADE SET CODAUDESP = NULL");
    for (int month : {1, 3}) {
        dialogs.shown.clear();
        const PreflightResult r = run(month);
        EXPECT_EQ(r.check, 3) << month;
        EXPECT_EQ(dialogs.texts(), QStringList{kUnits}) << month;
    }
    // The January run stopped by check 3 stamped nothing.
    EXPECT_EQ(insertionDates(), "2011-03-05,2011-03-10");

    // A unit without code and without movement does not matter, nor does a
    // year without any unit with movement.
    sql({"UPDATE TABUNIDADE SET CODAUDESP = 201", "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, "
                                                  "NOME) VALUES ('02', '002', '01', '0200201', 'X')"});
    EXPECT_TRUE(run(3).passed());
    // With no DESDIS rows, no unit has movement, so missing codes no longer stop the run.
    sql({"DELETE FROM DESDIS", "UPDATE TABUNIDADE SET CODAUDESP = NULL"});
    EXPECT_TRUE(run(3).passed());
}

// The unit check also covers the unit in a commitment's CODLO_ANT. Unit 0200301 has no code, so
// March stops at check 3.
TEST_F(Checks, FormerUnitOfACommitmentNeedsItsCodeToo) {
    sql({"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '003', '01', "
         "'0200301', 'Y')",
         "INSERT INTO DESPES (PKEMP, NEMPG, EMPRESA, FICHA, DATAE, VADEM, CODLO_ANT) "
         "VALUES (10, 10, 1, 1, '15.03.2011', 50, '0200301')"});
    EXPECT_EQ(run(3).check, 3);
}

// Check 4 needs March's statistics row with CAMPO_01 filled. A NULL field stops the run just as a
// missing row does, and the message goes into the result as well as into the dialog.
TEST_F(Checks, StatisticsOfTheMonthAreNeeded) {
    EXPECT_TRUE(run(3).passed());
    sql("UPDATE VODAV_ESTATISTICA SET CAMPO_01 = NULL WHERE REFERENCIA = '03/2011'");
    EXPECT_EQ(run(3).check, 4);
    sql("DELETE FROM VODAV_ESTATISTICA WHERE REFERENCIA = '03/2011'");
    dialogs.shown.clear();
    const PreflightResult r = run(3);
    EXPECT_EQ(r.check, 4);
    EXPECT_EQ(r.message, kStatistics);
    EXPECT_EQ(dialogs.texts(), QStringList{kStatistics});
}

// A payment dated 20 March whose split row has no ID stops March at check 5. February's statistics
// are added so February gets past check 4 and then passes, which shows that only the payment's own
// month is checked.
TEST_F(Checks, PaymentNotSplitByCommitmentStops) {
    sql({"INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP) VALUES (7, 1, '20.03.2011', 'S')",
         "INSERT INTO RATEIO_PAGAMENTO (SEQ, ID, ORDPG) VALUES (1, NULL, 7)",
         "INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('02/2011', 10)"});
    EXPECT_TRUE(run(2).passed()); // paid in another month
    dialogs.shown.clear();
    const PreflightResult r = run(3);
    EXPECT_EQ(r.check, 5);
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                          "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                          "\"6-Efetuar Rateio dos cheques p/ empenhos\""});
    // Giving the split row an ID lets March pass.
    sql("UPDATE RATEIO_PAGAMENTO SET ID = 1");
    EXPECT_TRUE(run(3).passed());
}

// Order 9 is paid with cheques 100 and 101 for the same commitment and parcel. Check 6 shows its
// report and then asks whether to stop.
TEST_F(Checks, OrderPaidWithTwoChequesShowsTheReportAndAsks) {
    sql({"INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR')",
         "INSERT INTO VINGRUPO (VINGRUPO) VALUES ('001')",
         "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('001', '001')",
         "INSERT INTO DESPES (PKEMP, NEMPG, EMPRESA, FICHA, CODIF, VINGRUPO, VINCODIGO, DATAE, VADEM) "
         "VALUES (20, 20, 1, 1, 1, '001', '001', '02.03.2011', 300)",
         "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA) VALUES ('555', '001', '311201', 1)",
         "INSERT INTO RATEIO_PAGAMENTO (SEQ, ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, VALOR, "
         "DTLAN, EMPRESA) "
         "VALUES (1, 1, 9, 20, 20, 1, '555', '100', 100, '12.03.2011', 1)",
         "INSERT INTO RATEIO_PAGAMENTO (SEQ, ID, ORDPG, PKEMP, NEMPG, NUMSUB, CONTA, CHEQN, VALOR, "
         "DTLAN, EMPRESA) "
         "VALUES (2, 2, 9, 20, 20, 1, '555', '101', 100, '12.03.2011', 1)"});

    // Answers are consumed in dialog order: Ok for the notice, then Yes to stop.
    dialogs.answers.enqueue(BtnOk);
    dialogs.answers.enqueue(BtnYes);
    PreflightResult r = run(3);
    EXPECT_EQ(r.outcome, PreflightResult::Outcome::Stopped);
    EXPECT_EQ(r.check, 6);
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(
        dialogs.shown[0].text.startsWith("Reveja os pagamentos efetuado com vários cheque ou várias \r"));
    EXPECT_EQ(dialogs.shown[1].text, "Deseja interromper a exportação dos Arquivos ?");
    EXPECT_EQ(dialogs.shown[1].title, "Atenção");
    ASSERT_EQ(r.reports.size(), 1);
    const CheckReport& report = r.reports.first();
    EXPECT_EQ(report.titleLines,
              QStringList{"Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado"});
    EXPECT_EQ(report.footer, "Inconsistencias para Exportação de Arquivos para o SAGRES");
    // The header lines hold the exercise year followed by the base year's client data.
    EXPECT_EQ(report.headerLines, QStringList({"Exercício: 2011", "PREFEITURA DE TESTE", "PRACA CENTRAL, 1",
                                               "01.234.567/0001-89"}));
    ASSERT_EQ(report.rows.size(), 1);
    QStringList cells;
    // Renders row 0 as "caption=text" cells in column order.
    for (int c = 0; c < report.columns.size(); ++c)
        cells << report.columns[c].caption + "=" + report.cell(0, c);
    // "Qtd. de Cheques=2" counts the two split rows of the same order, commitment and parcel.
    EXPECT_EQ(cells, QStringList({"Entidade=1", "Ordem Pag.=9", "Ano=2011", "Empenho=20", "Parcela=1",
                                  "Qtd. de Cheques=2"}));

    // "No" goes on; another entity's export does not see the order at all.
    dialogs.shown.clear();
    // Answering No lets the checks go on. Both answers are queued again because the notice and the
    // question come back.
    dialogs.answers.enqueue(BtnOk);
    dialogs.answers.enqueue(BtnNo);
    EXPECT_TRUE(run(3).passed());
    dialogs.shown.clear();
    // Entity 2 alone, not consolidated, never sees entity 1's order, so no dialog appears at all.
    EXPECT_TRUE(run(3, false, 2).passed());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Check 7 compares the diary's last date with the month of the period end. 28 February stops
// March, 1 March is enough, and an empty diary stops as well.
TEST_F(Checks, DiaryMustReachTheMonthOfThePeriodEnd) {
    sql("UPDATE CONDIA SET DATAE = '28.02.2011'");
    PreflightResult r = run(3);
    EXPECT_EQ(r.check, 7);
    EXPECT_EQ(dialogs.texts(), QStringList{kDiary});
    sql("UPDATE CONDIA SET DATAE = '01.03.2011'");
    EXPECT_TRUE(run(3).passed());
    sql("DELETE FROM CONDIA");
    EXPECT_EQ(run(3).check, 7);
}

// A commitment carried over from 2010 but dated 5 January 2011 triggers check 8's report and
// question.
TEST_F(Checks, CarriedOverCommitmentDatedInTheYearAsks) {
    sql({"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (2, 1, '0200101', 'N', '321101')",
         "INSERT INTO DESPES (PKEMP, NEMPG, EMPRESA, FICHA, DATAE, VADEM, ANO_RESTO) "
         "VALUES (30, 31, 1, 2, '05.01.2011', 1234.5, '2010')"});
    dialogs.answers.enqueue(BtnOk);
    dialogs.answers.enqueue(BtnYes);
    PreflightResult r = run(3);
    EXPECT_EQ(r.check, 8);
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(
        "Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!\r"));
    EXPECT_EQ(dialogs.shown[1].text,
              "Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?");
    ASSERT_EQ(r.reports.size(), 1);
    const CheckReport& report = r.reports.first();
    EXPECT_EQ(report.titleLines,
              QStringList{"RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO"});
    QStringList cells;
    for (int c = 0; c < report.columns.size(); ++c)
        cells << report.columns[c].caption + "=" + report.cell(0, c);
    // Dates are shown as dd/MM/yyyy and money as "1.234,50".
    EXPECT_EQ(cells, QStringList({"Entidade=1", "Empenho=31", "Data do Emp.=05/01/2011",
                                  "Valor Emp.=1.234,50", "Ano do Restos=2010"}));
    dialogs.answers.enqueue(BtnOk);
    dialogs.answers.enqueue(BtnNo);
    // Answering No lets the remaining checks pass.
    EXPECT_TRUE(run(3).passed());
}

TEST_F(Checks, JanuaryStampsInsertionDatesOnlyAfterEveryCheckPassed) {
    // Stopped by a later check: nothing stamped.
    sql("UPDATE CONDIA SET DATAE = '31.01.2011'");
    sql("DELETE FROM VODAV_ESTATISTICA WHERE REFERENCIA = '01/2011'");
    EXPECT_EQ(run(1).check, 4);
    // Stopped at check 4, the run stamped nothing.
    EXPECT_EQ(insertionDates(), "2011-03-05,2011-03-10");

    sql({"INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('01/2011', 3)",
         "UPDATE DESCON SET DT_INSERIR = NULL"});
    dialogs.shown.clear();
    // The base data gives January no report to show, so no dialog appears.
    EXPECT_TRUE(run(1).passed());
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Rows without a date are stamped; those inserted in March keep their date,
    // so that a January sent again leaves March's files as they were.
    EXPECT_EQ(insertionDates(), "2011-01-01,2011-03-05,2011-03-10");
}

// Check 1 runs in January only. A unit whose carried-over commitment sits in another entity's
// allocation is reported, and the user is asked whether to stop.
TEST_F(Checks, JanuaryUnitWithTwoEntitiesReportsAndAsks) {
    // A carried-over commitment of unit 0200101 sits in entity 2's allocation.
    sql({"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (3, 2, NULL, 'N', '321101')",
         "INSERT INTO DESPES (PKEMP, NEMPG, EMPRESA, FICHA, DATAE, VADEM, CODLO_ANT, ANO_RESTO) "
         "VALUES (40, 41, 2, 3, '10.12.2010', 80, '0200101', '2010')",
         "UPDATE CONDIA SET DATAE = '31.01.2011'", "DELETE FROM VODAV_GESTOR"});

    // Yes: the run ends before the register checks.
    dialogs.answers.enqueue(BtnOk);
    dialogs.answers.enqueue(BtnYes);
    PreflightResult r = run(1);
    // Yes ends the run at check 1, before the emptied manager register is reached.
    EXPECT_EQ(r.check, 1);
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("Existem Unidade Orçamentárias Duplicadas,\r"));
    EXPECT_EQ(dialogs.shown[1].text,
              "Foi Encontrado Problemas com as Unidades Orçamentárias!, Deseja Interromper a Exportação?");
    ASSERT_EQ(r.reports.size(), 1);
    const CheckReport& report = r.reports.first();
    EXPECT_EQ(report.titleLines,
              QStringList({"RELAÇÃO DE EMPENHO COM UNIDADE ORÇAMENTÁRIA DIFERENTE",
                           "OU GESTORES / ORDENADORES IGUAIS COM DUAS OU MAIS UNIDADES ORÇAMENTÁRIAS"}));
    // This report asks for shaded alternate rows, unlike the other check reports shown.
    EXPECT_TRUE(report.shadeAlternateRows);
    QStringList lines;
    for (int row = 0; row < report.rows.size(); ++row) {
        QStringList cells;
        for (int c = 0; c < report.columns.size(); ++c)
            cells << report.cell(row, c);
        lines << cells.join('|');
    }
    // Rows read as unit, commitment, date, entity, status and a last column left empty here.
    // Entity 1's row has commitment 0 and status OK, while entity 2's commitment 41 has status
    // CORRIJIR.
    EXPECT_EQ(lines, QStringList({"0200101|0|01/01/2011|1 - PREFEITURA MUNICIPAL|OK|",
                                  "0200101|41|10/12/2010|2 - FUNDO MUNICIPAL DE SAUDE|CORRIJIR|"}));
    // Nothing is stamped, and the new DESDIS row keeps its NULL date.
    EXPECT_EQ(insertionDates(), "2011-03-05,2011-03-10,null");

    // No: the checks go on, and the manager register stops the run.
    dialogs.shown.clear();
    dialogs.answers.enqueue(BtnOk);
    dialogs.answers.enqueue(BtnNo);
    r = run(1);
    // Answering No gets past check 1, and the empty manager register ends the run at check 2.
    EXPECT_EQ(r.check, 2);
    EXPECT_EQ(dialogs.texts().last(), kManagers);

    // The wait window covers the whole check, report and question included.
    struct Recorder : CheckReportViewer {
        QStringList events;
        void show(const CheckReport&) override { events << "report"; }
        void waitStarted() override { events << "wait"; }
        void waitFinished() override { events << "done"; }
    } viewer;
    dialogs.answers.enqueue(BtnOk);
    dialogs.answers.enqueue(BtnYes);
    // The viewer is passed as the third argument, and the queued Ok and Yes serve this run's
    // notice and question.
    PreflightChecks(db, values(1), &viewer).run();
    EXPECT_EQ(viewer.events, QStringList({"wait", "report", "done"}));

    // Not January: the check does not run.
    dialogs.shown.clear();
    // In February check 1 does not run, so the empty manager register stops the run at check 2.
    EXPECT_EQ(run(2).check, 2);
    EXPECT_EQ(dialogs.texts(), QStringList{kManagers});
}

// A second manager, with its own CPF, for unit 201 gives the January report one row per manager
// CPF for unit 0200101.
TEST_F(Checks, JanuaryUnitWithTwoManagersReportsEachManager) {
    sql({"UPDATE CONDIA SET DATAE = '31.01.2011'",
         "INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (2, '22255588846', 'MARIA', '1')",
         "INSERT INTO VODAV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (2, 2, '201', '01.01.2011')"});
    dialogs.answers << BtnOk << BtnYes;
    const PreflightResult r = run(1);
    EXPECT_EQ(r.check, 1);
    ASSERT_EQ(r.reports.size(), 1);
    const CheckReport& report = r.reports.first();
    QStringList lines;
    for (int row = 0; row < report.rows.size(); ++row) {
        QStringList cells;
        for (int c = 0; c < report.columns.size(); ++c)
            cells << report.cell(row, c);
        lines << cells.join('|');
    }
    // Sorted so the expectation does not depend on the order of the report rows.
    lines.sort();
    EXPECT_EQ(lines, QStringList({"0200101|0|01/01/2011|1 - PREFEITURA MUNICIPAL|OK|11144477735",
                                  "0200101|0|01/01/2011|1 - PREFEITURA MUNICIPAL|OK|22255588846"}));
    EXPECT_EQ(dialogs.shown.size(), 2);
}

TEST_F(Checks, DatabaseErrorEndsTheChecksWithItsText) {
    // A second client record makes the carried-over check's sub-select fail.
    sql({"INSERT INTO CADCLI (MEXER) VALUES ('2012')",
         "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (2, 1, 'N', '321101')",
         "INSERT INTO DESPES (PKEMP, NEMPG, EMPRESA, FICHA, DATAE, VADEM) VALUES (30, 31, 1, 2, "
         "'05.01.2010', 5)"});
    // The database error ends the run at check 8 with outcome Failed and the database's text in
    // the message. The checks themselves show no dialog for it.
    const PreflightResult r = run(3);
    EXPECT_EQ(r.outcome, PreflightResult::Outcome::Failed);
    EXPECT_EQ(r.check, 8);
    EXPECT_TRUE(r.message.contains("multiple rows in singleton select")) << r.message.toStdString();
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Lays out a report with enough rows to need more than one page and checks what the pages carry.
TEST(CheckReportLayout, PagesCarryTitleHeaderColumnsRowsAndFooter) {
    CheckReport report;
    report.name = "teste";
    report.titleLines = {"RELAÇÃO DE TESTE", "SEGUNDA LINHA"};
    report.headerLines = {"Exercício: 2011", "PREFEITURA DE TESTE", "PRACA CENTRAL, 1", "01.234.567/0001-89"};
    report.footer = "Inconsistencias para Exportação de Arquivos para o SAGRES";
    report.shadeAlternateRows = true;
    using F = CheckReportColumn::Format;
    // Each column gives its caption, the row key it reads, a format, a width and an alignment. The
    // key picks the value out of each row map.
    report.columns = {{"Empenho", "NEMPG", F::Text, 10, Qt::AlignRight},
                      {"Data do Emp.", "DATAE", F::Date, 12, Qt::AlignLeft},
                      {"Valor Emp.", "VADEM", F::Money, 16, Qt::AlignRight}};
    // Row i has the date 1 + i % 28 December 2010 and the amount -1234.5 times i. Row 1 gives
    // "02/12/2010" and "-1.234,50", both checked on page one.
    for (int i = 1; i <= 80; ++i)
        report.rows.append({{"NEMPG", i}, {"DATAE", QDate(2010, 12, 1 + i % 28)}, {"VADEM", -1234.5 * i}});

    const ReportDocument doc = checkReportDocument(report);
    ASSERT_TRUE(doc.ok());
    // The 80 rows must spill onto at least a second page.
    ASSERT_GE(doc.pages.size(), 2);
    // The first page must hold the titles, header, column captions, formatted data, page numbering
    // and footer.
    const QString first = doc.pageText(0);
    for (const char* expected :
         {"RELAÇÃO DE TESTE", "SEGUNDA LINHA", "Exercício: 2011", "PREFEITURA DE TESTE", "01.234.567/0001-89",
          "Empenho", "Data do Emp.", "Valor Emp.", "02/12/2010", "-1.234,50", "Página 1 de",
          "Inconsistencias para Exportação"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected;
    // Header and column titles again on the next page.
    EXPECT_TRUE(doc.pageText(1).contains("RELAÇÃO DE TESTE"));
    // The second page repeats the title and the column captions.
    EXPECT_TRUE(doc.pageText(1).contains("Valor Emp."));
}
