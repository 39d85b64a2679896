// Reversals of settlements and payments, and settlements of carried-over
// commitments.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Reversals of the year's settlements (file 35) and payments (file 34).
const FieldSpec estorno[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, {"ANO", 4, F::Year, "DTEMP, the commitment's date", "Ano empenho",
            "year: DTEMP (the commitment's date), year"}),
    key(2, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade", "SAGRES unit code: UNIDADE, number 5",
            "UNIDADE"}),
    key(3, {"NEMPG", 7, F::Number, "NEMPG", "Nº empenho", "commitment number: NEMPG, number 7", "NEMPG"}),
    key(4, {"NUMSUB", 7, F::Number, "NUMSUB", "Nº liq./pag.",
            "settlement or payment number: NUMSUB, number 7", "NUMSUB"}),
    yearDate({"DATA", 8, F::Date, "DTLIQ or DTLAN", "Data",
              "date: DTLIQ (settlement reversals) or DTLAN (payment reversals), date"}),
    {"VALOR", 16, F::Amount, "VALOR made positive", "Valor estornado",
     "reversed amount: VALOR (made positive by the statement), amount", "VALOR"},
    {"HISTORICO", 150, F::Fixed, "NADA INFORMADO", "Histórico",
     "\"NADA INFORMADO\": constant, text 150 (the two words followed by 136 spaces)"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Reversals of settlements of carried-over commitments (file 33): the
// settlement undone may be of an earlier year, and so may its date.
const FieldSpec liquidacaoRestoEstorno[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, {"ANO", 4, F::Year, "DTEMP, the commitment's date", "Ano empenho",
            "year: DTEMP (the commitment's date), year"}),
    key(2, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade", "SAGRES unit code: UNIDADE, number 5",
            "UNIDADE"}),
    key(3, {"NEMPG", 7, F::Number, "NEMPG", "Nº empenho", "commitment number: NEMPG, number 7", "NEMPG"}),
    key(4, {"NUMSUB", 7, F::Number, "NUMSUB", "Nº liq./pag.",
            "settlement or payment number: NUMSUB, number 7", "NUMSUB"}),
    {"DATA", 8, F::Date, "DTLIQ or DTLAN", "Data",
     "date: DTLIQ (settlement reversals) or DTLAN (payment reversals), date"},
    {"VALOR", 16, F::Amount, "VALOR made positive", "Valor estornado",
     "reversed amount: VALOR (made positive by the statement), amount", "VALOR"},
    {"HISTORICO", 150, F::Fixed, "NADA INFORMADO", "Histórico",
     "\"NADA INFORMADO\": constant, text 150 (the two words followed by 136 spaces)"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Reversals of payments of carried-over commitments: the fiscal year, the
// payment identifier and the amount with its sign.
const FieldSpec pagamentoRestoEstorno[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    fiscalYear({"EXERCICIO", 4, F::Text, "mexer", "Exercício", "year: the fiscal year mexer, text 4"}),
    key(1, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade", "SAGRES unit code: UNIDADE, number 5",
            "UNIDADE"}),
    key(2, {"NEMPG", 7, F::Number, "NEMPG", "Nº empenho", "commitment number: NEMPG, number 7", "NEMPG"}),
    key(3,
        {"ID", 7, F::Number, "RATEIO_PAGAMENTO.ID", "Id. pagamento", "payment number: ID, number 7", "ID"}),
    yearDate({"DTLAN", 8, F::Date, "RATEIO_PAGAMENTO.DTLAN", "Data estorno", "date: DTLAN, date", "DTLAN"}),
    {"VALOR", 16, F::SignedAmount, "RATEIO_PAGAMENTO.VALOR", "Valor estornado",
     "reversed amount: VALOR (negative), signed amount", "VALOR"},
    {"HISTORICO", 150, F::Fixed, "NADA INFORMADO", "Histórico",
     "\"NADA INFORMADO\": constant, text 150 (the two words followed by 136 spaces)"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Settlements of carried-over commitments. Field for field this has the same widths as liquidacao
// in SettlementLayouts.cpp (total 87), but the invoice fields are handled differently. NOTA_TIPO
// is read from the data and limited by oneOf to "1" or "9". NOTA, SERIE and UF come from the
// invoice and the supplier, and stay blank when there is no invoice; liquidacao instead writes a
// fixed "9" and zeros. The year comes through fiscalYear rather than a keyed ANO, so the keys here
// run 1 to 3.
const FieldSpec liquidacaoResto[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    fiscalYear({"EXERCICIO", 4, F::Text, "mexer", "Exercício", "fiscal year: mexer, text 4"}),
    key(1, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade", "SAGRES unit code: UNIDADE, number 5",
            "UNIDADE"}),
    key(2, {"NEMPG", 7, F::Number, "NEMPG", "Nº empenho", "commitment number: NEMPG, number 7", "NEMPG"}),
    key(3, {"NUMSUB", 7, F::Number, "VIEWLIQ.NUMSUB", "Nº liquidação", "settlement number: NUMSUB, number 7",
            "NUMSUB"}),
    yearDate(
        {"DATAE", 8, F::Date, "VIEWLIQ.DATAE", "Data liquidação", "settlement date: DATAE, date", "DATAE"}),
    {"VADEM", 16, F::Amount, "SUM(VIEWLIQ.VADEM)", "Valor liquidado",
     "settled amount: VADEM (the sum of the group), amount", "VADEM"},
    oneOf("19", {"NOTA_TIPO", 1, F::Text, "1 with an invoice, 9 without", "Tipo nota",
                 "invoice kind: \"1\" with an invoice, \"9\" without, text 1"}),
    {"NOTA", 20, F::Text, "NOTA.NOTA", "Nº nota fiscal",
     "invoice number: NOTA as stored, text 20; blank without an invoice"},
    {"SERIE", 5, F::Text, "NOTA.SERIE", "Série", "invoice series: SERIE, text 5; blank without an invoice"},
    {"UF", 2, F::Text, "DESFOR.UF", "UF", "supplier's state: UF, text 2; blank without an invoice"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};
} // namespace

// Each width argument equals the sum of its table's field widths. Here that is
// 6+4+5+7+7+8+16+150+6 = 209. If a field in the table is resized, this number and the table no
// longer agree unless the number is changed too.
const RecordLayout LiquidacaoRestoEstorno{"LiquidacaoRestoEstorno.txt", 209, true, liquidacaoRestoEstorno};
// PagamentoEstorno and LiquidacaoEstorno both use the one estorno table, so any edit to that table
// reaches both files. This is why the DATA description names both DTLIQ and DTLAN.
const RecordLayout PagamentoEstorno{"PagamentoEstorno.txt", 209, true, estorno};
// This has the same table and the same width as PagamentoEstorno. Nothing in this file tells the
// two apart except the file name.
const RecordLayout LiquidacaoEstorno{"LiquidacaoEstorno.txt", 209, true, estorno};
// 87 = 6+4+5+7+7+8+16+1+20+5+2+6, the same total as Liquidacao. The two tables differ only in how
// the invoice fields are filled.
const RecordLayout LiquidacaoResto{"LiquidacaoResto.txt", 87, true, liquidacaoResto};
// The width is 209, like the other reversals. The content differs from estorno: EXERCICIO comes
// from fiscalYear instead of a keyed ANO, ID replaces NUMSUB, and VALOR is a signed negative
// amount rather than one made positive. Every field still keeps the same width at the same
// position.
const RecordLayout PagamentoRestoEstorno{"PagamentoRestoEstorno.txt", 209, true, pagamentoRestoEstorno};
} // namespace layouts
