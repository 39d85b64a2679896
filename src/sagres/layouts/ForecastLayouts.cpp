// Revenue forecast, budget amendments and decrees.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Revenue forecast per revenue code. CODRE, reduced to its digits, is the only key field and a
// digit code with a minimum of one digit. TOTOR is read as text and converted to a number before
// it is written as an amount.
const FieldSpec previsaoReceita[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    fiscalYear({"EXERCICIO", 4, F::Text, "mexer", "Exercício", "fiscal year: the fiscal year mexer, text 4"}),
    key(1, digitCode(1, {"CODRE", 9, F::Text, "SO_NUMEROS(CODRE)", "Receita",
                         "revenue code: CODRE reduced to its digits by SO_NUMEROS, text 9"})),
    {"TOTOR", 16, F::Amount, "TOTOR", "Previsão",
     "forecast amount: TOTOR read as text and converted to a number, amount", "TOTOR"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Budget amendment records. The key has five positions: UNIDADE, PROGRAMA, PROJATIV, DECRETO and
// ELEMENTO. FUNCAO, SUBFUNCAO, CATEGORIA, GRUPO and MODALIDADE are written but not keyed. DECRETO
// has the same source and form as the key of decretos: the decree number in four digits followed
// by the fiscal year. TIPO is the SAGRES amendment code derived from IE and VALOR. VALOR is read
// as a floating-point number and written without the sign of a reduction.
const FieldSpec atualizacaoOrcamentaria[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    fiscalYear({"EXERCICIO", 4, F::Text, "mexer", "Exercício", "fiscal year: text 4"}),
    key(1, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade", "SAGRES unit code: UNIDADE, number 5",
            "UNIDADE"}),
    {"FUNCAO", 2, F::Number, "DESDIS.FUNCAO", "Função", "function: FUNCAO, number 2", "FUNCAO"},
    {"SUBFUNCAO", 3, F::Number, "DESDIS.SUBFUNCAO", "Subfunção", "subfunction: SUBFUNCAO, number 3",
     "SUBFUNCAO"},
    key(2, {"PROGRAMA", 4, F::Number, "DESDIS.PROGRAMA", "Programa", "programme: PROGRAMA, number 4",
            "PROGRAMA"}),
    key(3, {"PROJATIV", 4, F::Number, "DESDIS.PROJATIV", "Proj./Ativ.",
            "project or activity: PROJATIV, number 4", "PROJATIV"}),
    {"ZEROS", 6, F::Fixed, "000000", "Zeros", "\"000000\": constant"},
    key(4, {"DECRETO", 8, F::Text, "CAMPO_NUMERO(DECRETO, 4) + mexer", "Decreto",
            "decree: DECRETO as decree number with the fiscal year"}),
    {"TIPO", 2, F::Number, "SAGRES amendment code from IE and VALOR", "Tipo alteração",
     "kind of amendment: the SAGRES amendment code, number 2"},
    {"CATEGORIA", 1, F::Number, "DESDIS.CATEGORIA", "Categoria", "economic category: CATEGORIA, number 1",
     "CATEGORIA"},
    {"GRUPO", 1, F::Number, "DESDIS.GRUPO", "Grupo", "expense group: GRUPO, number 1", "GRUPO"},
    {"MODALIDADE", 2, F::Number, "DESDIS.MODALIDADE", "Modalidade",
     "application modality: MODALIDADE, number 2", "MODALIDADE"},
    key(5,
        {"ELEMENTO", 2, F::Number, "DESDIS.ELEMENTO", "Elemento", "element: ELEMENTO, number 2", "ELEMENTO"}),
    {"VALOR", 16, F::Amount, "DESALD.VALOR", "Valor alterado",
     "amended amount: VALOR read as a floating-point number, amount (a reduction is written without its "
     "sign)",
     "VALOR"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Decree records, keyed by DECRETO alone. LEI uses the same form as DECRETO, the law number in
// four digits followed by the fiscal year. DTLAN carries the year-date fact.
const FieldSpec decretos[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    fiscalYear({"EXERCICIO", 4, F::Text, "mexer", "Exercício", "fiscal year: text 4"}),
    key(1, {"DECRETO", 8, F::Text, "CAMPO_NUMERO(DECRETO, 4) + mexer", "Decreto",
            "decree: DECRETO as decree number with the fiscal year"}),
    {"LEI", 8, F::Text, "CAMPO_NUMERO(LEI, 4) + mexer", "Lei",
     "authorising law: LEI as law number with the fiscal year"},
    yearDate({"DTLAN", 8, F::Date, "CADDECRETO.DTLAN", "Data decreto", "decree date: DTLAN, date", "DTLAN"}),
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};
} // namespace

// 41 = 6+4+9+16+6.
const RecordLayout PrevisaoReceita{"PrevisaoReceita.txt", 41, true, previsaoReceita};
// 72 is the sum of the 16 widths of atualizacaoOrcamentaria, including the 8 of DECRETO and the 16
// of VALOR.
const RecordLayout AtualizacaoOrcamentaria{"AtualizacaoOrcamentaria.txt", 72, true, atualizacaoOrcamentaria};
// 40 = 6+4+8+8+8+6.
const RecordLayout Decretos{"Decretos.txt", 40, true, decretos};
} // namespace layouts
