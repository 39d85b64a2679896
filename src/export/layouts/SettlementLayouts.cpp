// Settlements, payments and withholdings of the year's commitments.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Invoice data is fixed here: NOTA_TIPO is "9", and NOTA, SERIE and UF are zero strings exactly as
// wide as their fields (20, 5, 2).
const FieldSpec liquidacao[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"EXERCICIO", 4, F::Text, "mexer"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"NEMPG", 7, F::Number, "NEMPG"},
    {"NUMSUB", 7, F::Number, "VIEWLIQ.NUMSUB"},
    {"DATAE", 8, F::Date, "VIEWLIQ.DATAE"},
    {"VADEM", 16, F::Amount, "SUM(VIEWLIQ.VADEM)"},
    {"NOTA_TIPO", 1, F::Fixed, "9"},
    {"NOTA", 20, F::Fixed, "00000000000000000000"},
    {"SERIE", 5, F::Fixed, "00000"},
    {"UF", 2, F::Fixed, "00"},
    {"FIM", 6, F::Fixed, "000000"},
};

// VALOR keeps its sign. Four fixed zero runs of 11, 3, 6 and 12 positions sit between the cheque
// number and FONTE.
const FieldSpec pagamentos[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"EXERCICIO", 4, F::Text, "mexer"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"NEMPG", 7, F::Number, "RATEIO_PAGAMENTO.NEMPG"},
    {"NUMSUB", 7, F::Number, "RATEIO_PAGAMENTO.NUMSUB"},
    {"DTLAN", 8, F::Date, "RATEIO_PAGAMENTO.DTLAN"},
    {"VALOR", 16, F::SignedAmount, "payment total"},
    {"CONTA", 12, F::Number, "DESCON.CONTA trimmed, twelve zeros for cash"},
    {"CHEQN", 6, F::Number, "RATEIO_PAGAMENTO.CHEQN"},
    {"ZEROS_11", 11, F::Fixed, "00000000000"},
    {"ZEROS_3", 3, F::Fixed, "000"},
    {"ZEROS_6", 6, F::Fixed, "000000"},
    {"ZEROS_12", 12, F::Fixed, "000000000000"},
    {"FONTE", 2, F::Number, "VINCODIGO.VINCODIGO_TCE, 99 when empty"},
    {"TIPO_CONTA", 1, F::Text, "CODIGO_TIPO_CONTA(BALCO, CLASSPI)"},
    {"FIM", 6, F::Fixed, "000000"},
};

// A withholding is a summed VAREC for one commitment and sub-commitment, and NUMSUB falls back to
// 1.
const FieldSpec retencao[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"EXERCICIO", 4, F::Text, "mexer"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"NEMPG", 7, F::Number, "NEMPG"},
    {"NUMSUB", 7, F::Number, "RECEIT.NUMSUB, 1 when empty"},
    {"VAREC", 16, F::Amount, "SUM(RECEIT.VAREC)"},
    {"TIPO", 2, F::Number, "1113.05 gives 1, 1112.04 gives 2, else 5"},
    {"FIM", 6, F::Fixed, "000000"},
};
} // namespace

// 87 = 6+4+5+7+7+8+16+1+20+5+2+6, matching LiquidacaoResto.
const RecordLayout Liquidacao{"Liquidacao.txt", 87, true, liquidacao};
// 112 = 6+4+5+7+7+8+16+12+6+11+3+6+12+2+1+6.
const RecordLayout Pagamentos{"Pagamentos.txt", 112, true, pagamentos};
// 53 = 6+4+5+7+7+16+2+6.
const RecordLayout Retencao{"Retencao.txt", 53, true, retencao};
} // namespace layouts
