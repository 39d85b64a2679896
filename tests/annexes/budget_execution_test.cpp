// Annexes V, VI and X over small fixtures: the revenue by level, the expense
// per allocation for March, the additional credits by decree.
#include "AnnexTestRequest.h"
#include "annexes/CreditsByDecree.h"
#include "annexes/ExpenseExecution.h"
#include "annexes/RevenueExecution.h"

#include "DatabaseTestCase.h"

#include <gtest/gtest.h>

namespace {

// A null string value, used to write SQL NULL into text columns.
const QVariant kNoText{QMetaType(QMetaType::QString)};

class BudgetExecutionTest : public DatabaseTestCase {
protected:
    // Every request is for month 3 of the fixture year; the entity text and link group are the
    // only parts the tests vary.
    AnnexRequest request(const QString& entity = "00 - CONSOLIDADO", const QString& group = {}) {
        AnnexRequest r = annexRequest(db, 3, entity, group);
        r.client = AnnexClient::read(db);
        return r;
    }
    // Renders the report, fails the test if rendering reported an error, and returns the CSV as
    // text; the rendered output is handed back through out when a test also checks the page.
    static QString csv(AnnexReport report, AnnexOutput* out = nullptr) {
        AnnexOutput o = renderAnnex(report);
        EXPECT_TRUE(o.ok()) << o.document.error.toStdString();
        const QString text = QString::fromUtf8(o.csv.bytes());
        if (out)
            *out = std::move(o);
        return text;
    }
    // The CSV rows whose first cells are `first` (a line's code).
    static QStringList rowsStarting(const QString& csvText, const QString& first) {
        QStringList found;
        // Prefix match: ";10;301" picks every allocation row of that function and subfunction, and
        // the empty piece after the final CRLF never matches a non-empty prefix.
        for (const QString& row : csvText.split("\r\n"))
            if (row.startsWith(first))
                found << row;
        return found;
    }
};

// ------------------------------------------------------------------ Annex VI

class ExpenseExecutionTest : public BudgetExecutionTest {
protected:
    // Allocations 1 and 2 belong to unit 0100201 of entity 1, 3 to body 99 of entity 2; allocation
    // 4 has a NULL CFPRO and its 9000 appears in neither the rows nor the 1870 total.
    void SetUp() override {
        BudgetExecutionTest::SetUp();
        exec("INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'EXECUTIVO')");
        exec("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '002', 'SECRETARIA DE SAUDE')");
        exec("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '002', '01', "
             "'0100201', 'FUNDO DE SAUDE')");
        const char* allocation =
            "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, "
            "PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC, VINGRUPO) "
            "VALUES (?, ?, '01', ?, ?, '10', '301', '0010', '2001', ?, ?, ?, '001')";
        exec(allocation, {1, 1, "002", "0100201", "10.301.0010.2001", "3.3.90.30", 1000.0});
        exec(allocation, {2, 1, "002", "0100201", "10.301.0010.2002", "3.3.90.39", 500.0});
        // Body 99 is in no body table: its allocation still prints.
        exec(allocation, {3, 2, "99", "019901", "10.301.0010.2003", "3.3.90.30", 300.0});
        exec(allocation, {4, 1, "002", "0100201", kNoText, "3.3.90.30", 9000.0});
        // All amendments are for allocation 1: January and February give 1000 + 100 − 30 = 1070,
        // March's +50 − 20 gives 30, and April's 999 falls after the month and is not counted.
        const char* amendment = "INSERT INTO DESALD (SEQ, FICHA, IE, VALOR, DTLAN) VALUES (?, ?, 1, ?, ?)";
        exec(amendment, {1, 1, 100.0, QDate(2011, 1, 20)});
        exec(amendment, {2, 1, -30.0, QDate(2011, 2, 10)});
        exec(amendment, {3, 1, 50.0, QDate(2011, 3, 5)});
        exec(amendment, {4, 1, -20.0, QDate(2011, 3, 6)});
        exec(amendment, {5, 1, 999.0, QDate(2011, 4, 1)});
        // For allocation 1, commitment 1 (February, 400, 100 paid) counts only in the accumulated
        // column, 2 (March, 200) is split and paid through DESSUB, 3 is a March cancellation of
        // 50, and 4 falls in April; hence 200 in the month and 400 + 200 = 600 accumulated.
        const char* commitment =
            "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, VADEM, SUBEM, DTPAG, VAPAG) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        const QVariant noDate{QMetaType(QMetaType::QDate)};
        exec(commitment, {1, 1, 1, QDate(2011, 2, 10), 400.0, 0, QDate(2011, 3, 15), 100.0});
        exec(commitment, {2, 1, 1, QDate(2011, 3, 5), 200.0, 1, noDate, 0.0});
        exec(commitment, {3, 1, 1, QDate(2011, 3, 20), -50.0, 0, noDate, 0.0});
        exec(commitment, {4, 1, 1, QDate(2011, 4, 2), 777.0, 0, noDate, 0.0});
        // Body 99's commitments, one paid directly and one split and paid through DESSUB, add 80 +
        // 60 = 140 to both committed columns.
        exec(commitment, {5, 2, 3, QDate(2011, 3, 1), 80.0, 0, QDate(2011, 3, 2), 80.0});
        exec(commitment, {6, 2, 3, QDate(2011, 3, 3), 60.0, 1, noDate, 0.0});
        const char* settlement = "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) "
                                 "VALUES (?, 1, ?, ?, ?, ?)";
        exec(settlement, {2, QDate(2011, 3, 5), 200.0, QDate(2011, 3, 25), 120.0});
        exec(settlement, {6, QDate(2011, 3, 3), 60.0, QDate(2011, 3, 3), 60.0});
    }
};

TEST_F(ExpenseExecutionTest, MarchCountsEarlierAmendmentsInTheAllocationAndLeavesBody99Unpaid) {
    AnnexOutput out;
    const QString text = csv(buildAnnex(expenseExecutionAnnex(), request()), &out);
    // Columns: codes, then DotacaoAtu, Suplementacao, EmpMes, EmpAcu, EmpAnuMes, EmpAnuAcu, Saldo,
    // SubPagMes, SubPagAcu, RestosPagar.
    EXPECT_EQ(
        rowsStarting(text, ";10;301"),
        (QStringList{// January +100 and February -30 in the allocation, March's +50 -20 as supplementation;
                     // the balance gives the cancellation back; to pay: 600 - 50 - 100 paid - 120 paid.
                     ";10;301;0010;2001;3.3.90.30;1070,00;30,00;200,00;600,00;-50,00;-50,00;550,00;120,00;"
                     "120,00;330,00",
                     // No commitments: blank columns, the balance is the allocation.
                     ";10;301;0010;2001;3.3.90.39;500,00;0,00;;;;;500,00;;;0,00",
                     // Body 99: committed, nothing counted as paid.
                     ";10;301;0010;2001;3.3.90.30;300,00;0,00;140,00;140,00;;;160,00;;;140,00"}))
        << text.toStdString();
    // Each total sums the three printed rows, e.g. 1070 + 500 + 300 = 1870, 200 + 140 = 340 and
    // 550 + 500 + 160 = 1210.
    EXPECT_EQ(rowsStarting(text, "TOTAL GERAL"),
              QStringList{"TOTAL GERAL;;;;;;1870,00;30,00;340,00;740,00;-50,00;-50,00;1210,00;120,00;120,00;"
                          "470,00"})
        << text.toStdString();
    // One unit total for 0100201 and one for body 99's 019901.
    EXPECT_EQ(rowsStarting(text, "TOTAL DA UNIDADE").size(), 2);
    const QString page = out.document.pageText(0);
    for (const char* s : {"ANEXO VI", "DEMONSTRATIVO DA EXECUÇÃO DA DESPESA ORÇAMENTÁRIA", "FUNDO DE SAUDE",
                          "Referência : MARÇO DE 2011", "Despesa Empenhada", "1.070,00"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(s))) << s << "\n" << page.toStdString();
}

TEST_F(ExpenseExecutionTest, EntityAndLinkFiltersAreBound) {
    // Entity 2 keeps only allocation 3, so the seventh field of the grand total, the allocation,
    // is 300,00.
    const QString entity2 = csv(buildAnnex(expenseExecutionAnnex(), request("02 - CAMARA")));
    EXPECT_EQ(rowsStarting(entity2, ";10;301").size(), 1) << entity2.toStdString();
    EXPECT_EQ(rowsStarting(entity2, "TOTAL GERAL").value(0).section(';', 6, 6), "300,00");
    // A quote in the link filter is a value, not SQL.
    const QString quoted = csv(buildAnnex(expenseExecutionAnnex(), request("00 - CONSOLIDADO", "0'%")));
    EXPECT_TRUE(rowsStarting(quoted, ";10;301").isEmpty()) << quoted.toStdString();
}

// ------------------------------------------------------------------- Annex V

class RevenueExecutionTest : public BudgetExecutionTest {
protected:
    // Eight revenue codes form one chain of levels from 1000.00.00.00 down to 1112.04.10.01.
    // Allocations 1 and 3 use 1112.04.31.00 for entity 1 with links 001/001 and 002/001;
    // allocation 2 uses 1112.04.10.01 for entity 2 with no link.
    void SetUp() override {
        BudgetExecutionTest::SetUp();
        for (const auto& [code, name] : QList<QPair<const char*, const char*>>{
                 {"1000.00.00.00", "RECEITAS CORRENTES"},
                 {"1100.00.00.00", "RECEITA TRIBUTARIA"},
                 {"1110.00.00.00", "IMPOSTOS"},
                 {"1112.00.00.00", "IMPOSTOS SOBRE O PATRIMONIO E A RENDA"},
                 {"1112.04.00.00", "IMPOSTO SOBRE A RENDA"},
                 {"1112.04.31.00", "IRRF - TRABALHO"},
                 {"1112.04.10.00", "IRRF - PESSOA FISICA"},
                 {"1112.04.10.01", "IRRF - AUTONOMOS"}})
            exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)", {code, name});
        const char* allocation =
            "INSERT INTO RECDIS (FICHA, CODRE, TOTOR, EXTRA, EMPRESA, VINGRUPO, VINCODIGO) "
            "VALUES (?, ?, ?, 'N', ?, ?, ?)";
        exec(allocation, {1, "1112.04.31.00", 5000.0, 1, "001", "001"});
        exec(allocation, {2, "1112.04.10.01", 1000.0, 2, kNoText, kNoText});
        exec(allocation, {3, "1112.04.31.00", 2000.0, 1, "002", "001"});
        // March brings 200 + 1500 + 40 = 1740; with February's 300 the year to date is 2040.
        const char* receipt = "INSERT INTO RECEIT (SEQ, FICHA, DTLAN, VAREC) VALUES (?, ?, ?, ?)";
        exec(receipt, {1, 1, QDate(2011, 2, 10), 300.0});
        exec(receipt, {2, 1, QDate(2011, 3, 10), 200.0});
        exec(receipt, {3, 2, QDate(2011, 3, 15), 1500.0});
        exec(receipt, {4, 3, QDate(2011, 3, 16), 40.0});
    }
};

