#pragma once
// Annex IV, the financial statement of the month: at left what came in
// (budget revenue by category, intra-budget revenue, extra-budget receipts,
// the cash and bank balance brought forward), at right what went out (budget
// expense by government function, extra-budget payments, the balance carried
// to the next month); each line with the month's amount and the amount from
// 1 January to the end of the month, each side totalled.
//
// The two sides are built line by line from a fixed table (`Incluir_Conta`
// appends a line when the rule lets it); the extra-budget title lines and the
// totals are summed here. Budget expense counts either when committed
// (EMPENHADA) or when paid (PAGA); the user answers once per run.
//
// Each source (receipts, cash movements, commitments, settlements, payments)
// is read once for the whole year whatever the month, so December costs what
// March costs; the lines whose amounts come month by month (the unpaid part of
// each month's commitments, payments of other months' commitments...) take
// their months from the same rows. (The tests read each line with its own
// statement, the month loops month by month, and compare the figures.)

#include "annexes/AnnexDeclaration.h"
#include "annexes/StatementReader.h"

#include <QList>
#include <QString>
#include <QVariantList>

enum class ExpenseBasis { Committed, Paid }; // EMPENHADA, PAGA

// One line of either side.
struct StatementLine {
    bool TITULO = false; // a title line: its amounts make up the side's total
    bool EXTRA = false;  // a line of the extra-budget block: its amounts make up the block's title
    QString balco;       // the line's code; empty for caption-only lines
    QString Nome_Conta;  // caption, indented with leading spaces
    qint64 Valor2 = 0;   // month, in cents
    qint64 Valor3 = 0;   // 1 January to the end of the month, in cents
};

struct FinancialStatement {
    QList<StatementLine> revenue;
    QList<StatementLine> expense;
    qint64 revenueMonth = 0, revenueYear = 0; // totals of the title lines
    qint64 expenseMonth = 0, expenseYear = 0;
};

// Reads the statement of the request's month; false with `error` set when a
// statement fails (nothing is printed then).
bool buildFinancialStatement(const AnnexRequest& request, ExpenseBasis basis, FinancialStatement* statement,
                             QString* error, QList<StatementText>* ran = nullptr);
// The sums every line is made of, each source read once for the year; every
// statement run goes to `ran` when given.
bool readStatementSums(const AnnexRequest& request, ExpenseBasis basis, StatementSums* sums, QString* error,
                       QList<StatementText>* ran = nullptr);
// The two sides, their extra-budget titles and totals, from the sums.
FinancialStatement statementFromSums(const StatementSums& sums, ExpenseBasis basis);

// The annex: option "expense" is "committed" (default) or "paid".
const AnnexDeclaration& financialStatementAnnex();

// The basis kept for this run of the program (EMPENHADA until answered).
ExpenseBasis keptExpenseBasis();
// Asks "Considerar a parte da Despesa pela PAGA ou EMPENHADA ?" ("&PAGA" or
// "&EMPENHADA"); closing the box keeps the basis as it was. Returns the basis
// now kept.
ExpenseBasis askExpenseBasis();
// "committed" / "paid", the values of the annex's "expense" option.
QString expenseBasisOption(ExpenseBasis basis);
