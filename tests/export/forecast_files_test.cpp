// Revenue forecast and budget amendment files (PrevisaoReceita,
// AtualizacaoOrcamentaria, Decretos) written from a small database and
// compared byte for byte.
#include "ExportDatabase.h"

#include "export/writers/ForecastFiles.h"

namespace {

// Expected records below open and close with this six-zero constant, the same one every layout
// takes as its first field.
const QString zeros6 = QStringLiteral("000000");

class ForecastFiles : public ExportDatabase {
protected:
    // The flag is set in the constructor, so it already holds when gtest calls SetUp on the base
    // fixture.
    ForecastFiles() { relateSheetsBeforeExport = true; }
    // Sheets 1 and 2 are entity 1's and sheet 3 is entity 2's, so consolidated and single-entity
    // runs differ. Sheet 1 has DOTAC 1000 and sheet 2 has DOTAC 0, which is what gives
    // amendmentCode its allocation flag. Decrees 15 and 12345 fall in March and decree 16 in
    // April, so a March export lists only the first two.
    void SetUp() override {
        ExportDatabase::SetUp();
        sql({
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '02', "
            "'01', "
            "'0201', 'SAUDE', 201)",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '03', "
            "'01', "
            "'0301', 'SOCIAL', 301)",
            // Sheet 1 has an allocation in the budget, sheet 2 none; sheet 3 is another entity's.
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
            "GRUPO, "
            "MODALIDADE, ELEMENTO, DOTAC, EXTRA) VALUES (1, 1, '0201', '10', '301', '0005', '2001', '3', "
            "'3', "
            "'90', '39', 1000, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
            "GRUPO, "
            "MODALIDADE, ELEMENTO, DOTAC, EXTRA) VALUES (2, 1, '0201', '10', '301', '0005', '2002', '4', "
            "'4', "
            "'90', '52', 0, 'N')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
            "GRUPO, "
            "MODALIDADE, ELEMENTO, DOTAC, EXTRA) VALUES (3, 2, '0301', '08', '244', '0010', '2010', '3', "
            "'3', "
            "'90', '39', 500, 'N')",
            "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (15, '12', '10.03.2011')",
            "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (12345, NULL, '20.03.2011')",
            "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (16, '12', '01.04.2011')",
        });
    }