TEST_F(RevenueExecutionTest, ConsolidatedWithoutLinkTakesEveryAllocationByLevel) {
    AnnexOutput out;
    const QString text = csv(buildAnnex(revenueExecutionAnnex(), request()), &out);
    const QStringList lines = text.split("\r\n");
    ASSERT_GE(lines.size(), 2);
    // Codes print without trailing zero parts, so 1000.00.00.00 shows as "1" and 1112.04.10.00 as
    // "1112.04.10". On 1112.04.10 the 1500 collected passes the 1000 allocated, giving 500 in the
    // fifth amount and 0,00 in the last; on 1112.04.31 the last is 7000 − 540 = 6460.
    EXPECT_EQ(
        lines.mid(1, 9),
        (QStringList{"1;RECEITAS CORRENTES;8000,00;1740,00;2040,00;500,00;6460,00",
                     "11;RECEITA TRIBUTARIA;8000,00;1740,00;2040,00;500,00;6460,00",
                     "111;IMPOSTOS;8000,00;1740,00;2040,00;500,00;6460,00",
                     "1112;IMPOSTOS SOBRE O PATRIMONIO E A RENDA;8000,00;1740,00;2040,00;500,00;6460,00",
                     "1112.04;IMPOSTO SOBRE A RENDA;8000,00;1740,00;2040,00;500,00;6460,00",
                     "1112.04.10;IRRF - PESSOA FISICA;1000,00;1500,00;1500,00;500,00;0,00",
                     // A seventh level with digits of its own prints; one of zeros (.00) does not.
                     "1112.04.10.01;IRRF - AUTONOMOS;1000,00;1500,00;1500,00;500,00;0,00",
                     "1112.04.31;IRRF - TRABALHO;7000,00;240,00;540,00;0,00;6460,00",
                     "Totais;;8000,00;1740,00;2040,00;500,00;6460,00"}))
        << text.toStdString();
    EXPECT_EQ(rowsStarting(text, "Totais"), QStringList{"Totais;;8000,00;1740,00;2040,00;500,00;6460,00"});
    const QString page = out.document.pageText(0);
    for (const char* s :
         {"ANEXO V", "DEMONSTRATIVO DA EXECUÇÃO DA RECEITA ORÇAMENTÁRIA", "Arrecadação", "8.000,00"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(s))) << s;
}

