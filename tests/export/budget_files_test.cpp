// Budget structure files (Orcamento, UnidadeOrcamentaria, Programas, Acao,
// Dotacao) written from small databases and compared byte for byte.
#include "ExportDatabase.h"

#include <QVariant>

namespace {

// Every expected record in these suites starts and ends with this six-zero field.
const QString zeros6 = QStringLiteral("000000");

class BudgetFiles : public ExportDatabase {
protected:
    // The run goes past the relationship files, so the delivery is written.
    BudgetFiles() { relateSheetsBeforeExport = true; }
    // Every test starts from entity 1 (code 7) and unit 0201 (code 201). The unit has manager JOAO
    // with CPF 12345678909, registered in VODAV_GESTOR. There is also one budget sheet with an
    // allocation of 1000000 under classification 10/301/0005/2001/3.3.90.39.
    void SetUp() override {
        ExportDatabase::SetUp();
        sql({
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', 7)",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, DT_INSERIR) "
            "VALUES ('01', '02', '01', '0201', 'Secretaria de Saúde', 201, '01.01.2011')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
            "GRUPO, "
            "MODALIDADE, ELEMENTO, DOTAC, EXTRA, BALCO, DT_INSERIR) "
            "VALUES (1, 1, '0201', '10', '301', '0005', '2001', '3', '3', '90', '39', 1000000, 'N', "
            "'331901', '01.01.2011')",
            "INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '123.456.789-09', 'JOAO')",
            "INSERT INTO VODAV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '201', '01.01.2011')",
        });
    }
};

TEST_F(BudgetFiles, OrcamentoIsOneRecordWithoutLineEnd) {
    sql({
        "INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (1, 'PPA', 'NV', '123', "
        "'20.12.2009')",
        "INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (2, 'LDO', 'NV', '45', "
        "'15.06.2010')",
        // Revisions ('RV') are not the approved laws.
        "INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (3, 'LDO', 'RV', '99', "
        "'01.09.2010')",
    });
    exportMonth(1);
    // Adjacent string literals join in C++, so "0123" "2011" is one eight-character field
    // "01232011". The law '123' is padded to four digits before the year.
    EXPECT_TRUE(fileHolds("Orcamento.txt", rec({zeros6,
                                                "2011",     // fiscal year
                                                "20122009", // PPA approval
                                                "0123"
                                                "2011",     // PPA law and year
                                                "15062010", // LDO approval
                                                "0045"
                                                "2011", // LDO law and year
                                                zeros6},
                                               false)));
    // In these tests status "1" goes with a file written without log entries, "0" with a file
    // written but with logged faults, and "3" with nothing written.
    EXPECT_EQ(status(1), "1");
    EXPECT_TRUE(errors(1).isEmpty());
}

TEST_F(BudgetFiles, TwoApprovedPlansOrGuidelinesTakeTheFirstRow) {
    // Two 'NV' guideline laws used to end the run with "multiple rows in singleton select".
    sql({
        "INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (1, 'PPA', 'NV', '123', "
        "'20.12.2009')",
        "INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (2, 'PPA', 'NV', '124', "
        "'21.12.2009')",
        "INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (3, 'LDO', 'NV', '45', "
        "'15.06.2010')",
        "INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (4, 'LDO', 'NV', '46', "
        "'16.06.2010')",
    });
    const ExportResult result = exportMonth(1);
    // With two 'NV' rows per module, the record takes law 123 and law 45, the rows with the lowest
    // IDs. The run still ends as Finished.
    EXPECT_EQ(result.end, ExportEnd::Finished);
    EXPECT_TRUE(
        fileHolds("Orcamento.txt",
                  rec({zeros6, "2011", "20122009", "01232011", "15062010", "00452011", zeros6}, false)));
}

TEST_F(BudgetFiles, NoPlanLeavesOrcamentoEmptyAndLogsIt) {
    exportMonth(1);
    EXPECT_TRUE(fileHolds("Orcamento.txt", QByteArray()));
    EXPECT_EQ(status(1), "3");
    // The ID part between the two bars is empty for this fault.
    EXPECT_EQ(errors(1), QStringList{"PPA/LDO||CADASTRO NÃO ENCONTRADO"});
    EXPECT_EQ(dialogs.texts().value(0),
              "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir");
}

TEST_F(BudgetFiles, PlanWithoutDateOrLawIsWrittenAndReportedOnce) {
    sql({"INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC) VALUES (1, 'PPA', 'NV')"});
    exportMonth(1);
    // A missing approval date is written as 30121899, and a missing law as "0000" followed by the
    // fiscal year.
    EXPECT_TRUE(fileHolds("Orcamento.txt", rec({zeros6, "2011", "30121899",
                                                "0000"
                                                "2011",
                                                "30121899",
                                                "0000"
                                                "2011",
                                                zeros6},
                                               false)));
    // The file is still written, so the status is "0", not "3".
    EXPECT_EQ(status(1), "0");
    // Four faults share TIPO and ID: the log keeps the first.
    EXPECT_EQ(errors(1), QStringList{"PPA/LDO||DATA DA APROVAÇÃO DO PPA INVALIDA"});
}

TEST_F(BudgetFiles, NotExportingInitialFilesSkipsOrcamento) {
    sql({"INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (1, 'PPA', 'NV', '123', "
         "'20.12.2009')"});
    // March is not a month that sends the initial files, so Orcamento stays empty even with a plan
    // registered, and nothing is logged.
    exportMonth(3);
    EXPECT_TRUE(fileHolds("Orcamento.txt", QByteArray()));
    EXPECT_EQ(status(1), "3");
    EXPECT_TRUE(errors(1).isEmpty());
}

TEST_F(BudgetFiles, UnidadeOrcamentaria) {
    sql({
        // A second manager registered for unit 201: one record per CPF.
        "INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (2, '987.654.321-00', 'MARIA')",
        "INSERT INTO VODAV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (2, 2, '201', '01.01.2011')",
        // A unit whose name is longer than the file's 50 characters, without a manager.
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, DT_INSERIR) VALUES ('01', "
        "'03', "
        "'01', '0301', 'Fundo Municipal de Assistência Social e Direitos da Criança', 301, '01.01.2011')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, DOTAC) VALUES (2, 1, '0301', 'N', 10)",
        // Extra-budget sheets do not make a unit.
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '09', '01', "
        "'0901', 'EXTRA', 901)",
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, 1, '0901', 'S')",
    });
    exportMonth(1);
    // Seventy-one blanks fill the part of the record between the CPF and the "4" field.
    const QString blanks(71, QLatin1Char(' '));
    // Names are uppercased and lose their accents. The fund's name is cut at 50 characters, ending
    // in "D". A unit without a manager gets eleven zeros as its CPF. Unit 0901 is absent because
    // its only sheet is extra-budget.
    EXPECT_TRUE(fileHolds(
        "UnidadeOrcamentaria.txt",
        rec({zeros6, "00201", sp("SECRETARIA DE SAUDE", 50), "12345678909", blanks, "4", "000007", zeros6}) +
            rec({zeros6, "00201", sp("SECRETARIA DE SAUDE", 50), "98765432100", blanks, "4", "000007",
                 zeros6}) +
            rec({zeros6, "00301", "FUNDO MUNICIPAL DE ASSISTENCIA SOCIAL E DIREITOS D", "00000000000", blanks,
                 "4", "000007", zeros6})));
    EXPECT_EQ(status(2), "0");
    // The unit without a manager is logged by its CODLO 0301, not by its code 301.
    EXPECT_EQ(errors(2), QStringList{"UNIDADE ORCAMENTARIA|0301|GESTOR NÃO ENCONTRADO"});
}

