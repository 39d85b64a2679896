#pragma once
// ANEXO V, "Demonstrativo da Execução da Receita Orçamentária": per level of
// the revenue classification (RECEITA_NIVEL, seven levels), the updated
// forecast, what was collected in the month and up to it, and the
// difference to the forecast; then the totals of the budget revenue.
//
// Every level is read from the same revenue allocations, joined by FICHA,
// with the same entity and funding-link filter as the totals, so the lines
// and the totals always count the same allocations. A level the
// classification does not reach (no code) prints no line.

#include "annexes/AnnexDeclaration.h"

const AnnexDeclaration& revenueExecutionAnnex();