// With a funding link every level counts the allocations of that link (joined
// by FICHA), so the lines agree with the totals and the entity holds on them.
TEST_F(RevenueExecutionTest, LinkAndEntityHoldOnEveryLevelAndTheTotals) {
    struct Case {
        const char* entity;
        const char* group;
        const char* amounts;
    };
    // Link 001 takes only allocation 1: 5000, 200 in March, 500 so far and 5000 − 500 = 4500 left.
    // Entity 01 alone takes allocations 1 and 3. Entity 02 with link 001 takes nothing, since
    // allocation 2 has no link, so no line starting "1;" prints.
    for (const Case& c : {Case{"00 - CONSOLIDADO", "001", "5000,00;200,00;500,00;0,00;4500,00"},
                          Case{"01 - PREFEITURA", "", "7000,00;240,00;540,00;0,00;6460,00"},
                          Case{"02 - CAMARA", "001", ""}}) {
        const QString text = csv(buildAnnex(revenueExecutionAnnex(), request(c.entity, c.group)));
        const QStringList first = rowsStarting(text, "1;");
        if (QString(c.amounts).isEmpty()) {
            EXPECT_TRUE(first.isEmpty()) << text.toStdString();
            continue;
        }
        EXPECT_EQ(first, QStringList{QString("1;RECEITAS CORRENTES;") + c.amounts}) << text.toStdString();
        // section(';', 2) keeps everything from the third field on, that is all five amounts.
        EXPECT_EQ(rowsStarting(text, "1112.04.31;").value(0).section(';', 2), c.amounts);
        EXPECT_EQ(rowsStarting(text, "Totais;").value(0).section(';', 2), c.amounts);
        // The 1112.04.10 line comes only from entity 2's unlinked allocation, so none of these
        // cases prints it.
        EXPECT_TRUE(rowsStarting(text, "1112.04.10").isEmpty()) << c.entity;
    }
}

