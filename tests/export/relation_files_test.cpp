// Relationship files (RelacionamentoReceitaOrcamentaria, RelacionamentoReceitaExtra,
// RelacionamentoDespesaExtra) written from a small database and compared byte
// for byte, with the court's code lists in the table-definition folder.
#include "ExportDatabase.h"

#include "demo/DemoCodeLists.h"

#include <QFile>

namespace {

// Six zeros open and close every expected record built in this file.
const QString zeros6 = QStringLiteral("000000");

// Expected line of RelacionamentoReceitaOrcamentaria.txt. It holds the revenue code, its name and
// the related SAGRES code at widths 9, 80 and 9, then the fourteen-digit account as given.
QByteArray budgetRevenue(const QString& code, const QString& name, const QString& tce,
                         const QString& account) {
    return rec({zeros6, sp(code, 9), sp(name, 80), sp(tce, 9), account, zeros6});
}

// Expected line of both extra-budget relation files: the fourteen-digit account, then the
// eight-digit related code.
QByteArray extra(const QString& account, const QString& tce) {
    return rec({zeros6, account, tce, zeros6});
}

// Prefix of every error logged for file 8.
const char* budgetTag = "RELACIONAMENTO RECEITA ORÇAMENTÁRIA";

// Every test starts from the same data: three court code lists in the installation's
// table-definition folder. Alongside them are revenue and expense sheets of entities 1 to 3, set
// up to reach each rule of files 8, 9 and 10.
class RelationFiles : public ExportDatabase {
protected:
    // The base set-up runs first, because the rows below go through its sql helper. A fresh
    // TestInstallation then supplies the folder the lists are written to.
    void SetUp() override {
        ExportDatabase::SetUp();
        installation = std::make_unique<TestInstallation>();
        QString error;
        // writeCodeList reports a failure through error, and the assertion prints it.
        ASSERT_TRUE(writeCodeList(list("VODAV_RECEITAORC_2010.XML"),
                                  {{"11120400", "Imposto de Renda Retido"},
                                   {"11120499", "Outros"},
                                   {"11120200", "IPTU"},
                                   {"13250000", "Remuneração de Depósitos"}},
                                  &error))
            << error.toStdString();
        // The extra-budget lists come from the demo code lists; a failure here is asserted without
        // the error text.
        ASSERT_TRUE(writeCodeList(list("VODAV_RECEITAEXT_2010.XML"), extraRevenueCodes(), &error));
        ASSERT_TRUE(writeCodeList(list("VODAV_DESPESAEXT_2010.XML"), extraExpenseCodes(), &error));
        // RECTAB gives each revenue code its name. RECDIS and DESDIS are the sheets: EXTRA 'N'
        // marks budget and 'S' extra-budget. COD_TCE holds the related court code, and EXP_TCE 'S'
        // marks a sheet that is sent.
        sql({
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.04.00.00', 'Imposto s/ a Renda - Retido na "
            "Fonte')",
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1325.00.00.00', 'Remuneração de Depósitos')",
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('8001.01.00.00', 'INSS')",
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('8002.01.00.00', 'Transferências')",
            // One revenue code moved by two entities with different SAGRES codes.
            "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR, COD_TCE, EXP_TCE) "
            "VALUES (1, '1112.04.00.00', 1, 'N', 1000, '11120499', 'S')",
            "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR, COD_TCE, EXP_TCE) "
            "VALUES (2, '1112.04.00.00', 2, 'N', 500, '11120400', 'S')",
            // Collected only in February: nothing in March, no forecast.
            "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR, COD_TCE, EXP_TCE) "
            "VALUES (3, '1112.02.00.00', 1, 'N', 0, '11120200', 'S')",
            "INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (1, 3, '10.02.2011', 100)",
            // Collected in March, related with dots to a code the court does not have; no name.
            "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR, COD_TCE, EXP_TCE) "
            "VALUES (4, '1722.01.01.00', 1, 'N', 0, '1722.01.01', 'S')",
            "INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (2, 4, '15.03.2011', 250)",
            // Related to an empty text: not caught before, reported on the row.
            "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR, COD_TCE, EXP_TCE) "
            "VALUES (5, '1325.00.00.00', 1, 'N', 100, '', 'S')",
            // Not sent to SAGRES: no code needed.
            "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR, COD_TCE, EXP_TCE) "
            "VALUES (6, '1990.00.00.00', 1, 'N', 100, NULL, 'N')",

            // Extra-budget revenue.
            "INSERT INTO RECDIS (FICHA, CODRE, BALCO, EMPRESA, EXTRA, COD_TCE, EXP_TCE) "
            "VALUES (10, '8001.01.00.00', '323101', 1, 'S', '10000069', 'S')",
            "INSERT INTO RECDIS (FICHA, CODRE, BALCO, EMPRESA, EXTRA, COD_TCE, EXP_TCE) "
            "VALUES (11, '8001.01.00.00', '323101', 2, 'S', '10000068', 'S')",
            "INSERT INTO RECDIS (FICHA, CODRE, BALCO, EMPRESA, EXTRA, COD_TCE, EXP_TCE) "
            "VALUES (12, '8001.01.00.00', NULL, 1, 'S', '10000010', 'S')",
            "INSERT INTO RECDIS (FICHA, CODRE, BALCO, EMPRESA, EXTRA, COD_TCE, EXP_TCE) "
            "VALUES (13, '8002.01.00.00', '323701', 1, 'S', NULL, 'N')",
            "INSERT INTO RECDIS (FICHA, CODRE, BALCO, EMPRESA, EXTRA, COD_TCE, EXP_TCE) "
            "VALUES (14, '8002.01.00.00', '323702', 3, 'S', '1.2.3', 'S')",
            // A revenue code without a name row is left out altogether.
            "INSERT INTO RECDIS (FICHA, CODRE, BALCO, EMPRESA, EXTRA, COD_TCE, EXP_TCE) "
            "VALUES (15, '8003.01.00.00', '323703', 1, 'S', NULL, 'S')",

            // Extra-budget expense.
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '003', '01', "
            "'0200301', 'SAUDE')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, COD_TCE, EXP_TCE) "
            "VALUES (20, 1, '0200301', 'S', '323101', '20000069', 'S')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, COD_TCE, EXP_TCE) "
            "VALUES (21, 1, '0200301', 'S', '323702', NULL, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, COD_TCE, EXP_TCE) "
            "VALUES (22, 2, '0200301', 'S', '321101', '', 'S')",
            // Of a unit that does not exist, and a budget allocation: neither counted nor written.
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, COD_TCE, EXP_TCE) "
            "VALUES (23, 1, '9999999', 'S', '323704', NULL, 'S')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, COD_TCE, EXP_TCE) "
            "VALUES (24, 1, '0200301', 'N', '331901', NULL, 'S')",
        });
    }

