#pragma once
// ANEXO VI, "Demonstrativo da Execução da Despesa Orçamentária": per expense
// allocation (DESDIS) with a functional-programmatic code, grouped by budget
// unit, the allocation at the start of the month, the month's amendments,
// the commitments, cancellations and payments of the month and up to it,
// the balance left and what remains to pay.
//
// An allocation whose power, body or unit is missing from its table still
// prints (with an empty name): leaving it out would leave its figures out
// of the totals.

#include "annexes/AnnexDeclaration.h"

#include <QHash>

const AnnexDeclaration& expenseExecutionAnnex();

// The twelve looked-up sums of one allocation, in cents.
struct ExpenseSums {
    qint64 suplePosAnt = 0, supleNegAnt = 0, suplePosMes = 0, supleNegMes = 0;
    qint64 empMes = 0, empAcu = 0, empAnuMes = 0, empAnuAcu = 0;
    qint64 empPagMes = 0, empPagAcu = 0, subPagMes = 0, subPagAcu = 0;
};

// The sums of every allocation the selection keeps, by FICHA; false with
// `error` set when a statement fails.
bool readExpenseSums(const AnnexRequest& request, QHash<int, ExpenseSums>* sums, QString* error);