// ------------------------------------------------------------------- Annex X

class CreditsByDecreeTest : public BudgetExecutionTest {
protected:
    // The revenue allocations add to 60000 + 40000 = 100000, whose 10% from PARAMORC is 10.000,00.
    // The expense allocations hold 65700, of which entity 1 holds 1000. Decrees 10 and 12 fall in
    // March under law 123, 11 in March under law 456, and 13 in February.
    void SetUp() override {
        BudgetExecutionTest::SetUp();
        exec("INSERT INTO PARAMORC (LEI, DTLEI, PERCE) VALUES ('123', '15.12.2010', 10)");
        exec("INSERT INTO RECDIS (FICHA, CODRE, TOTOR, EMPRESA) VALUES (1, '1112.04.31.00', 60000, 1)");
        exec("INSERT INTO RECDIS (FICHA, CODRE, TOTOR, EMPRESA) VALUES (2, '1112.04.10.00', 40000, 2)");
        const char* allocation =
            "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, CREDITO, ESPECIAL) VALUES (?, ?, ?, ?, ?)";
        exec(allocation, {1, 1, 1000.0, "OR", "S"});     // flag out of line: becomes 'N'
        exec(allocation, {2, 1, 0.0, "ES", kNoText});    // NULL flag of a special credit: becomes 'S'
        exec(allocation, {3, 1, 0.0, "OR", ""});         // emptied flag of an ordinary credit: becomes 'N'
        exec(allocation, {4, 2, 64700.0, kNoText, "N"}); // no credit kind: the flag is cleared
        const char* decree = "INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (?, ?, ?, ?)";
        exec(decree, {10, "123", QDate(2010, 12, 15), QDate(2011, 3, 5)});
        exec(decree, {11, "456", QDate(2011, 2, 1), QDate(2011, 3, 10)});
        exec(decree, {12, "123", QDate(2010, 12, 15), QDate(2011, 3, 20)}); // no amendments
        exec(decree, {13, "123", QDate(2010, 12, 15), QDate(2011, 2, 20)}); // out of the period
        const char* amendment =
            "INSERT INTO DESALD (SEQ, FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (?, ?, ?, ?, ?, ?)";
        // Decree 10 puts 200 in the first amount column, 400 in the third and 300 in the fifth.
        exec(amendment, {1, 1, 10, 1, 200.0, QDate(2011, 3, 5)});
        exec(amendment, {2, 1, 10, 1, -200.0, QDate(2011, 3, 5)}); // kind 1 negative: no column
        exec(amendment, {3, 2, 10, 2, 300.0, QDate(2011, 3, 5)});
        exec(amendment, {4, 3, 10, 3, 400.0, QDate(2011, 3, 5)});
        // Decree 11 puts kind 2's 50 in the second column and kind 8's 70 in the last, while the
        // −70 prints nowhere.
        exec(amendment, {5, 1, 11, 8, 70.0, QDate(2011, 3, 10)});
        exec(amendment, {6, 1, 11, 8, -70.0, QDate(2011, 3, 10)});
        exec(amendment, {7, 1, 11, 2, 50.0, QDate(2011, 3, 10)});
        exec(amendment, {8, 1, 13, 2, 5000.0, QDate(2011, 2, 20)});
    }
    // Lists each allocation's ESPECIAL flag in FICHA order, with NULL as '-' and an empty flag as
    // nothing between commas.
    QString flags() {
        QSqlQuery q(db);
        q.exec("SELECT FICHA, COALESCE(ESPECIAL, '-') FROM DESDIS ORDER BY FICHA");
        QStringList s;
        while (q.next())
            s << q.value(1).toString().trimmed();
        return s.join(',');
    }
};

