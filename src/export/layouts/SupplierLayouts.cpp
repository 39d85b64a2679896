// Suppliers and amendments by excess revenue.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// INSMF is 14 wide. A 14-character number fills it exactly, and TIPO is then 1.
const FieldSpec fornecedores[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"INSMF", 14, F::Number, "DESFOR.INSMF, or LIMPA_TEXTO(CODIF) when empty"},
    {"NOME", 80, F::Clean, "DESFOR.NOME"},
    {"TIPO", 1, F::Text, "1 when INSMF has 14 characters, else 2"},
    {"UF", 2, F::Clean, "DESFOR.UF"},
    {"CIDADE", 60, F::Clean, "DESFOR.CEPCI"},
    {"FIM", 6, F::Fixed, "000000"},
};

// An excess-revenue amendment has a date, a revenue code and an amount.
const FieldSpec excessoArrecadacao[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"DTLAN", 8, F::Date, "DESALD.DTLAN"},
    {"CODRE", 9, F::Text, "SO_NUMEROS(CODRE)"},
    {"VALOR", 16, F::Amount, "DESALD.VALOR"},
    {"FIM", 6, F::Fixed, "000000"},
};
} // namespace

// 169 = 6+14+80+1+2+60+6.
const RecordLayout Fornecedores{"Fornecedores.txt", 169, true, fornecedores};
// 45 = 6+8+9+16+6.
const RecordLayout ExcessoArrecadacao{"ExcessoArrecadacao.txt", 45, true, excessoArrecadacao};
} // namespace layouts
