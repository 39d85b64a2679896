// Commitments of the month and their annulments.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// The budget fields come from DESDIS and the economic class from DESPES. NUMERO_LICITACAO_2
// repeats NUMERO_LICITACAO. CREDOR falls back from INSMF to CODIF to zeros. The widths sum to 639,
// with 510 of them in HISTORICO.
const FieldSpec empenhos[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"ANO", 4, F::Year, "DESPES.DATAE"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"FUNCAO", 2, F::Number, "DESDIS.FUNCAO"},
    {"SUBFUNCAO", 3, F::Number, "DESDIS.SUBFUNCAO"},
    {"PROGRAMA", 4, F::Number, "DESDIS.PROGRAMA"},
    {"PROJATIV", 4, F::Number, "DESDIS.PROJATIV"},
    {"ZEROS", 6, F::Fixed, "000000"},
    {"CATEGORIA", 1, F::Number, "DESPES.CATEGORIA"},
    {"GRUPO", 1, F::Number, "DESPES.GRUPO"},
    {"MODALIDADE", 2, F::Number, "DESPES.MODALIDADE"},
    {"ELEMENTO", 2, F::Number, "DESPES.ELEMENTO"},
    {"DESDOBRO", 3, F::Fixed, "999"},
    {"MODALIDADE_LICITACAO", 2, F::Number, "code from DESPES.LICIT"},
    {"NUMERO_LICITACAO", 9, F::Text, "from DESPES.NUMLIC"},
    {"NEMPG", 7, F::Number, "DESPES.NEMPG"},
    {"TIPO", 1, F::Text, "code from DESPES.TPEM"},
    {"DATAE", 8, F::Date, "DESPES.DATAE"},
    {"VADEM", 16, F::Amount, "DESPES.VADEM"},
    {"HISTORICO", 510, F::Text, "LIMPA_TEXTO(TIRA_QUEBRA(PRODU)) or \"NADA INFORMADO\""},
    {"CREDOR", 14, F::Text, "DESFOR.INSMF, DESFOR.CODIF or zeros"},
    {"CLASSE_OBJETO", 1, F::Text, "code from GRUPO and ELEMENTO"},
    {"NUMERO_LICITACAO_2", 9, F::Text, "the value of NUMERO_LICITACAO"},
    {"FONTE", 2, F::Text, "VINCODIGO.VINCODIGO_TCE"},
    {"ORDENADOR", 11, F::Number, "LIMPA_TEXTO(AG_CPF)"},
    {"FIM", 6, F::Fixed, "000000"},
};

// Unlike Empenhos, this record carries the fiscal year (mexer) rather than the year of DATAE. The
// value is written negated. NUMEST names the annulled commitment and NEMPG the annulment itself.
// The widths sum to 209.
const FieldSpec empenhoEstorno[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"EXERCICIO", 4, F::Text, "mexer"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"NUMEST", 7, F::Number, "NEMPG of the annulled commitment"},
    {"NEMPG", 7, F::Number, "DESPES.NEMPG"},
    {"DATAE", 8, F::Date, "DESPES.DATAE"},
    {"VADEM", 16, F::Amount, "-DESPES.VADEM"},
    {"HISTORICO", 150, F::Clean, "PRODU without line breaks, or \"NAO INFORMADO\""},
    {"FIM", 6, F::Fixed, "000000"},
};
} // namespace

// 639 and 209 are the sums of the empenhos and empenhoEstorno widths.
const RecordLayout Empenhos{"Empenhos.txt", 639, true, empenhos};
const RecordLayout EmpenhoEstorno{"EmpenhoEstorno.txt", 209, true, empenhoEstorno};
} // namespace layouts
