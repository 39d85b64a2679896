#pragma once
// Annex IV read the long way: every line by its own statement, and each
// month loop (a line whose amounts come month by month: v(i) for each month i
// up to the month asked; the month's amount is v(month), the year's the sum)
// one statement per month. The annex reads each source once for the year
// instead; the tests compare the two readings.

#include "annexes/FinancialStatement.h"

bool readStatementSumsMonthByMonth(const AnnexRequest& request, ExpenseBasis basis, StatementSums* sums,
                                   QString* error, QList<StatementText>* ran = nullptr);