    // Each call adds one DESALD row. The default date, 10 March 2011, falls inside the month the
    // March exports read.
    void amendment(int ficha, int decreto, int ie, double valor, const QDate& dtlan = QDate(2011, 3, 10)) {
        sqlBound("INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (?, ?, ?, ?, ?)",
                 {ficha, decreto, ie, valor, dtlan});
    }
};

// The court code comes from three inputs: whether the sheet has a budget allocation, the kind in
// IE, and the sign of the value. For example, kind "1" gives "04" with an allocation and a
// positive value, and "11" with a negative one. Kind "7" or an empty kind gives an empty code.
TEST(AmendmentCode, CourtCodeByKindAndAllocation) {
    const struct {
        bool allocation;
        const char* ie;
        double valor;
        const char* code;
    } cases[] = {
        {false, "1", 10, "08"}, {false, "1", 0, "11"}, {false, "1", -10, "11"}, {false, "2", -1, "09"},
        {false, "3", 1, "07"},  {false, "4", 1, "06"}, {false, "5", 1, "02"},   {true, "1", 10, "04"},
        {true, "1", -10, "11"}, {true, "2", 1, "03"},  {true, "3", 1, "02"},    {true, "4", 1, "01"},
        {true, "5", 1, "02"},   {false, "8", 1, "13"}, {true, "9", 1, "13"},    {true, "8", -1, "12"},
        {false, "9", -1, "12"}, {true, "7", 1, ""},    {false, "", 1, ""},
    };
    // Every input is streamed on failure, so a broken case in the table can be told apart from the
    // others.
    for (const auto& c : cases)
        EXPECT_EQ(amendmentCode(c.allocation, c.ie, c.valor), c.code)
            << c.allocation << " " << c.ie << " " << c.valor;
}

// The two sheets on code 1112.04.10 share their first ten characters, so they make one line of
// 1000.50 + 200 = 1200.50. The code is written without its dots in a nine-wide field. Sheet 4 has
// a zero forecast and sheet 5 is extra-budget, so neither gets a line.
TEST_F(ForecastFiles, PrevisaoReceitaOnlyWithTheInitialFiles) {
    sql({
        // Two sheets of one code (first ten characters) are summed.
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (1, '1112.04.10', 1, 'N', 1000.50)",
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (2, '1112.04.10.01', 1, 'N', 200)",
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (3, '1722.01.01', 2, 'N', 300)",
        // Left out: no forecast; an extra-budget revenue.
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (4, '1325.00.00', 1, 'N', 0)",
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (5, '1999.00.00', 1, 'S', 50)",
    });
    const QByteArray first = rec({zeros6, "2011", "11120410 ", "0000000001200,50", zeros6});
    // This is entity 2's sheet 3, which only the consolidated run writes.
    const QByteArray second = rec({zeros6, "2011", "17220101 ", "0000000000300,00", zeros6});

    // In January the initial files go out by default, and both entities' lines are written, in
    // that order.
    exportMonth(1);
    EXPECT_TRUE(fileHolds("PrevisaoReceita.txt", first + second));
    EXPECT_EQ(status(11), "1");

    // Without consolidation only entity 1's summed line remains.
    exportMonth(1, [](ExportRequest& r) { r.consolidated = false; });
    EXPECT_TRUE(fileHolds("PrevisaoReceita.txt", first));

    // After January the initial files are not sent unless asked for.
    exportMonth(2);
    // In these tests an empty file goes with status "3", a file with lines and no errors with "1",
    // and a file with logged errors with "0".
    EXPECT_TRUE(fileHolds("PrevisaoReceita.txt", QByteArray()));
    EXPECT_EQ(status(11), "3");
    // Clearing noInitialFiles brings the forecast back in February with the same lines as in
    // January.
    exportMonth(2, [](ExportRequest& r) { r.noInitialFiles = false; });
    EXPECT_TRUE(fileHolds("PrevisaoReceita.txt", first + second));
    EXPECT_TRUE(errors(11).isEmpty());
}

// Natureza joins category, group, modality and element, so sheet 1 (3, 3, 90, 39) gives "339039".
// The decree field appends the year and keeps eight characters, so 12345 becomes "12345201".
// Amounts are written without sign: -30 becomes 30,00.
TEST_F(ForecastFiles, AtualizacaoOrcamentaria) {
    // Two amendments of one group are summed.
    amendment(1, 15, 1, 100);
    // This row is dated the month's last day, so it still counts and joins the 100 above: the
    // kind-1 group on decree 15 totals 150, coded "04".
    amendment(1, 15, 1, 50, QDate(2011, 3, 31));
    // A reduction is written without its sign; a long decree number is cut with the year.
    amendment(1, 12345, 1, -30);
    // A kind without a court code.
    amendment(1, 15, 7, 1);
    // Kind 9 with a negative value on an allocated sheet gives code "12", and the line carries
    // 5,00 unsigned.
    amendment(1, 15, 9, -5);
    // Without allocation in the budget; a group that cancels out gives no line.
    amendment(2, 15, 2, 200);
    // These two rows cancel to 0 within their group, so no line is written for them.
    amendment(2, 15, 1, 10);
    amendment(2, 15, 1, -10);
    // Another entity's sheet; another month.
    amendment(3, 15, 3, 40);
    // Only this row is dated April, so no March export includes it.
    amendment(1, 16, 1, 70, QDate(2011, 4, 1));

    auto line = [](const char* unidade, const char* funcao, const char* subfuncao, const char* programa,
                   const char* projativ, const char* decreto, const char* tipo, const char* natureza,
                   const char* valor) {
        return rec({zeros6, "2011", unidade, funcao, subfuncao, programa, projativ, zeros6, decreto, tipo,
                    natureza, valor, zeros6});
    };
    // The kind-7 amendment has an empty court code, yet its line reads "00": the empty code is
    // written as zeros in its two-digit field.
    const QByteArray ownEntity =
        line("00201", "10", "301", "0005", "2001", "00152011", "04", "339039", "0000000000150,00") +
        line("00201", "10", "301", "0005", "2001", "00152011", "00", "339039", "0000000000001,00") +
        line("00201", "10", "301", "0005", "2001", "00152011", "12", "339039", "0000000000005,00") +
        line("00201", "10", "301", "0005", "2001", "12345201", "11", "339039", "0000000000030,00") +
        line("00201", "10", "301", "0005", "2002", "00152011", "09", "449052", "0000000000200,00");

    // The consolidated run adds entity 2's sheet-3 line after entity 1's lines, with code "02"
    // since sheet 3 has an allocation.
    exportMonth(3);
    EXPECT_TRUE(fileHolds("AtualizacaoOrcamentaria.txt",
                          ownEntity + line("00301", "08", "244", "0010", "2010", "00152011", "02", "339039",
                                           "0000000000040,00")));
    EXPECT_EQ(status(12), "1");

    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });
    EXPECT_TRUE(fileHolds("AtualizacaoOrcamentaria.txt", ownEntity));

    // No amendment is dated May, so the file comes out empty.
    exportMonth(5);
    EXPECT_TRUE(fileHolds("AtualizacaoOrcamentaria.txt", QByteArray()));
    EXPECT_EQ(status(12), "3");
}

// The law field is the number followed by the year, so law '12' becomes "00122011". Decree 12345
// has no law of its own. With no PARAMORC row it is still written, with law "00002011", and an
// error is logged, which turns status 13 to "0".
TEST_F(ForecastFiles, DecretosTakeTheBudgetLawWhenTheyHaveNone) {
    auto line = [](const char* decreto, const char* lei, const char* data) {
        return rec({zeros6, "2011", decreto, lei, data, zeros6});
    };
    exportMonth(3);
    EXPECT_TRUE(fileHolds("Decretos.txt", line("00152011", "00122011", "10032011") +
                                              line("12345201", "00002011", "20032011")));
    EXPECT_EQ(status(13), "0");
    EXPECT_EQ(errors(13), QStringList{"DECRETOS|12345|NUMERO DA LEI INVALIDO"});

    // Once a budget law exists, decree 12345 takes it ("00032011"), and the error and the "0"
    // status both go away.
    sql({"INSERT INTO PARAMORC (LEI) VALUES ('3')"});
    exportMonth(3);
    EXPECT_TRUE(fileHolds("Decretos.txt", line("00152011", "00122011", "10032011") +
                                              line("12345201", "00032011", "20032011")));
    EXPECT_EQ(status(13), "1");
    EXPECT_TRUE(errors(13).isEmpty());

    exportMonth(5);
    EXPECT_TRUE(fileHolds("Decretos.txt", QByteArray()));
    EXPECT_EQ(status(13), "3");
}

} // namespace
