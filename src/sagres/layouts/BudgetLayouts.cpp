// Budget structure files: the budget laws, budget units, programmes, actions
// and appropriations.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Budget laws: 6+4+8+8+8+8+6 = 48, the length of Orcamento. No field names a column, so fromRow
// only clears the values and the writer sets each one; EXERCICIO alone names the record. LEI and
// LEI_LDO are Text, so the four-digit law number and the year come in already joined, and a longer
// value is cut without being listed by cutNumbers.
const FieldSpec orcamento[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\""},
    key(1, fiscalYear({"EXERCICIO", 4, F::Text, "mexer", "Exercício", "mexer (fiscal year)"})),
    {"DTVIGENCIA_PPA", 8, F::Date, "PPA_CADASTRO.DTAPROV (PPA)", "Aprovação PPA",
     "CAMPO_DATA of DTVIGENCIA_PPA (date the multi-year plan law was approved)"},
    {"LEI", 8, F::Text, "CAMPO_NUMERO(LEI, 4) + mexer", "Lei PPA",
     "CAMPO_NUMERO of LEI with width 4, followed by mexer (law number and year of the multi-year plan)"},
    {"DTVIGENCIA_LDO", 8, F::Date, "PPA_CADASTRO.DTAPROV (LDO)", "Aprovação LDO",
     "CAMPO_DATA of DTVIGENCIA_LDO (date the budget guidelines law was approved)"},
    {"LEI_LDO", 8, F::Text, "CAMPO_NUMERO(LEI_LDO, 4) + mexer", "Lei LDO",
     "CAMPO_NUMERO of LEI_LDO with width 4, followed by mexer"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\""},
};

// Budget units: 6+5+50+11+71+1+6+6 = 156. BRANCOS has no column; left unset, its null value reads
// as an empty text that appendCut pads to 71 spaces. CPF is a Number, so a value of more than 11
// digits is cut and listed by cutNumbers.
const FieldSpec unidadeOrcamentaria[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\""},
    key(1, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade",
            "CAMPO_NUMERO of UNIDADE (the budget unit's SAGRES code, TABUNIDADE.CODAUDESP) with width 5",
            "UNIDADE"}),
    {"NOME", 50, F::Clean, "TABUNIDADE.NOME", "Nome", "LIMPA_TEXTO of NOME (unit name)", "NOME"},
    cpf({"CPF", 11, F::Number, "VODAV_AGENTEPOLITICO.CPF of the unit's manager", "CPF gestor",
         "CAMPO_NUMERO of CPF (the manager's CPF) with width 11", "CPF"}),
    {"BRANCOS", 71, F::Text, "spaces", "Brancos", "spaces"},
    {"TIPO", 1, F::Fixed, "4", "Tipo", "\"4\""},
    {"CODAUDESP", 6, F::Number, "TABEMPRESA.CODAUDESP, 0 when none", "Entidade",
     "CAMPO_NUMERO of CODAUDESP (the entity's SAGRES code, TABEMPRESA.CODAUDESP, 0 when none) with width 6",
     "CODAUDESP"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\""},
};

// Programmes: 6+4+70+150+6 = 236. NOME and OBJETIVOS have no column; when the writer hands in at
// most 69 and 149 characters, the builder's padding leaves the last place of each field a space.
const FieldSpec programas[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\""},
    key(1, {"PROGRAMA", 4, F::Number, "TABPROGRAMA.PROGRAMA", "Programa",
            "CAMPO_NUMERO of PROGRAMA with width 4", "PROGRAMA"}),
    {"NOME", 70, F::Text, "first 69 of TIRA_QUEBRA(LIMPA_TEXTO(NOME))", "Nome",
     "the first 69 characters of TIRA_QUEBRA of LIMPA_TEXTO of NOME, padded with spaces to 70"},
    {"OBJETIVOS", 150, F::Text, "first 149 of TIRA_QUEBRA(LIMPA_TEXTO(OBJETIVOS or \"NADA INFORMADO\"))",
     "Objetivos",
     "the first 149 characters of TIRA_QUEBRA of LIMPA_TEXTO of the objectives (OBJETIVOS, or \"NADA "
     "INFORMADO\" when empty), padded with spaces to 150"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\""},
};

