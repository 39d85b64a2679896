// Chart of ledger accounts and bank accounts.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// The field names are those ElencoContasRecords::fill and fillClosing set, so renaming one needs
// the matching set call renamed. CONTA and CONTA_8 hold the same code, in fields of 14 and 8. The
// widths sum to 458.
const FieldSpec elencoContas[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"EXERCICIO", 4, F::Text, "mexer"},
    {"CONTA", 14, F::Zeros, "BALCO + entity with two digits"},
    {"TITULO", 80, F::Clean, "CONPLA_VELD.TITCO"},
    {"CONTA_8", 8, F::Number, "BALCO + entity with two digits"},
    {"SUPERIOR", 120, F::Clean, "parent account code"},
    {"NATUREZA", 1, F::Text, "D_C: D 0, C 1, other 2"},
    {"FUNCIONAMENTO", 200, F::Clean, "CONPLA_FUNCAO.FUNCIONAMENTO or \"NADA DEFINIDO\""},
    {"ESCRITURADA", 1, F::Text, "N when digits 5-6 of BALCO are 00, else S"},
    {"CONTABIL", 1, F::Text, "first digit of BALCO"},
    {"CLASSE", 1, F::Text, "CLASSE_CONTA(BALCO)"},
    {"SUPERIOR_14", 14, F::Zeros, "parent account code"},
    {"NIVEL", 2, F::Number, "level 1 to 6"},
    {"FIM", 6, F::Fixed, "000000"},
};

// These are the names fillCadastroContas sets, apart from the fixed INICIO and FIM. The widths sum
// to 108: 6+12+3+6+60+14+1+6.
const FieldSpec cadastroContas[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"CONTA", 12, F::Number, "DESCON.CONTA trimmed"},
    {"BANCO", 3, F::Number, "DESCON.BANCO"},
    {"AGENCIA", 6, F::Number, "DESCON.AGENCIA"},
    {"RECUR", 60, F::Clean, "DESCON.RECUR"},
    {"BALCO", 14, F::Zeros, "BALCO + entity with two digits"},
    {"TIPO", 1, F::Text, "CODIGO_TIPO_CONTA(BALCO, CLASSPI)"},
    {"FIM", 6, F::Fixed, "000000"},
};
} // namespace

// 458 includes the 120-wide SUPERIOR and the 200-wide FUNCIONAMENTO.
const RecordLayout ElencoContas{"ElencoContas.txt", 458, true, elencoContas};
const RecordLayout CadastroContas{"CadastroContas.txt", 108, true, cadastroContas};
} // namespace layouts