TEST_F(CreditsByDecreeTest, ColumnsAndTotalFollowTheAlignedFlagsAndStayTheSameOnASecondPrint) {
    AnnexOutput out;
    const QString first = csv(buildAnnex(creditsByDecreeAnnex(), request()), &out);
    // Building the annex has written the aligned flags into DESDIS; allocation 4 now reads as
    // NULL.
    EXPECT_EQ(flags(), "N,S,N,-");
    EXPECT_EQ(rowsStarting(first, "123;").join('\n') + '\n' + rowsStarting(first, "456;").join('\n'),
              QString("123;15/12/2010;10;05/03/2011;200,00;;400,00;;300,00;;\n"
                      "123;15/12/2010;12;20/03/2011;;;;;;;\n"
                      "456;01/02/2011;11;10/03/2011;;50,00;;;;;70,00"))
        << first.toStdString();
    // The totals print 0,00 in the columns where every decree row is blank.
    EXPECT_EQ(rowsStarting(first, "TOTAIS"),
              QStringList{"TOTAIS;;;;200,00;50,00;400,00;0,00;300,00;0,00;70,00"});
    // Decree 10 under the budget law: 200 - 200 + 400 of 65700 initial allocation.
    EXPECT_EQ(rowsStarting(first, "TOTAL SUPLEMENTADO"),
              QStringList{QString::fromUtf8(
                  "TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: 400,00  ( 0,609% );;;;;;;;;;")});
    // A second build must give the same CSV, so once the flags are aligned their update changes
    // nothing in the report.
    EXPECT_EQ(csv(buildAnnex(creditsByDecreeAnnex(), request())), first);
    const QString page = out.document.pageText(0);
    for (const char* s :
         {"ANEXO X", "RECEITA PREVISTA:  R$ 100.000,00", "LEI ORÇAMENTÁRIA Nº 123 DE 15/12/2010",
          "10,00%   ( 10.000,00 )", "PERIODO: 01/03/2011  até  31/03/2011"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(s))) << s << "\n" << page.toStdString();
}

