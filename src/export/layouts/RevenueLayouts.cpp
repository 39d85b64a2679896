// Budget revenue collected and extra-budget receipts and payments of the month.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

const FieldSpec receitaOrcamentaria[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"CODRE", 9, F::Text, "SO_NUMEROS(CODRE)"},
    {"TIPO", 1, F::Text, "1 when VAREC > 0 or the code begins 97 or 95, else 2"},
    {"VAREC", 16, F::Amount, "VAREC"},
    {"FIM", 6, F::Fixed, "000000"},
};

// Extra-budget receipts and payments share one record.
const FieldSpec extraOrcamentaria[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"BALCO", 14, F::Zeros, "BALCO + entity with two digits"},
    {"TIPO", 1, F::Text, "1 when the total is above 0, else 2"},
    {"VALOR", 16, F::Amount, "VAREC or VAPAG"},
    {"FIM", 6, F::Fixed, "000000"},
};
} // namespace

const RecordLayout ReceitaOrcamentaria{"ReceitaOrcamentaria.txt", 38, true, receitaOrcamentaria};
const RecordLayout ReceitaExtra{"ReceitaExtra.txt", 43, true, extraOrcamentaria};
const RecordLayout DespesaExtra{"DespesaExtra.txt", 43, true, extraOrcamentaria};
} // namespace layouts
