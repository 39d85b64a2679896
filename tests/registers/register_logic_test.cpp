/*
 * Checks, with no database, the helpers behind the registers' searches and navigation.
 * AgentRegister's pickCondition and listCondition and unitPickCondition turn typed text into a
 * SearchCondition: SQL text with a placeholder per value, the values to bind, and an error when
 * the text is refused. navigationRow picks the row a move lands on in a RowTable, starting from
 * the row whose key equals the shown value.
 */
#include "registers/AgentRegister.h"
#include "registers/BudgetUnits.h"

#include <gtest/gtest.h>

TEST(SearchCondition, BeginsWithThenContainsQuotesTheText) {
    const SearchCondition c =
        AgentRegister::pickCondition(AgentRegister::PickOption::BeginsWith, "d'ávila;silva");
    // Each piece is bound, folded to upper case without accents.
    EXPECT_EQ(c.sql.count(" LIKE CAST(? AS VARCHAR(250))"), 2);
    // "d'ávila;silva" is split at ';': the first piece is anchored as D'AVILA%, the second as
    // %SILVA%, with the apostrophe kept in the bound value.
    EXPECT_EQ(c.values, (QVariantList{"D'AVILA%", "%SILVA%"}));
}

TEST(SearchCondition, ContainsEveryPiece) {
    const SearchCondition c = AgentRegister::pickCondition(AgentRegister::PickOption::Contains, "ana;silva");
    // Two pieces give three values: a lone "%" first, then each piece with % on both sides.
    EXPECT_EQ(c.values, (QVariantList{"%", "%ANA%", "%SILVA%"}));
}

TEST(SearchCondition, EmptyTextHasNoCondition) {
    EXPECT_TRUE(AgentRegister::pickCondition(AgentRegister::PickOption::Code, "  ").sql.isEmpty());
    EXPECT_TRUE(unitPickCondition(UnitPickOption::Contains, "").sql.isEmpty());
    EXPECT_TRUE(AgentRegister::listCondition(true, " ").sql.isEmpty());
    EXPECT_TRUE(AgentRegister::listCondition(false, "").sql.isEmpty());
}

TEST(SearchCondition, CodeMustBeANumber) {
    // Letters, spaces with words, a lone sign and an eleven-digit number all get the same refusal
    // and no SQL.
    for (const char* text : {"12a", "1 OR 1=1", "1; DROP TABLE X", "-", "99999999999"}) {
        const SearchCondition c = AgentRegister::listCondition(true, text);
        EXPECT_FALSE(c.ok()) << text;
        EXPECT_EQ(c.error, notANumberMessage());
    }
    const SearchCondition c = AgentRegister::listCondition(true, " 42 ");
    EXPECT_EQ(c.sql, "CODIGO = ?");
    // Surrounding spaces are trimmed, and the number is bound as a qlonglong.
    EXPECT_EQ(c.values, QVariantList({qlonglong(42)}));
}

TEST(Navigation, MovesStopAtTheEnds) {
    RowTable list;
    list.columns = {"CODIGO"};
    list.rows = {{10}, {20}, {30}};
    struct Case {
        NavMove move;
        QVariant shown;
        int currentRow;
        int expected;
    } cases[] = {
        {NavMove::First, 20, 1, 0},        {NavMove::Last, 20, 1, 2}, {NavMove::Next, 30, 0, 2},
        {NavMove::Prior, 10, 2, 0},        {NavMove::Next, 10, 2, 1}, {NavMove::Prior, 30, 0, 1},
        {NavMove::Next, QVariant(), 1, 2}, // shown row not in the list: from the current row
        {NavMove::Prior, 99, 0, 0},
    };
    // Case (Next, 30, 0): 30 is found at row 2, the last, so Next stays at 2. Case (Next, none,
    // 1): with no shown value the move starts from row 1 and lands on 2.
    for (const Case& c : cases)
        EXPECT_EQ(navigationRow(list, c.move, "CODIGO", c.shown, c.currentRow), c.expected)
            << int(c.move) << " " << c.shown.toInt();
    // An empty table has no row to move to, so the answer is -1.
    EXPECT_EQ(navigationRow(RowTable{}, NavMove::First, "CODIGO", {}, 0), -1);
}