    // Tears down in the reverse order of SetUp: the base state first, then the installation.
    void TearDown() override {
        ExportDatabase::TearDown();
        installation.reset();
    }

    // Full path of a code list in the installation's folder; valid only between SetUp and
    // TearDown.
    QString list(const char* name) const { return installation->tabdefFolder() + "/" + name; }

    std::unique_ptr<TestInstallation> installation;
};

// The budget file is ordered by revenue code and the two extra files by related code. Bad codes
// are logged without stopping the consolidated run, which covers every entity.
TEST_F(RelationFiles, ConsolidatedFilesCheckedAgainstTheCourtsLists) {
    // Without the list files nothing is checked against them; the files are the same.
    for (const bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "with the code lists" : "without the code lists");
        if (!lists) {
            for (const char* name :
                 {"VODAV_RECEITAORC_2010.XML", "VODAV_RECEITAEXT_2010.XML", "VODAV_DESPESAEXT_2010.XML"})
                ASSERT_TRUE(QFile::remove(list(name)));
        }
        // Logged problems do not stop the run, so it still ends as Finished.
        EXPECT_EQ(exportMonth(3).end, ExportEnd::Finished);

        // 1112.04.00 once, with its first row (entity 2's code); 1112.02.00 has
        // nothing in March; 1990.00.00 is not sent.
        EXPECT_TRUE(fileHolds(
            "RelacionamentoReceitaOrcamentaria.txt",
            budgetRevenue("11120400", "IMPOSTO S  A RENDA  RETIDO NA FONTE", "11120400", "11110102000000") +
                budgetRevenue("13250000", "REMUNERACAO DE DEPOSITOS", "", "11110301000000") +
                budgetRevenue("17220101", "", "17220101", "11110701000000")));
        // The empty COD_TCE of 1325.00.00 is reported in both passes. The unknown 1722.01.01 is
        // caught only when the list is present.
        EXPECT_EQ(status(8), "0");
        QStringList expected{QString(budgetTag) + "|1325.00.00|CODIGO DA RECEITA INVALIDO"};
        if (lists)
            expected << QString(budgetTag) + "|1722.01.01|CODIGO RELACIONADO DA RECEITA INVALIDO";
        EXPECT_EQ(errors(8), expected);

        // '1.2.3' becomes 00000123 and sorts first. The two digits after BALCO's six are the
        // entity, so 323101 of entity 2 gives 32310102000000. Sheet 12, with NULL BALCO, gets
        // 01000000000000. Sheets 13 (not sent) and 15 (no RECTAB name) give no line.
        EXPECT_TRUE(fileHolds("RelacionamentoReceitaExtra.txt",
                              extra("32370203000000", "00000123") + extra("01000000000000", "10000010") +
                                  extra("32310102000000", "10000068") + extra("32310101000000", "10000069")));
        EXPECT_EQ(status(9), "0");
        // Sheet 12's NULL BALCO is logged with an empty key. With the lists present, the unknown
        // 00000123 of account 323702 is logged before it.
        expected = QStringList{"RELACIONAMENTO RECEITA EXTRA||CODIGO DA CONTA CONTABIL INVALIDO"};
        if (lists)
            expected.prepend("RELACIONAMENTO RECEITA EXTRA|323702|CODIGO RELACIONADO DA RECEITA INVALIDO");
        EXPECT_EQ(errors(9), expected);

        // Only sent extra-budget sheets of an existing unit are written. Sheet 22's empty code
        // gives eight zeros and an error, and it sorts before sheet 20.
        EXPECT_TRUE(fileHolds("RelacionamentoDespesaExtra.txt",
                              extra("32110102000000", "00000000") + extra("32310101000000", "20000069")));
        EXPECT_EQ(status(10), "0");
        EXPECT_EQ(errors(10),
                  QStringList{"RELACIONAMENTO DESPESA EXTRA|321101|CODIGO DA DESPESA EXTRA INVALIDO"});
    }
}