// Actions: 6+4+70+1+6 = 87. Every field but the constants is copied from the query by fromRow,
// TIPO already turned by the query into its one character.
const FieldSpec acao[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\""},
    key(1, {"PROJATIV", 4, F::Number, "TABPROJATIV.PROJATIV", "Proj./Ativ.",
            "CAMPO_NUMERO of PROJATIV (project or activity number) with width 4", "PROJATIV"}),
    {"NOME", 70, F::Clean, "TABPROJATIV.NOME", "Nome", "LIMPA_TEXTO of NOME", "NOME"},
    {"TIPO", 1, F::Text, "TABPROJATIV.TIPO: 1, 2, or 0 for 3 and 4", "Tipo ação",
     "TIPO as computed by the query from TABPROJATIV.TIPO: 1 stays \"1\", 2 stays \"2\", 3 and 4 become "
     "\"0\"",
     "TIPO"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\""},
};

// Appropriations: 6+4+5+2+3+4+4+6+1+1+2+2+16+38 = 94, ending in ZEROS_FIM with no FIM field. Nine
// fields name the record, EXERCICIO not among them. DOTAC goes through appendAmount: a VALOR_TEXTO
// of "1500,00" becomes "0000000001500,00", and one longer than 16 characters is cut and listed by
// cutNumbers.
const FieldSpec dotacao[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\""},
    fiscalYear({"EXERCICIO", 4, F::Text, "mexer", "Exercício", "mexer"}),
    key(1, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade",
            "CAMPO_NUMERO of UNIDADE (budget unit SAGRES code) with width 5", "UNIDADE"}),
    key(2,
        {"FUNCAO", 2, F::Number, "DESDIS.FUNCAO", "Função", "CAMPO_NUMERO of FUNCAO with width 2", "FUNCAO"}),
    key(3, {"SUBFUNCAO", 3, F::Number, "DESDIS.SUBFUNCAO", "Subfunção",
            "CAMPO_NUMERO of SUBFUNCAO with width 3", "SUBFUNCAO"}),
    key(4, {"PROGRAMA", 4, F::Number, "DESDIS.PROGRAMA", "Programa", "CAMPO_NUMERO of PROGRAMA with width 4",
            "PROGRAMA"}),
    key(5, {"PROJATIV", 4, F::Number, "DESDIS.PROJATIV", "Proj./Ativ.",
            "CAMPO_NUMERO of PROJATIV with width 4", "PROJATIV"}),
    {"ZEROS", 6, F::Fixed, "000000", "Zeros", "\"000000\""},
    key(6, {"CATEGORIA", 1, F::Text, "DESDIS.CATEGORIA as stored", "Categoria",
            "CATEGORIA as stored (first character)", "CATEGORIA"}),
    key(7, {"GRUPO", 1, F::Text, "DESDIS.GRUPO as stored", "Grupo", "GRUPO as stored (first character)",
            "GRUPO"}),
    key(8, {"MODALIDADE", 2, F::Number, "DESDIS.MODALIDADE", "Modalidade",
            "CAMPO_NUMERO of MODALIDADE with width 2", "MODALIDADE"}),
    key(9, {"ELEMENTO", 2, F::Number, "DESDIS.ELEMENTO", "Elemento", "CAMPO_NUMERO of ELEMENTO with width 2",
            "ELEMENTO"}),
    {"DOTAC", 16, F::Amount, "SUM(DESDIS.DOTAC)", "Dotação",
     "CAMPO_NUMERO of VALOR_TEXTO of DOTAC with 2 decimals, width 16 (the appropriation in reais with a "
     "decimal comma)",
     "DOTAC"},
    {"ZEROS_FIM", 38, F::Fixed, "00000000000000000000000000000000000000", "Zeros", "38 characters \"0\""},
};
} // namespace

// Orcamento alone among these has lineEnd false, so bytes() adds no CR LF to its records.
const RecordLayout Orcamento{"Orcamento.txt", 48, false, orcamento};
const RecordLayout UnidadeOrcamentaria{"UnidadeOrcamentaria.txt", 156, true, unidadeOrcamentaria};
const RecordLayout Programas{"Programas.txt", 236, true, programas};
const RecordLayout Acao{"Acao.txt", 87, true, acao};
const RecordLayout Dotacao{"Dotacao.txt", 94, true, dotacao};
} // namespace layouts
