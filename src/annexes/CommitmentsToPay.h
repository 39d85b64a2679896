#pragma once
// ANEXO XII, "Relação de Restos a Pagar": the commitments with something
// left to pay at the month's end (CALCULA_APAGAR), by funding link, with
// subtotals per link code and a total.
//
// Options: "all-years" = "1" also lists the commitments carried over from
// earlier years (extra-budget allocations of ledger accounts 3211...).
// The link code filters the allocation's code, the one the report groups and
// prints.

#include "annexes/AnnexDeclaration.h"

const AnnexDeclaration& commitmentsToPayAnnex();
