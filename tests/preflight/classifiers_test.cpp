/*
 * Tables of inputs and expected outputs fix how a six-digit ledger code is classified, typed,
 * levelled and extended with the entity. The query tests check which filters the ElencoContas and
 * CadastroContas statements carry for a given month, entity and pair of options. They read only
 * the SQL text and bound values, so no database is opened.
 */
#include "export/ExportRun.h"
#include "export/chart/AccountClassifiers.h"
#include "export/chart/ChartOfAccounts.h"

#include <gtest/gtest.h>

// The empty code and unmatched codes such as "111300" fall back to class "7"; "240000" gives "5"
// and "321100" gives "6".
TEST(ClasseConta, FirstMatchingPrefixGivesTheClass) {
    const std::pair<const char*, const char*> cases[] = {
        {"311101", "1"}, {"312100", "1"}, {"111101", "2"}, {"111201", "2"}, {"111701", "2"}, {"111801", "2"},
        {"153000", "2"}, {"141101", "2"}, {"141201", "2"}, {"221101", "2"}, {"221201", "2"}, {"411101", "2"},
        {"411201", "2"}, {"162000", "2"}, {"121000", "3"}, {"163000", "3"}, {"151000", "3"}, {"152000", "3"},
        {"111901", "2"}, {"141901", "2"}, {"221901", "2"}, {"411901", "2"}, {"240000", "5"}, {"321100", "6"},
        {"313000", "7"}, {"111300", "7"}, {"", "7"},
    };
    for (const auto& [code, klass] : cases)
        EXPECT_EQ(CLASSE_CONTA(code), klass) << code;
}

// Digits in the explicit type win, trimmed and kept whole (" 4 " gives "4", "12" gives "12").
// Without digits ("", "  ", "A-") balco decides: 311401 gives 2, 311301 and 312101 give 5, and
// 311101, 311201 and 399999 give 1.
TEST(CodigoTipoConta, ExplicitDigitsWinElseTheLedgerGroupDecides) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"311101", "3", "3"},  {"311401", "3", "3"},   {"311401", "", "2"},    {"311301", "", "5"},
        {"312101", "", "5"},   {"311101", "", "1"},    {"311201", "", "1"},    {"399999", "  ", "1"},
        {"311401", "A-", "2"}, {"311101", " 4 ", "4"}, {"311101", "12", "12"},
    };
    for (const auto& [balco, type, expected] : cases)
        EXPECT_EQ(CODIGO_TIPO_CONTA(balco, type), expected) << balco << " / " << type;
}

// The level counts balco's non-zero digit pairs, plus one for a non-zero entity, but only when the
// last pair is non-zero: 311101 gives 5 alone and 6 with an entity, while 311100 gives 4 either
// way. The parent zeroes the last non-zero part of the eight-digit code.
TEST(AccountLevel, LevelAndParentFromTheCode) {
    struct Case {
        const char* balco;
        qlonglong entity;
        int level;
        const char* parent;
    };
    const Case cases[] = {
        {"311101", 0, 5, "31110000"}, {"311101", 2, 6, "31110100"}, {"311100", 0, 4, "31100000"},
        {"311100", 5, 4, "31100000"}, {"311000", 0, 3, "31000000"}, {"310000", 1, 2, "30000000"},
        {"300000", 0, 1, "00000000"}, {"300000", 7, 1, "00000000"},
    };
    for (const auto& c : cases) {
        const AccountLevel l = accountLevel(c.balco, c.entity);
        EXPECT_EQ(l.level, c.level) << c.balco << " " << c.entity;
        EXPECT_EQ(l.parent, c.parent) << c.balco << " " << c.entity;
    }
}

// The entity is zero-padded to two digits but never cut, so 123 makes a nine-character code.
TEST(AccountCode, EntityWithAtLeastTwoDigits) {
    EXPECT_EQ(accountCode("311101", 3), "31110103");
    EXPECT_EQ(accountCode("311101", 0), "31110100");
    EXPECT_EQ(accountCode("311101", 123), "311101123");
}

namespace {
ExportRunValues runValues(int month, bool consolidated, bool chart) {
    ExportRunValues v;
    v.period = MonthPeriod::of(month, "2011");
    v.entity = 2;
    v.consolidated = consolidated;
    v.chart = chart;
    return v;
}
} // namespace

// In March with neither option, each of the ElencoContas query's two parts filters by insertion
// date and entity, binding (first, last, 2) twice, and CONPLA is not read.
TEST(ChartQueries, FiltersByMonthEntityAndOption) {
    const QDate first(2011, 3, 1), last(2011, 3, 31);
    const ExportRunValues march = runValues(3, false, false);
    const SqlStatement elenco = elencoContasQuery(march);
    EXPECT_EQ(elenco.text().count("(CONPLA_VELD.DT_INSERIR >= ? AND CONPLA_VELD.DT_INSERIR <= ?)"), 2);
    EXPECT_EQ(elenco.text().count(" AND CONPLA_VELD.EMPRESA = ?"), 2);
    EXPECT_FALSE(elenco.text().contains("FROM CONPLA\n"));
    EXPECT_EQ(elenco.values(), (QVariantList{first, last, 2, first, last, 2}));
    const SqlStatement cadastro = cadastroContasQuery(march);
    EXPECT_TRUE(
        cadastro.text().endsWith("WHERE DESCON.BALCO NOT LIKE '3111%' AND (DESCON.DT_INSERIR >= ? AND "
                                 "DESCON.DT_INSERIR <= ?) AND DESCON.EMPRESA = ?"));
    EXPECT_EQ(cadastro.values(), (QVariantList{first, last, 2}));

    // With both options in January, the date and entity filters go and CONPLA is read. After chart
    // is cleared below, the dates return but the entity does not, so consolidated alone drops the
    // entity filter.
    ExportRunValues january = runValues(1, true, true);
    EXPECT_FALSE(elencoContasQuery(january).text().contains("DT_INSERIR"));
    EXPECT_FALSE(elencoContasQuery(january).text().contains("CONPLA_VELD.EMPRESA = "));
    EXPECT_TRUE(elencoContasQuery(january).values().isEmpty());
    EXPECT_TRUE(elencoContasQuery(january).text().contains("FROM CONPLA\n"));
    EXPECT_TRUE(cadastroContasQuery(january).text().endsWith("WHERE DESCON.BALCO NOT LIKE '3111%'"));
    // January without the option: only the accounts inserted in January, but
    // the common chart's synthetic accounts all the same.
    january.chart = false;
    EXPECT_EQ(elencoContasQuery(january).values(),
              (QVariantList{QDate(2011, 1, 1), QDate(2011, 1, 31), QDate(2011, 1, 1), QDate(2011, 1, 31)}));
    EXPECT_TRUE(elencoContasQuery(january).text().contains("FROM CONPLA\n"));
}
