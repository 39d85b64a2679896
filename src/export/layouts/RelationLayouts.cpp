// Relationship of the suite's revenue and extra-budget codes to SAGRES codes.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// This maps a revenue code (N6, with its name) to COD_TCE. CONTAB fills 14 positions with the
// Zeros fill, with the entity appended as two digits.
const FieldSpec receitaOrcamentaria[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"N6", 9, F::Text, "SO_NUMEROS(N6)"},
    {"NOME6", 80, F::Clean, "RECTAB.NOMRE"},
    {"COD_TCE", 9, F::Text, "SO_NUMEROS(RECDIS.COD_TCE)"},
    {"CONTAB", 14, F::Zeros, "CONTAB + entity with two digits"},
    {"FIM", 6, F::Fixed, "000000"},
};

// Extra-budget revenue and expense share one record.
const FieldSpec extraOrcamentaria[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"BALCO", 14, F::Zeros, "BALCO + entity with two digits"},
    {"COD_TCE", 8, F::Number, "COD_TCE"},
    {"FIM", 6, F::Fixed, "000000"},
};
} // namespace

// 124 = 6+9+80+9+14+6.
const RecordLayout RelacionamentoReceitaOrcamentaria{"RelacionamentoReceitaOrcamentaria.txt", 124, true,
                                                     receitaOrcamentaria};
// The receipt and expense files share one spec, so both are 34 = 6+14+8+6 wide. A change to
// extraOrcamentaria alters both.
const RecordLayout RelacionamentoReceitaExtra{"RelacionamentoReceitaExtra.txt", 34, true, extraOrcamentaria};
const RecordLayout RelacionamentoDespesaExtra{"RelacionamentoDespesaExtra.txt", 34, true, extraOrcamentaria};
} // namespace layouts