// An entity run takes entity 1's sheets only. Revenue 1112.04.00 now carries entity 1's code
// 11120499 and account 11110101000000, and the extra files drop entities 2 and 3.
TEST_F(RelationFiles, OneEntityWritesItsOwnRowsOnly) {
    // Another entity's sheet without a code does not stop this entity's export.
    sql({"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, COD_TCE, EXP_TCE) "
         "VALUES (25, 2, '0200301', 'S', '323705', NULL, 'S')"});
    // Sheet 25 of entity 2 has no code but lies outside this run, so the run still finishes.
    EXPECT_EQ(exportMonth(3, [](ExportRequest& r) { r.consolidated = false; }).end, ExportEnd::Finished);

    EXPECT_TRUE(fileHolds(
        "RelacionamentoReceitaOrcamentaria.txt",
        budgetRevenue("11120400", "IMPOSTO S  A RENDA  RETIDO NA FONTE", "11120499", "11110101000000") +
            budgetRevenue("13250000", "REMUNERACAO DE DEPOSITOS", "", "11110301000000") +
            budgetRevenue("17220101", "", "17220101", "11110701000000")));
    EXPECT_TRUE(fileHolds("RelacionamentoReceitaExtra.txt",
                          extra("01000000000000", "10000010") + extra("32310101000000", "10000069")));
    EXPECT_TRUE(fileHolds("RelacionamentoDespesaExtra.txt", extra("32310101000000", "20000069")));
    // Sheet 22, whose empty code was file 10's error, belongs to entity 2, so file 10 is clean
    // here and status is '1'.
    EXPECT_EQ(status(10), "1");
    EXPECT_TRUE(errors(10).isEmpty());
}

