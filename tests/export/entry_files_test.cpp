// Accounting entry files (LancamentoContabil, LancamentoContabilItem) written
// from a small journal and compared byte for byte.
#include "ExportDatabase.h"

namespace {

const QString zeros6 = QStringLiteral("000000");

QByteArray entry(const QString& numero, const QString& tipo, const QString& contas) {
    return rec({zeros6, numero, "31032011", "1", tipo, sp(contas, 150), zeros6});
}

QByteArray itemLine(const QString& numero, const QString& conta, const QString& lado, const QString& valor) {
    return rec({zeros6, numero, conta, lado, valor, zeros6});
}

class EntryFiles : public ExportDatabase {
protected:
    void SetUp() override {
        ExportDatabase::SetUp();
        sql({
            "INSERT INTO CONPLA_VELD (EMPRESA, BALCO) VALUES (1, '111111')",
            "INSERT INTO CONPLA_VELD (EMPRESA, BALCO) VALUES (1, '212101')",
            "INSERT INTO CONPLA_VELD (EMPRESA, BALCO) VALUES (1, '311101')",
            "INSERT INTO CONPLA_VELD (EMPRESA, BALCO) VALUES (2, '311102')",
            "INSERT INTO CONPLA_VELD (EMPRESA, BALCO) VALUES (2, '411101')",
            "INSERT INTO CONPLA_VELD (EMPRESA, BALCO) VALUES (1, '511101')",
        });
    }

    void posting(int ie, int imp, const QVariant& balco, const QVariant& empresa, double credi, double debit,
                 const QDate& date = QDate(2011, 3, 5)) {
        sqlBound(
            "INSERT INTO CONDIA (IE, IMP, BALCO, EMPRESA, CREDI, DEBIT, DATAE) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {ie, imp, balco, empresa, credi, debit, date});
    }

    void journal() {
        // An opening entry.
        posting(1, 3, "212101", 1, 1234.5, 0);
        posting(1, 3, "111111", 1, 0, 1234.5);
        // Two cash accounts of different entities make one cash line.
        posting(5, 12, "111111", 1, 0, 1000, QDate(2011, 3, 31));
        posting(5, 12, "311101", 1, 600, 0);
        posting(5, 12, "311102", 2, 400, 0);
        // A closing entry with the same number as the one above.
        posting(35, 12, "511101", 1, 0, 50);
        posting(35, 12, "212101", 1, 50, 0);
        // Every account nets to zero: no line anywhere.
        posting(8, 7, "111111", 1, 100, 0);
        posting(8, 7, "111111", 1, 0, 100);
        // Another entity's account; an account missing from the chart; a posting without entity.
        posting(40, 20, "111111", 1, 0, 10);
        posting(40, 20, "411101", 2, 10, 0);
        posting(40, 20, "999999", 1, 77, 0);
        posting(40, 20, "212101", QVariant(), 88, 0);
        // Another month.
        posting(9, 1, "111111", 1, 5, 0, QDate(2011, 4, 1));
    }
};

TEST_F(EntryFiles, ConsolidatedMonth) {
    journal();
    const ExportResult result = exportMonth(3);

    // Each entry lists only the accounts it moves (the closing entry 35/12 does not
    // list those of entry 5/12), in the order the database returns them.
    EXPECT_TRUE(
        fileHolds("LancamentoContabil.txt", entry("03010003", "1", "CONTAS: 11111101, 21210101, ") +
                                                entry("03050012", "2", "CONTAS: 31110199, 11111101, ") +
                                                entry("03350012", "3", "CONTAS: 21210101, 51110101, ") +
                                                entry("03400020", "2", "CONTAS: 11111101, 41110102, ")));
    EXPECT_EQ(status(29), "1");
    EXPECT_TRUE(fileHolds("LancamentoContabilItem.txt",
                          itemLine("03010003", "11111101000000", "1", "0000000001234,50") +
                              itemLine("03010003", "21210101000000", "2", "0000000001234,50") +
                              itemLine("03050012", "31110199000000", "2", "0000000001000,00") +
                              itemLine("03050012", "11111101000000", "1", "0000000001000,00") +
                              itemLine("03350012", "21210101000000", "2", "0000000000050,00") +
                              itemLine("03350012", "51110101000000", "1", "0000000000050,00") +
                              itemLine("03400020", "11111101000000", "1", "0000000000010,00") +
                              itemLine("03400020", "41110102000000", "2", "0000000000010,00")));
    EXPECT_TRUE(errors(29).isEmpty());
    // The lines the files leave out (an account missing from its entity's
    // chart, a line without entity) are each in the error log.
    EXPECT_EQ(status(30), "0");
    EXPECT_EQ(errors(30),
              (QStringList{
                  "LANCAMENTO CONTABIL|12|LINHA DO LANÇAMENTO 40/20 NÃO EXPORTADA: CONTA 999999 "
                  "INEXISTENTE NO PLANO DE CONTAS DA ENTIDADE 1",
                  "LANCAMENTO CONTABIL|13|LINHA DO LANÇAMENTO 40/20 NÃO EXPORTADA: ENTIDADE NÃO INFORMADA",
              }));
    // Entries alone do not count as data found by the run.
    EXPECT_FALSE(result.dataFound);
}

TEST_F(EntryFiles, OneEntity) {
    journal();
    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });

