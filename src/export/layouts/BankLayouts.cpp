// Bank reconciliation items and account balances.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// The widths add up to the 225 given to ConciliacaoBancaria: 6+12+8+1+150+8+6+11+16+1+6. Changing
// a width or adding a field means changing that total too.
const FieldSpec conciliacaoBancaria[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"CONTA", 12, F::Number, "CONTA trimmed"},
    {"SEQUENCIA", 8, F::Number, "position of the line in the file"},
    {"GRUPO", 1, F::Text, "CONCILIA.GRUPO translated"},
    {"NOME", 150, F::Text, "LIMPA_TEXTO(NOME) or \"SEM DESCRICAO\""},
    {"DTLAN", 8, F::Text, "CAMPO_DATA(DTLAN), the month's last day when invalid"},
    {"CHEQN", 6, F::Number, "CONCILIA.CHEQN"},
    {"ZEROS_11", 11, F::Number, "0"},
    {"VALOR", 16, F::Amount, "CREDI + DEBIT"},
    {"TIPO_CONTA", 1, F::Text, "CODIGO_TIPO_CONTA(BALCO, CLASSPI)"},
    {"FIM", 6, F::Fixed, "000000"},
};

// Opening and month-end balances share one record.
const FieldSpec saldo[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"CONTA", 12, F::Number, "DESCON.CONTA trimmed, twelve zeros for cash"},
    {"SALDO", 16, F::Amount, "balance"},
    {"TIPO_CONTA", 1, F::Text, "CODIGO_TIPO_CONTA(BALCO, CLASSPI), 1 for cash"},
    {"FIM", 6, F::Fixed, "000000"},
};
} // namespace

// The record width, 225, is the sum of the conciliacaoBancaria widths.
const RecordLayout ConciliacaoBancaria{"ConciliacaoBancaria.txt", 225, true, conciliacaoBancaria};
// Both balance files use the same saldo fields, so a change to saldo reaches both. The width 41 is
// 6+12+16+1+6.
const RecordLayout SaldoInicial{"SaldoInicial.txt", 41, true, saldo};
const RecordLayout SaldoMensal{"SaldoMensal.txt", 41, true, saldo};
} // namespace layouts
