// Budget revenue collected and extra-budget receipts and payments of the month.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Revenue collected per code, keyed by CODRE alone. TIPO is "1" for a VAREC above 0 and "2"
// otherwise, except that a code beginning "97" or "95" always gives "1". For example, a VAREC of
// -50 gives "2" on code "11120000" but "1" on code "95100000".
const FieldSpec receitaOrcamentaria[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, digitCode(1, {"CODRE", 9, F::Text, "SO_NUMEROS(CODRE)", "Receita",
                         "revenue code: CODRE reduced to its digits by SO_NUMEROS, text 9 (first nine "
                         "digits, space-padded)"})),
    oneOf("12", {"TIPO", 1, F::Text, "1 when VAREC > 0 or the code begins 97 or 95, else 2", "Tipo valor",
                 "kind of amount: \"1\" when VAREC is greater than 0, \"2\" otherwise; \"1\" in any case "
                 "when the code begins with \"97\" or \"95\"; text 1"}),
    {"VAREC", 16, F::Amount, "VAREC", "Valor arrecadado", "amount collected: VAREC, amount"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Extra-budget receipts and payments share one record.
const FieldSpec extraOrcamentaria[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, {"BALCO", 14, F::Zeros, "BALCO + entity with two digits", "Conta contábil",
            "ledger account code: BALCO followed by the entity number, zeros 14"}),
    oneOf("12", {"TIPO", 1, F::Text, "1 when the total is above 0, else 2", "Tipo valor",
                 "kind of amount: \"1\" when the total is greater than 0, \"2\" otherwise; text 1"}),
    {"VALOR", 16, F::Amount, "VAREC or VAPAG", "Total",
     "total: VAREC (receipts) or VAPAG (payments), amount (the value without its sign)"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};
} // namespace

// 38 = 6+9+1+16+6.
const RecordLayout ReceitaOrcamentaria{"ReceitaOrcamentaria.txt", 38, true, receitaOrcamentaria};
// ReceitaExtra and DespesaExtra write the same 43-character record (6+14+1+16+6) from one table.
// VALOR holds VAREC for receipts and VAPAG for payments and is written without its sign, while
// TIPO carries the sign.
const RecordLayout ReceitaExtra{"ReceitaExtra.txt", 43, true, extraOrcamentaria};
const RecordLayout DespesaExtra{"DespesaExtra.txt", 43, true, extraOrcamentaria};
} // namespace layouts
