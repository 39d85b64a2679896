// Accounting entries of the month and their items.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// NUMERO is built from the month, IE and IMP, exactly as in LancamentoContabilItem, so each item
// can be matched to its entry. DATA is always the month's last day. The widths sum to 180.
const FieldSpec lancamentoContabil[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"NUMERO", 8, F::Text, "month + CAMPO_NUMERO(IE, 2) + CAMPO_NUMERO(IMP, 4)"},
    {"DATA", 8, F::Text, "CAMPO_DATA of the month's last day"},
    {"UM", 1, F::Fixed, "1"},
    {"TIPO", 1, F::Text, "kind of entry from IE"},
    {"CONTAS", 150, F::Text, "\"CONTAS: \" and the entry's account codes"},
    {"FIM", 6, F::Fixed, "000000"},
};

// A credit of 10 against a debit of 30 gives -20, so LADO is 1 and VALOR is 20. The widths sum to
// 51: 6+8+14+1+16+6.
const FieldSpec lancamentoContabilItem[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"NUMERO", 8, F::Text, "month + CAMPO_NUMERO(IE, 2) + CAMPO_NUMERO(IMP, 4)"},
    {"CONTA", 14, F::Zeros, "BALCO + entity with two digits"},
    {"LADO", 1, F::Text, "2 when VALOR > 0, 1 when below"},
    {"VALOR", 16, F::Amount, "absolute value of CREDI - DEBIT"},
    {"FIM", 6, F::Fixed, "000000"},
};
} // namespace

const RecordLayout LancamentoContabil{"LancamentoContabil.txt", 180, true, lancamentoContabil};
const RecordLayout LancamentoContabilItem{"LancamentoContabilItem.txt", 51, true, lancamentoContabilItem};
} // namespace layouts
