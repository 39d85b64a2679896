/*
 * Checks that the search conditions for the agent and budget-unit pickers put the typed text into
 * bound values and not into the SQL. The text is split on ';', upper-cased and wrapped in '%'
 * wildcards. A code search accepts only a trimmed number.
 */
#include "registers/AgentRegister.h"
#include "registers/BudgetUnits.h"

#include <gtest/gtest.h>

TEST(SearchCondition, BeginsWithThenContainsIsBoundNotQuoted) {
    const SearchCondition c = AgentRegister::pickCondition(AgentRegister::PickOption::BeginsWith, "d'ávila;silva");
    EXPECT_EQ(c.sql, " (Upper(NOME) like CAST(? AS VARCHAR(250))) AND  (Upper(NOME) like CAST(? AS VARCHAR(250)))");
    // The first piece gets only a trailing '%' and later pieces are wrapped on both sides. The
    // apostrophe survives inside the bound value.
    EXPECT_EQ(c.values, QVariantList({QString("D'ÁVILA%"), QString("%SILVA%")}));
    EXPECT_FALSE(c.sql.contains("ÁVILA"));
}

TEST(SearchCondition, ContainsEveryPiece) {
    const SearchCondition c = AgentRegister::pickCondition(AgentRegister::PickOption::Contains, "ana;silva");
    // With Contains, the value list opens with a lone "%" before the pieces, each wrapped on both
    // sides.
    EXPECT_EQ(c.values, QVariantList({QString("%"), QString("%ANA%"), QString("%SILVA%")}));
}

TEST(SearchCondition, EmptyTextHasNoCondition) {
    EXPECT_TRUE(AgentRegister::pickCondition(AgentRegister::PickOption::Code, "  ").sql.isEmpty());
    EXPECT_TRUE(unitPickCondition(UnitPickOption::Contains, "").sql.isEmpty());
}

TEST(SearchCondition, CodeMustBeANumber) {
    // All of these are rejected, including the empty text and the all-digit last one.
    for (const char* text : {"12a", "1 OR 1=1", "1; DROP TABLE X", "", "99999999999"}) {
        const SearchCondition c = AgentRegister::listCondition(true, text);
        EXPECT_FALSE(c.ok()) << text;
        EXPECT_EQ(c.error, notANumberMessage());
    }
    // Surrounding spaces are trimmed, and the number is bound as a qlonglong.
    const SearchCondition c = AgentRegister::listCondition(true, " 42 ");
    EXPECT_EQ(c.sql, "CODIGO = ?");
    EXPECT_EQ(c.values, QVariantList({qlonglong(42)}));
}
