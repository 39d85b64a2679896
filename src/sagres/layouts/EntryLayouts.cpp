// Accounting entries of the month and their items.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Entry headers. NUMERO, the only key field, joins the export month, IE in two digits and IMP in
// four. It is a digit code whose minimum of 8 digits equals its width. DATA is not read from a
// column: it is the last day of the export month, taken from sDtFim. CONTAS lists the entry's
// account codes after "CONTAS: " and is cut to 150 characters.
const FieldSpec lancamentoContabil[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, digitCode(8, {"NUMERO", 8, F::Text, "month + CAMPO_NUMERO(IE, 2) + CAMPO_NUMERO(IMP, 4)",
                         "Nº lançamento", "entry number: month + IE + IMP, entry number notation"})),
    textYearDate({"DATA", 8, F::Text, "CAMPO_DATA of the month's last day", "Data lançamento",
                  "entry date: the last day of the export month: sDtFim without its quotes, dots replaced by "
                  "slashes, read as a date, CAMPO_DATA, text 8"}),
    {"UM", 1, F::Fixed, "1", "Um", "\"1\": constant"},
    {"TIPO", 1, F::Text, "kind of entry from IE", "Tipo lançamento",
     "entry kind: TIPO of the statement (from IE), text 1", "TIPO"},
    {"CONTAS", 150, F::Text, "\"CONTAS: \" and the entry's account codes", "Contas",
     "accounts: \"CONTAS: \" followed by each account code of the entry and \", \", first 150 characters, "
     "text 150"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Entry items. NUMERO is key position 1 and has the same form as the header's NUMERO; CONTA is key
// position 2. VALOR is CREDI - DEBIT: LADO writes its sign, and the amount field writes its
// absolute value. For example, CREDI 100 and DEBIT 250 give -150, so LADO is "1" and the written
// amount is 150.
const FieldSpec lancamentoContabilItem[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, digitCode(8, {"NUMERO", 8, F::Text, "month + CAMPO_NUMERO(IE, 2) + CAMPO_NUMERO(IMP, 4)",
                         "Nº lançamento", "entry number: month + IE + IMP, entry number notation"})),
    key(2, {"CONTA", 14, F::Zeros, "BALCO + entity with two digits", "Conta contábil",
            "account: the account code above, CAMPO_ZEROS of width 14 (right-padded with '0': \"31110199\" "
            "becomes \"31110199000000\"), text 14"}),
    oneOf("12", {"LADO", 1, F::Text, "2 when VALOR > 0, 1 when below", "Débito/Crédito",
                 "side: \"2\" when VALOR is above 0 (credits exceed debits), \"1\" when it is below 0"}),
    {"VALOR", 16, F::Amount, "absolute value of CREDI - DEBIT", "Valor",
     "amount: the absolute value of VALOR, amount notation"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};
} // namespace

// 180 = 6+8+8+1+1+150+6.
const RecordLayout LancamentoContabil{"LancamentoContabil.txt", 180, true, lancamentoContabil};
// 51 = 6+8+14+1+16+6.
const RecordLayout LancamentoContabilItem{"LancamentoContabilItem.txt", 51, true, lancamentoContabilItem};
} // namespace layouts
