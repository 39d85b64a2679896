// Commitments of the month and their annulments.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Commitment records, with 26 fields. The key is UNIDADE at position 1 and NEMPG at position 2;
// the classification fields from FUNCAO to ELEMENTO are written but are not part of it. Both ANO
// and DATAE are read from DESPES.DATAE: ANO carries the fiscal-year fact, DATAE the year-date
// fact. NUMERO_LICITACAO_2 repeats NUMERO_LICITACAO, so the two share the same width of 9. FONTE
// is a digit code with a minimum of one digit. CREDOR takes the CPF-or-CNPJ fact and ORDENADOR the
// CPF fact. HISTORICO, at 510 characters, is by far the widest field.
const FieldSpec empenhos[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    fiscalYear({"ANO", 4, F::Year, "DESPES.DATAE", "Ano", "commitment year: DATAE formatted 'yyyy', text 4"}),
    key(1, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade",
            "SAGRES unit code: UNIDADE (= TABUNIDADE.CODAUDESP), number 5", "UNIDADE"}),
    {"FUNCAO", 2, F::Number, "DESDIS.FUNCAO", "Função", "function: FUNCAO, number 2", "FUNCAO"},
    {"SUBFUNCAO", 3, F::Number, "DESDIS.SUBFUNCAO", "Subfunção", "subfunction: SUBFUNCAO, number 3",
     "SUBFUNCAO"},
    {"PROGRAMA", 4, F::Number, "DESDIS.PROGRAMA", "Programa", "programme: PROGRAMA, number 4", "PROGRAMA"},
    {"PROJATIV", 4, F::Number, "DESDIS.PROJATIV", "Proj./Ativ.", "project or activity: PROJATIV, number 4",
     "PROJATIV"},
    {"ZEROS", 6, F::Fixed, "000000", "Zeros", "\"000000\": constant"},
    {"CATEGORIA", 1, F::Number, "DESPES.CATEGORIA", "Categoria", "economic category: CATEGORIA, number 1",
     "CATEGORIA"},
    {"GRUPO", 1, F::Number, "DESPES.GRUPO", "Grupo", "expense group: GRUPO, number 1", "GRUPO"},
    {"MODALIDADE", 2, F::Number, "DESPES.MODALIDADE", "Modalidade",
     "application modality: MODALIDADE, number 2", "MODALIDADE"},
    {"ELEMENTO", 2, F::Number, "DESPES.ELEMENTO", "Elemento", "element: ELEMENTO, number 2", "ELEMENTO"},
    {"DESDOBRO", 3, F::Fixed, "999", "Desdobramento", "\"999\": constant, text 3"},
    {"MODALIDADE_LICITACAO", 2, F::Number, "code from DESPES.LICIT", "Mod. licitação",
     "bidding modality code: derived, number 2"},
    {"NUMERO_LICITACAO", 9, F::Text, "from DESPES.NUMLIC", "Nº licitação", "bidding number: derived, text 9"},
    key(2,
        {"NEMPG", 7, F::Number, "DESPES.NEMPG", "Nº empenho", "commitment number: NEMPG, number 7", "NEMPG"}),
    {"TIPO", 1, F::Text, "code from DESPES.TPEM", "Tipo empenho",
     "commitment type code: derived from TPEM, text 1"},
    yearDate({"DATAE", 8, F::Date, "DESPES.DATAE", "Data empenho", "commitment date: DATAE, date", "DATAE"}),
    {"VADEM", 16, F::Amount, "DESPES.VADEM", "Valor empenho",
     "commitment amount: VADEM read as text and converted to a number, amount", "VADEM"},
    {"HISTORICO", 510, F::Text, "LIMPA_TEXTO(TIRA_QUEBRA(PRODU)) or \"NADA INFORMADO\"", "Histórico",
     "history: derived from PRODU, text 510"},
    cpfOrCnpj({"CREDOR", 14, F::Text, "DESFOR.INSMF, DESFOR.CODIF or zeros", "CPF/CNPJ credor",
               "creditor CPF/CNPJ: derived, text 14"}),
    {"CLASSE_OBJETO", 1, F::Text, "code from GRUPO and ELEMENTO", "Classe objeto",
     "object class code: derived from GRUPO and ELEMENTO, text 1"},
    {"NUMERO_LICITACAO_2", 9, F::Text, "the value of NUMERO_LICITACAO", "Nº licitação (repetido)",
     "bidding number: the same value as the first bidding number, text 9"},
    digitCode(
        1,
        {"FONTE", 2, F::Text, "VINCODIGO.VINCODIGO_TCE", "Fonte recurso",
         "SAGRES funding source code: VINCODIGO_TCE, text 2 (a one-character code is followed by a space)"}),
    cpf({"ORDENADOR", 11, F::Number, "LIMPA_TEXTO(AG_CPF)", "CPF ordenador",
         "CPF of the unit's expense authoriser: AG_CPF through LIMPA_TEXTO, number 11"}),
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Annulment records. The key has three positions, and they are not in table order: UNIDADE is 1,
// NEMPG (the annulment's own number) is 2, and NUMEST, written before NEMPG, is 3. NUMEST holds
// the NEMPG of the annulled commitment. VADEM is negative in the database, so its source is
// -DESPES.VADEM and the written amount is positive. HISTORICO is cut to 150 characters here,
// against 510 in empenhos.
const FieldSpec empenhoEstorno[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    fiscalYear({"EXERCICIO", 4, F::Text, "mexer", "Exercício", "fiscal year: the fiscal year mexer, text 4"}),
    key(1, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade", "SAGRES unit code: UNIDADE, number 5",
            "UNIDADE"}),
    key(3, {"NUMEST", 7, F::Number, "NEMPG of the annulled commitment", "Nº empenho anulado",
            "number of the annulled commitment: NUMEST, number 7", "NUMEST"}),
    key(2, {"NEMPG", 7, F::Number, "DESPES.NEMPG", "Nº anulação", "number of the annulment: NEMPG, number 7",
            "NEMPG"}),
    yearDate({"DATAE", 8, F::Date, "DESPES.DATAE", "Data anulação", "annulment date: DATAE, date", "DATAE"}),
    {"VADEM", 16, F::Amount, "-DESPES.VADEM", "Valor anulado",
     "annulled amount: VADEM (negative in the database) read as text, converted to a number and made "
     "positive, amount"},
    {"HISTORICO", 150, F::Clean, "PRODU without line breaks, or \"NAO INFORMADO\"", "Histórico",
     "history: PRODU with its line breaks removed, or \"NAO INFORMADO\" when empty; through LIMPA_TEXTO; "
     "first 150 characters, text 150"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};
} // namespace

// 639 is the sum of the 26 widths of empenhos, including the 510 of HISTORICO, so any width change
// needs this number changed with it.
const RecordLayout Empenhos{"Empenhos.txt", 639, true, empenhos};
// 209 = 6+4+5+7+7+8+16+150+6, the widths of empenhoEstorno in order.
const RecordLayout EmpenhoEstorno{"EmpenhoEstorno.txt", 209, true, empenhoEstorno};
} // namespace layouts
