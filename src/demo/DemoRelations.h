#pragma once
// Items of the demo year that are not related to SAGRES yet, on purpose, so
// that the relationship windows have something to do: all of the social
// assistance fund (entity 4), none of them sent in January or March as they
// stand.
//   - funding link 004.002 "FNAS - IGD BOLSA FAMILIA" without a SAGRES source,
//     used by budget sheet 9101, with one commitment on 16 November 2011;
//   - budget revenue sheet 9102 (1325.01.00.00) without a code, not marked for SAGRES;
//   - extra-budget revenue sheet 9103 (8001.01.00.00, 323101) without a code, not marked;
//   - extra-budget expense sheet 9104 (0200801, 323101) without a code, not marked.
// Added after everything else with fixed values, so every other row of the
// demo stays as it was.

class DemoWriter;

namespace demo_relations {
constexpr int linkSheet = 9101;
constexpr int budgetRevenueSheet = 9102;
constexpr int extraRevenueSheet = 9103;
constexpr int extraExpenseSheet = 9104;
} // namespace demo_relations

void addUnrelatedRelationItems(DemoWriter& w);
