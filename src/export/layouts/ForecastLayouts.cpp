// Revenue forecast, budget amendments and decrees.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// A revenue-forecast record carries the fiscal year, the revenue code and the TOTOR amount. These
// sit between the fixed six-zero INICIO and FIM fields, and each fourth entry describes where the
// value comes from.
const FieldSpec previsaoReceita[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"EXERCICIO", 4, F::Text, "mexer"},
    {"CODRE", 9, F::Text, "SO_NUMEROS(CODRE)"},
    {"TOTOR", 16, F::Amount, "TOTOR"},
    {"FIM", 6, F::Fixed, "000000"},
};

// A budget-amendment record carries the unit's CODAUDESP code and the functional and programme
// classification taken from DESDIS. It then has six fixed zeros, the decree, the amendment type,
// the expense nature (CATEGORIA to ELEMENTO) and the amount.
const FieldSpec atualizacaoOrcamentaria[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"EXERCICIO", 4, F::Text, "mexer"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"FUNCAO", 2, F::Number, "DESDIS.FUNCAO"},
    {"SUBFUNCAO", 3, F::Number, "DESDIS.SUBFUNCAO"},
    {"PROGRAMA", 4, F::Number, "DESDIS.PROGRAMA"},
    {"PROJATIV", 4, F::Number, "DESDIS.PROJATIV"},
    {"ZEROS", 6, F::Fixed, "000000"},
    {"DECRETO", 8, F::Text, "CAMPO_NUMERO(DECRETO, 4) + mexer"},
    {"TIPO", 2, F::Number, "SAGRES amendment code from IE and VALOR"},
    {"CATEGORIA", 1, F::Number, "DESDIS.CATEGORIA"},
    {"GRUPO", 1, F::Number, "DESDIS.GRUPO"},
    {"MODALIDADE", 2, F::Number, "DESDIS.MODALIDADE"},
    {"ELEMENTO", 2, F::Number, "DESDIS.ELEMENTO"},
    {"VALOR", 16, F::Amount, "DESALD.VALOR"},
    {"FIM", 6, F::Fixed, "000000"},
};

// A decree record pairs the decree with its law, and both use the same 8-wide text form.
const FieldSpec decretos[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"EXERCICIO", 4, F::Text, "mexer"},
    {"DECRETO", 8, F::Text, "CAMPO_NUMERO(DECRETO, 4) + mexer"},
    {"LEI", 8, F::Text, "CAMPO_NUMERO(LEI, 4) + mexer"},
    {"DTLAN", 8, F::Date, "CADDECRETO.DTLAN"},
    {"FIM", 6, F::Fixed, "000000"},
};
} // namespace

// 41 is the sum of the field widths: 6+4+9+16+6.
const RecordLayout PrevisaoReceita{"PrevisaoReceita.txt", 41, true, previsaoReceita};
// 72 is the sum of the sixteen field widths, from INICIO's 6 to FIM's 6.
const RecordLayout AtualizacaoOrcamentaria{"AtualizacaoOrcamentaria.txt", 72, true, atualizacaoOrcamentaria};
// 40 = 6+4+8+8+8+6.
const RecordLayout Decretos{"Decretos.txt", 40, true, decretos};
} // namespace layouts
