// Reversals of settlements and payments, and settlements of carried-over
// commitments.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Reversals of settlements (files 33 and 35) and of payments (file 34).
const FieldSpec estorno[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"ANO", 4, F::Year, "DTEMP, the commitment's date"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"NEMPG", 7, F::Number, "NEMPG"},
    {"NUMSUB", 7, F::Number, "NUMSUB"},
    {"DATA", 8, F::Date, "DTLIQ or DTLAN"},
    {"VALOR", 16, F::Amount, "VALOR made positive"},
    {"HISTORICO", 150, F::Fixed, "NADA INFORMADO"},
    {"FIM", 6, F::Fixed, "000000"},
};

// Reversals of payments of carried-over commitments: the fiscal year, the
// payment identifier and the amount with its sign.
const FieldSpec pagamentoRestoEstorno[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"EXERCICIO", 4, F::Text, "mexer"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"NEMPG", 7, F::Number, "NEMPG"},
    {"ID", 7, F::Number, "RATEIO_PAGAMENTO.ID"},
    {"DTLAN", 8, F::Date, "RATEIO_PAGAMENTO.DTLAN"},
    {"VALOR", 16, F::SignedAmount, "RATEIO_PAGAMENTO.VALOR"},
    {"HISTORICO", 150, F::Fixed, "NADA INFORMADO"},
    {"FIM", 6, F::Fixed, "000000"},
};

// The widths match liquidacao's, giving 87. Unlike there, NOTA_TIPO, NOTA, SERIE and UF come from
// the invoice and supplier as text instead of fixed values.
const FieldSpec liquidacaoResto[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"EXERCICIO", 4, F::Text, "mexer"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"NEMPG", 7, F::Number, "NEMPG"},
    {"NUMSUB", 7, F::Number, "VIEWLIQ.NUMSUB"},
    {"DATAE", 8, F::Date, "VIEWLIQ.DATAE"},
    {"VADEM", 16, F::Amount, "SUM(VIEWLIQ.VADEM)"},
    {"NOTA_TIPO", 1, F::Text, "1 with an invoice, 9 without"},
    {"NOTA", 20, F::Text, "NOTA.NOTA"},
    {"SERIE", 5, F::Text, "NOTA.SERIE"},
    {"UF", 2, F::Text, "DESFOR.UF"},
    {"FIM", 6, F::Fixed, "000000"},
};
} // namespace

// 209 = 6+4+5+7+7+8+16+150+6. The 150-wide HISTORICO makes up most of it.
const RecordLayout LiquidacaoRestoEstorno{"LiquidacaoRestoEstorno.txt", 209, true, estorno};
// Payment reversals reuse the estorno spec, so this file shares the 209 width and field order.
const RecordLayout PagamentoEstorno{"PagamentoEstorno.txt", 209, true, estorno};
const RecordLayout LiquidacaoEstorno{"LiquidacaoEstorno.txt", 209, true, estorno};
// 87 = 6+4+5+7+7+8+16+1+20+5+2+6.
const RecordLayout LiquidacaoResto{"LiquidacaoResto.txt", 87, true, liquidacaoResto};
// The field widths equal estorno's, hence 209 too. ID takes NUMSUB's place, and VALOR keeps its
// sign (SignedAmount) instead of being made positive.
const RecordLayout PagamentoRestoEstorno{"PagamentoRestoEstorno.txt", 209, true, pagamentoRestoEstorno};
} // namespace layouts