// A sent sheet with NULL COD_TCE stops the consolidated run at its relation file, with an
// information dialog asking the user to relate the sheets. Each case adds one such sheet for file
// 8, 9 or 10 and removes it afterwards.
TEST_F(RelationFiles, SheetWithoutSagresCodeStopsTheRun) {
    struct Case {
        const char* insert;
        int stopsAt;
        const char* layoutName;
        const char* message;
    };
    // The sheets of the second and third cases belong to entity 4, which has no other rows; the
    // consolidated run reaches them anyway.
    const Case cases[] = {
        {"INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR, COD_TCE, EXP_TCE) "
         "VALUES (30, '1112.05.00.00', 1, 'N', 10, NULL, 'S')",
         8, "RelacionamentoReceitaOrcamentaria.txt",
         "Existem Registro Sem Relacionamento de Receita Orçamentária \r\rCaso tenha Efetuado o "
         "Relacionamento "
         "Anteriormente basta acessar o Menu >>\rRelacionamento das Tabelas >>\r        11. Relacionamento "
         "Receita Orçamentária\rentão Será Exibido a Mensagem: \r        Informações Salvas Com "
         "Sucesso!\r\rCaso não tenha Relacionado Ainda Será Necessário Relacionar..."},
        {"INSERT INTO RECDIS (FICHA, CODRE, BALCO, EMPRESA, EXTRA, COD_TCE, EXP_TCE) "
         "VALUES (30, '8001.01.00.00', '323705', 4, 'S', NULL, 'S')",
         9, "RelacionamentoReceitaExtra.txt",
         "Existem Registro Sem Relacionamento de Receita Extra \r\rCaso tenha Efetuado o Relacionamento "
         "Anteriormente basta acessar o Menu >>\rRelacionamento das Tabelas >>\r        09. Relacionamento "
         "Receita Extra\rentão Será Exibido a Mensagem: \r        Informações Salvas Com Sucesso!\r\rCaso "
         "não "
         "tenha Relacionado Ainda Será Necessário Relacionar..."},
        {"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, COD_TCE, EXP_TCE) "
         "VALUES (30, 4, '0200301', 'S', '323705', NULL, 'S')",
         10, "RelacionamentoDespesaExtra.txt",
         "Existem Registro Sem Relacionamento de Despesa Extra \r\rCaso tenha Efetuado o Relacionamento "
         "Anteriormente basta acessar o Menu >>\rRelacionamento das Tabelas >>\r        10. Relacionamento "
         "Despesa Extra\rentão Será Exibido a Mensagem: \r        Informações Salvas Com Sucesso!\r\rCaso "
         "não "
         "tenha Relacionado Ainda Será Necessário Relacionar..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layoutName);
        sql({c.insert});
        // The stop ends as StoppedByWriter, distinct from the Failed end that an unreadable list
        // gives.
        EXPECT_EQ(exportMonth(3).end, ExportEnd::StoppedByWriter);
        ASSERT_FALSE(dialogs.shown.isEmpty());
        // The message holds accents and '\r' line breaks, so it is read from UTF-8 before the
        // comparison.
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.last().title, "ATENÇÃO");
        EXPECT_EQ(dialogs.last().icon, MsgIcon::Information);
        // The run stops at the file; the delivery is all or nothing, so no
        // file of the stopped run reaches the folder.
        EXPECT_EQ(run->statusList().rows().size(), c.stopsAt);
        EXPECT_FALSE(run->delivered());
        EXPECT_EQ(file(c.layoutName), "<missing>");
        EXPECT_TRUE(fileHolds("Orcamento.txt", "<missing>"));
        // The next case stops one file later.
        sql({c.stopsAt == 10 ? "DELETE FROM DESDIS WHERE FICHA = 30"
                             : "DELETE FROM RECDIS WHERE FICHA = 30"});
    }
}

// A code list that is not complete XML ends the run as Failed, with the file's name in the failure
// text. The status list ends at row 9, the file that reads this list.
TEST_F(RelationFiles, UnreadableCodeListEndsTheRun) {
    QFile broken(list("VODAV_RECEITAEXT_2010.XML"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // An XML start with no closing tags, which cannot be read as a list.
    broken.write("<DATAPACKET Version=\"2.0\"><METADATA>");
    broken.close();

    const ExportResult result = exportMonth(3);
    EXPECT_EQ(result.end, ExportEnd::Failed);
    EXPECT_TRUE(result.failure.contains("VODAV_RECEITAEXT_2010.XML")) << result.failure.toStdString();
    EXPECT_EQ(run->statusList().rows().size(), 9);
}

} // namespace
