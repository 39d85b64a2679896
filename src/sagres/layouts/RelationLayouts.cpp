// Relationship of the suite's revenue and extra-budget codes to SAGRES codes.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Relates each revenue code of the suite to its SAGRES code COD_TCE and its ledger account CONTAB.
// N6, reduced to its digits, is the only key field. This table and extraOrcamentaria below reuse
// the names of the tables in RevenueLayouts.cpp; the unnamed namespace keeps each file's tables
// separate.
const FieldSpec receitaOrcamentaria[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, digitCode(1, {"N6", 9, F::Text, "SO_NUMEROS(N6)", "Receita",
                         "revenue code: N6 reduced to its digits by SO_NUMEROS, text 9"})),
    {"NOME6", 80, F::Clean, "RECTAB.NOMRE", "Nome receita",
     "revenue name: NOME6 through LIMPA_TEXTO, text 80"},
    digitCode(1, {"COD_TCE", 9, F::Text, "SO_NUMEROS(RECDIS.COD_TCE)", "Código TCE",
                  "SAGRES revenue code: COD_TCE reduced to its digits, text 9"}),
    {"CONTAB", 14, F::Zeros, "CONTAB + entity with two digits", "Conta contábil",
     "ledger account code: CONTAB followed by the entity number, zeros 14"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Extra-budget revenue and expense share one record.
const FieldSpec extraOrcamentaria[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, {"BALCO", 14, F::Zeros, "BALCO + entity with two digits", "Conta contábil",
            "ledger account code: BALCO followed by the entity number, zeros 14"}),
    {"COD_TCE", 8, F::Number, "COD_TCE", "Código TCE", "SAGRES extra-budget code: COD_TCE, number 8"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};
} // namespace

// 124 = 6+9+80+9+14+6.
const RecordLayout RelacionamentoReceitaOrcamentaria{"RelacionamentoReceitaOrcamentaria.txt", 124, true,
                                                     receitaOrcamentaria};
// RelacionamentoReceitaExtra and RelacionamentoDespesaExtra point to the same extraOrcamentaria
// table and so share one 34-character record (6+14+8+6). Any change to that table changes both
// files.
const RecordLayout RelacionamentoReceitaExtra{"RelacionamentoReceitaExtra.txt", 34, true, extraOrcamentaria};
const RecordLayout RelacionamentoDespesaExtra{"RelacionamentoDespesaExtra.txt", 34, true, extraOrcamentaria};
} // namespace layouts
