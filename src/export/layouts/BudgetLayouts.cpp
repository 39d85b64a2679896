// Budget structure files: the budget laws, budget units, programmes, actions
// and appropriations.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// The widths sum to 48: 6+4+8+8+8+8+6. The law numbers take four digits from CAMPO_NUMERO followed
// by the year, matching their 8-wide fields.
const FieldSpec orcamento[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"EXERCICIO", 4, F::Text, "mexer"},
    {"DTVIGENCIA_PPA", 8, F::Date, "PPA_CADASTRO.DTAPROV (PPA)"},
    {"LEI", 8, F::Text, "CAMPO_NUMERO(LEI, 4) + mexer"},
    {"DTVIGENCIA_LDO", 8, F::Date, "PPA_CADASTRO.DTAPROV (LDO)"},
    {"LEI_LDO", 8, F::Text, "CAMPO_NUMERO(LEI_LDO, 4) + mexer"},
    {"FIM", 6, F::Fixed, "000000"},
};

// BRANCOS fills 71 positions with spaces and TIPO is always 4. The widths sum to 156:
// 6+5+50+11+71+1+6+6.
const FieldSpec unidadeOrcamentaria[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"NOME", 50, F::Clean, "TABUNIDADE.NOME"},
    {"CPF", 11, F::Number, "VODAV_AGENTEPOLITICO.CPF of the unit's manager"},
    {"BRANCOS", 71, F::Text, "spaces"},
    {"TIPO", 1, F::Fixed, "4"},
    {"CODAUDESP", 6, F::Number, "TABEMPRESA.CODAUDESP, 0 when none"},
    {"FIM", 6, F::Fixed, "000000"},
};

// Both texts are cut one character short of their field: 69 of NOME's 70 and 149 of OBJETIVOS's
// 150. The sum is 6+4+70+150+6 = 236.
const FieldSpec programas[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"PROGRAMA", 4, F::Number, "TABPROGRAMA.PROGRAMA"},
    {"NOME", 70, F::Text, "first 69 of TIRA_QUEBRA(LIMPA_TEXTO(NOME))"},
    {"OBJETIVOS", 150, F::Text, "first 149 of TIRA_QUEBRA(LIMPA_TEXTO(OBJETIVOS or \"NADA INFORMADO\"))"},
    {"FIM", 6, F::Fixed, "000000"},
};

// TIPO keeps 1 and 2 and writes both 3 and 4 as 0. The widths sum to 87.
const FieldSpec acao[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"PROJATIV", 4, F::Number, "TABPROJATIV.PROJATIV"},
    {"NOME", 70, F::Clean, "TABPROJATIV.NOME"},
    {"TIPO", 1, F::Text, "TABPROJATIV.TIPO: 1, 2, or 0 for 3 and 4"},
    {"FIM", 6, F::Fixed, "000000"},
};

// This layout has no FIM marker; it ends with 38 fixed zeros. The widths sum to 94, the ZEROS_FIM
// field included.
const FieldSpec dotacao[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"EXERCICIO", 4, F::Text, "mexer"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"FUNCAO", 2, F::Number, "DESDIS.FUNCAO"},
    {"SUBFUNCAO", 3, F::Number, "DESDIS.SUBFUNCAO"},
    {"PROGRAMA", 4, F::Number, "DESDIS.PROGRAMA"},
    {"PROJATIV", 4, F::Number, "DESDIS.PROJATIV"},
    {"ZEROS", 6, F::Fixed, "000000"},
    {"CATEGORIA", 1, F::Text, "DESDIS.CATEGORIA as stored"},
    {"GRUPO", 1, F::Text, "DESDIS.GRUPO as stored"},
    {"MODALIDADE", 2, F::Number, "DESDIS.MODALIDADE"},
    {"ELEMENTO", 2, F::Number, "DESDIS.ELEMENTO"},
    {"DOTAC", 16, F::Amount, "SUM(DESDIS.DOTAC)"},
    {"ZEROS_FIM", 38, F::Fixed, "00000000000000000000000000000000000000"},
};
} // namespace

// This is the only layout in these files built with false as its third argument.
const RecordLayout Orcamento{"Orcamento.txt", 48, false, orcamento};
const RecordLayout UnidadeOrcamentaria{"UnidadeOrcamentaria.txt", 156, true, unidadeOrcamentaria};
const RecordLayout Programas{"Programas.txt", 236, true, programas};
const RecordLayout Acao{"Acao.txt", 87, true, acao};
// The width 94 depends on the 38-wide ZEROS_FIM field: shortening that string or its width changes
// the record length.
const RecordLayout Dotacao{"Dotacao.txt", 94, true, dotacao};
} // namespace layouts