    // The cash account of entity 2 is left out, and so is account 411101.
    EXPECT_TRUE(
        fileHolds("LancamentoContabil.txt", entry("03010003", "1", "CONTAS: 11111101, 21210101, ") +
                                                entry("03050012", "2", "CONTAS: 31110199, 11111101, ") +
                                                entry("03350012", "3", "CONTAS: 21210101, 51110101, ") +
                                                entry("03400020", "2", "CONTAS: 11111101, ")));
    EXPECT_TRUE(fileHolds("LancamentoContabilItem.txt",
                          itemLine("03010003", "11111101000000", "1", "0000000001234,50") +
                              itemLine("03010003", "21210101000000", "2", "0000000001234,50") +
                              itemLine("03050012", "31110199000000", "2", "0000000000600,00") +
                              itemLine("03050012", "11111101000000", "1", "0000000001000,00") +
                              itemLine("03350012", "21210101000000", "2", "0000000000050,00") +
                              itemLine("03350012", "51110101000000", "1", "0000000000050,00") +
                              itemLine("03400020", "11111101000000", "1", "0000000000010,00")));
}

TEST_F(EntryFiles, EntryNettingToZeroAndMonthWithoutEntries) {
    posting(8, 7, "111111", 1, 100, 0);
    posting(8, 7, "111111", 1, 0, 100);
    exportMonth(3);
    EXPECT_TRUE(fileHolds("LancamentoContabil.txt", QByteArray()));
    EXPECT_EQ(status(29), "3");
    EXPECT_TRUE(fileHolds("LancamentoContabilItem.txt", QByteArray()));
    EXPECT_EQ(status(30), "3");

    // A month without entries.
    exportMonth(2);
    EXPECT_TRUE(fileHolds("LancamentoContabil.txt", QByteArray()));
    EXPECT_EQ(status(29), "3");
}

TEST_F(EntryFiles, EntriesLeftOutWholeAndAnEmptyChartAreLoggedOnceEach) {
    // Not one line with an account of its entity's chart: a missing account
    // and a line without entity; a line without account.
    posting(50, 1, "999999", 1, 5, 0);
    posting(50, 1, "111111", QVariant(), 0, 5);
    posting(51, 1, QVariant(), 1, 7, 0);
    // Entity 3 has lines and no chart at all: one entry for the entity.
    posting(52, 1, "111111", 3, 9, 0);
    posting(52, 1, "212101", 3, 0, 9);
    // Left out for netting to zero, or for being another entity's: nothing to log.
    posting(8, 7, "111111", 1, 100, 0);
    posting(8, 7, "111111", 1, 0, 100);
    posting(53, 1, "411101", 2, 3, 0);

    const QString chart3 =
        QStringLiteral("LANCAMENTO CONTABIL|ENTIDADE 3|PLANO DE CONTAS DA ENTIDADE 3 VAZIO: NENHUM "
                       "LANÇAMENTO DA ENTIDADE FOI "
                       "EXPORTADO (ELENCOCONTAS, LANCAMENTOCONTABIL E LANCAMENTOCONTABILITEM SAEM SEM ELA)");
    const QString whole50 = QStringLiteral(
        "LANCAMENTO CONTABIL|50/1|LANÇAMENTO 50/1 NÃO EXPORTADO: NENHUMA LINHA TEM CONTA DO PLANO DE CONTAS "
        "DA "
        "ENTIDADE (CONTA 999999 INEXISTENTE NO PLANO DE CONTAS DA ENTIDADE 1, ENTIDADE NÃO INFORMADA)");
    const QString whole51 = QStringLiteral("LANCAMENTO CONTABIL|51/1|LANÇAMENTO 51/1 NÃO EXPORTADO: NENHUMA "
                                           "LINHA TEM CONTA DO PLANO DE CONTAS DA "
                                           "ENTIDADE (CONTA NÃO INFORMADA)");
    const struct {
        bool consolidated;
        QStringList logged;
    } cases[] = {
        {true, {chart3, whole50, whole51}},
        {false, {whole50, whole51}}, // entity 1: entity 3's chart is not its concern
    };
    for (const auto& c : cases) {
        exportMonth(3, [&c](ExportRequest& r) { r.consolidated = c.consolidated; });
        EXPECT_TRUE(fileHolds("LancamentoContabilItem.txt",
                              c.consolidated ? itemLine("03530001", "41110102000000", "2", "0000000000003,00")
                                             : QByteArray()));
        EXPECT_EQ(errors(30), c.logged) << c.consolidated;
    }
}

} // namespace