TEST_F(BudgetFiles, ProgramasAcaoAndDotacao) {
    // Each of the three lines holds 100 characters, and the lines are separated by CR LF.
    const QString objectives = QString(100, QLatin1Char('a')) + "\r\n" + QString(100, QLatin1Char('b')) +
                               "\r\n" + QString(100, QLatin1Char('c'));
    sql({
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0005', 'Saúde da Família', "
        "'01.01.2011')",
        "INSERT INTO TABPROGRAMA (PROGRAMA, DT_INSERIR) VALUES ('0006', '01.01.2011')",
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('2001', 'Manutenção da Saúde', "
        "'2', '01.01.2011')",
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('1001', 'Construção de Posto', "
        "'3', '01.01.2011')",
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('0001', 'Outra', '9', "
        "'01.01.2011')",
        // Same classification twice: one line with the sum; an allocation of 0 is not sent.
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
        "MODALIDADE, ELEMENTO, DOTAC, EXTRA) VALUES (2, 1, '0201', '10', '301', '0005', '2001', '3', '3', "
        "'90', '39', 234567.89, 'N')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
        "MODALIDADE, ELEMENTO, DOTAC, EXTRA) VALUES (3, 1, '0201', '10', '301', '0005', '2001', '3', '3', "
        "'90', '30', 0, 'N')",
    });
    sqlBound("INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0005', ?)", {objectives});
    exportMonth(1);

    // Objectives over three lines: one line of 149 characters and a blank.
    EXPECT_TRUE(fileHolds(
        "Programas.txt",
        rec({zeros6, "0005", sp("SAUDE DA FAMILIA", 70),
             sp(QString(100, QLatin1Char('A')) + " " + QString(48, QLatin1Char('B')), 150), zeros6}) +
            rec({zeros6, "0006", sp("", 70), sp("NADA INFORMADO", 150), zeros6})));
    EXPECT_EQ(errors(3), QStringList{"PROGRAMAS|0006|DENOMINACAO DO PROGRAMA INVALIDO"});
    EXPECT_EQ(status(3), "0");

    // The records are ordered by action code. As expected here, type '2' is written as "2", '3' as
    // "0", and '9' as a blank. The next test shows '1' written as "1".
    EXPECT_TRUE(fileHolds("Acao.txt", rec({zeros6, "0001", sp("OUTRA", 70), " ", zeros6}) +
                                          rec({zeros6, "1001", sp("CONSTRUCAO DE POSTO", 70), "0", zeros6}) +
                                          rec({zeros6, "2001", sp("MANUTENCAO DA SAUDE", 70), "2", zeros6})));
    EXPECT_EQ(status(4), "1");

    // Sheet 1 (1000000) and sheet 2 (234567.89) share a classification, giving 1234567.89, written
    // with thirteen integer digits and a comma. Sheet 3 has element 30 and 0 allocated, so it
    // produces no line.
    EXPECT_TRUE(
        fileHolds("Dotacao.txt", rec({zeros6, "2011", "00201", "10", "301", "0005", "2001", zeros6, "3", "3",
                                      "90", "39", "0000001234567,89", QString(38, QLatin1Char('0'))})));
    EXPECT_EQ(status(5), "1");
}

TEST_F(BudgetFiles, OtherMonthsSendOnlyWhatWasInsertedInTheMonth) {
    sql({
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0005', 'Saúde', '01.01.2011')",
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('2001', 'Manutenção', '1', "
        "'31.03.2011')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
        "MODALIDADE, ELEMENTO, DOTAC, EXTRA, DT_INSERIR) VALUES (2, 2, '0201', '10', '301', '0005', '2002', "
        "'3', '3', "
        "'90', '30', 50, 'N', '01.03.2011')",
    });
    // Outside a consolidated January export, only rows inserted in March count. The program and
    // unit date from January, so their files stay empty. The action inserted on 31.03 is sent.
    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });
    EXPECT_TRUE(fileHolds("Programas.txt", QByteArray()));
    EXPECT_EQ(status(3), "3");
    EXPECT_TRUE(fileHolds("Acao.txt", rec({zeros6, "2001", sp("MANUTENCAO", 70), "1", zeros6})));
    // Entity 2's allocation stays out of an export of entity 1.
    EXPECT_TRUE(fileHolds("Dotacao.txt", QByteArray()));
    EXPECT_TRUE(fileHolds("UnidadeOrcamentaria.txt", QByteArray()));
}

TEST_F(BudgetFiles, GuidelinesLawMissingIsWrittenAsZerosAndReported) {
    sql({"INSERT INTO PPA_CADASTRO (ID, MODULO, TIPO_LANC, LEI, DTAPROV) VALUES (1, 'PPA', 'NV', '12345', "
         "'20.12.2009')"});
    exportMonth(1);
    // A law number longer than its four places pushes the year out of the field.
    EXPECT_TRUE(
        fileHolds("Orcamento.txt",
                  rec({zeros6, "2011", "20122009", "12345201", "30121899", "00002011", zeros6}, false)));
    EXPECT_EQ(status(1), "0");
    EXPECT_EQ(errors(1), QStringList{"PPA/LDO||DATA DA APROVAÇÃO DA LDO INVALIDA"});
}

TEST_F(BudgetFiles, UnitsOfCarriedOverCommitments) {
    sql({
        // A unit of an earlier year's commitment, without a name or a manager.
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '04', '01', "
        "'0401', NULL, 401)",
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (3, 1, '0201', 'N', '321101')",
        // Carried over and still to be paid: one of unit 0401, one of a unit that no longer exists.
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, VADEM, DATAE, CODLO_ANT) VALUES (100, 100, 3, 900, "
        "'02.05.2010', '0401')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, VADEM, DATAE, CODLO_ANT) VALUES (101, 101, 3, 500, "
        "'03.05.2010', '0501')",
    });
    // Unit 0401 comes from carried-over commitment 100 and has no name or manager. Commitment 101
    // points to unit 0501, which is not registered, so its unit code is written as "00000".
    exportMonth(1);
    const QString blanks(71, QLatin1Char(' '));
    EXPECT_TRUE(fileHolds(
        "UnidadeOrcamentaria.txt",
        rec({zeros6, "00201", sp("SECRETARIA DE SAUDE", 50), "12345678909", blanks, "4", "000007", zeros6}) +
            rec({zeros6, "00401", sp("", 50), "00000000000", blanks, "4", "000007", zeros6}) +
            rec({zeros6, "00000", sp("", 50), "00000000000", blanks, "4", "000007", zeros6})));
    EXPECT_EQ(status(2), "0");
    // The log is checked in this order: the name fault, identified by "(CODLO) (code)"; then the
    // manager fault, identified by CODLO; then the code fault, with an empty ID.
    EXPECT_EQ(errors(2), (QStringList{
                             "UNIDADE ORCAMENTARIA|(0401) (401)|DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO",
                             "UNIDADE ORCAMENTARIA|0401|GESTOR NÃO ENCONTRADO",
                             "UNIDADE ORCAMENTARIA||CODIGO DA UNIDADE ORCAMENTARIA INVALIDO",
                         }));
}

TEST_F(BudgetFiles, DotacaoSumsWithoutSignAndWithoutUnit) {
    sql({
        // Reductions larger than the appropriation: the court's field has no sign.
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
        "MODALIDADE, ELEMENTO, DOTAC, EXTRA) VALUES (2, 1, '0201', '10', '301', '0005', '2001', '4', '4', "
        "'90', '52', -150.5, 'N')",
        // A sheet whose budget unit is not registered.
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
        "MODALIDADE, ELEMENTO, DOTAC, EXTRA) VALUES (3, 1, '0999', '4', '122', '5', '2', '3', '1', '90', "
        "'11', 0.07, 'N')",
        // Extra-budget sheets are not appropriations.
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
        "MODALIDADE, ELEMENTO, DOTAC, EXTRA) VALUES (4, 1, '0201', '10', '301', '0005', '2001', '3', '3', "
        "'90', '39', 99, 'S')",
    });
    exportMonth(1);
    const QString zeros38(38, QLatin1Char('0'));
    // The unregistered unit 0999 is written as "00000", and its record comes first. Function '4'
    // is padded to "04", program '5' to "0005", and action '2' to "0002". Sheet 1 from SetUp keeps
    // its 1000000. The -150.5 is written as 150,50, and the extra-budget 99 is left out.
    QByteArray expected = rec({zeros6, "2011", "00000", "04", "122", "0005", "0002", zeros6, "3", "1", "90",
                               "11", "0000000000000,07", zeros38}) +
                          rec({zeros6, "2011", "00201", "10", "301", "0005", "2001", zeros6, "3", "3", "90",
                               "39", "0000001000000,00", zeros38}) +
                          rec({zeros6, "2011", "00201", "10", "301", "0005", "2001", zeros6, "4", "4", "90",
                               "52", "0000000000150,50", zeros38});
    EXPECT_TRUE(fileHolds("Dotacao.txt", expected));
    // The unregistered unit does not lower the file's status, which stays "1".
    EXPECT_EQ(status(5), "1");
}

} // namespace