TEST_F(CreditsByDecreeTest, TheShareIsOfTheChosenEntitysAllocation) {
    const QString text = csv(buildAnnex(creditsByDecreeAnnex(), request("01 - PREFEITURA")));
    // With only entity 1's 1000 as the base, 400 / 1000 gives 40,000%.
    EXPECT_EQ(rowsStarting(text, "TOTAL SUPLEMENTADO"),
              QStringList{QString::fromUtf8(
                  "TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: 400,00  ( 40,000% );;;;;;;;;;")});
}

// The last flag update meets a row another workstation holds: it fails after
// the bounded wait, and the updates before it are undone with it.
TEST_F(CreditsByDecreeTest, AFailedStatementUndoesTheFlagUpdates) {
    QString err;
    // A second connection to the same database stands for the other workstation.
    ASSERT_TRUE(openFirebird("x_other", FirebirdSettings{db.databaseName(), QString()}, &err))
        << err.toStdString();
    {
        // The inner block ends the QSqlDatabase and QSqlQuery handles before closeFirebird runs,
        // so none outlives the connection.
        QSqlDatabase other = QSqlDatabase::database("x_other");
        ASSERT_TRUE(other.transaction());
        QSqlQuery hold(other);
        // A no-op update on allocation 4 takes its row lock inside the open transaction;
        // allocation 4's flag is one the annex must clear.
        ASSERT_TRUE(hold.exec("UPDATE DESDIS SET DOTAC = DOTAC WHERE FICHA = 4"))
            << hold.lastError().text().toStdString();
        const AnnexReport report = buildAnnex(creditsByDecreeAnnex(), request());
        EXPECT_FALSE(report.error.isEmpty());
        // Rollback releases the lock before the connection closes.
        other.rollback();
    }
    closeFirebird("x_other");
    // The fixture's flags are back as 'S', NULL, empty and 'N', so none of the earlier updates
    // were kept.
    EXPECT_EQ(flags(), "S,-,,N");
}

} // namespace
