#pragma once
// ANEXO VII, "Demonstrativo da Conta Caixa": the cash book of the month, the
// movements of the bank and cash accounts numbered from 00001 on every print,
// with a running balance that starts from the balance before the month
// ("Saldo Anterior", repeated under the column titles of every page) and
// ends at "Saldo Seguinte". Balances are summed as whole ten-thousandths,
// so no drift builds up over thousands of lines.
//
// Options: "cash-only" = "1" keeps only the cash accounts (ledger 3111...
// or bank "000").

#include "annexes/AnnexDeclaration.h"

const AnnexDeclaration& cashBookAnnex();
