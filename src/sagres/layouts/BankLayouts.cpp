// Bank reconciliation items and account balances.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Reconciliation item: the widths 6+12+8+1+150+8+6+11+16+1+6 add up to the 225 of
// ConciliacaoBancaria. GRUPO, CHEQN and VALOR name a query column and are copied by fromRow; every
// other field that is not a constant, DTLAN included, is left for the writer to set. DTLAN is a
// Text field, so the writer hands it the eight ddmmyyyy characters already made, and a longer
// value is cut like a text and never listed by cutNumbers.
const FieldSpec conciliacaoBancaria[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, {"CONTA", 12, F::Number, "CONTA trimmed", "Conta bancária",
            "account number: CONTA trimmed, number 12"}),
    key(2, {"SEQUENCIA", 8, F::Number, "position of the line in the file", "Sequência",
            "sequence: the line's position in the file, 1 for the first line, number 8"}),
    {"GRUPO", 1, F::Text, "CONCILIA.GRUPO translated", "Grupo item",
     "item group: GRUPO as translated by the statement, text 1", "GRUPO"},
    {"NOME", 150, F::Text, "LIMPA_TEXTO(NOME) or \"SEM DESCRICAO\"", "Descrição",
     "description: NOME through LIMPA_TEXTO, text 150; \"SEM DESCRICAO\" when that is empty"},
    textDate(
        {"DTLAN", 8, F::Text, "CAMPO_DATA(DTLAN), the month's last day when invalid", "Data item",
         "item date: DTLAN with CAMPO_DATA; when DTLAN is not a valid date (DATA_VALIDA), the last day of "
         "the month (sDtFim through CAMPO_NUMERO of width 8, which leaves its eight digits ddmmyyyy)"}),
    {"CHEQN", 6, F::Number, "CONCILIA.CHEQN", "Nº cheque", "cheque number: CHEQN, number 6", "CHEQN"},
    {"ZEROS_11", 11, F::Number, "0", "Zeros", "zeros: \"0\", number 11"},
    {"VALOR", 16, F::Amount, "CREDI + DEBIT", "Valor", "item amount: VALOR (= CREDI + DEBIT), amount",
     "VALOR"},
    {"TIPO_CONTA", 1, F::Text, "CODIGO_TIPO_CONTA(BALCO, CLASSPI)", "Tipo conta",
     "account type: account type"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Opening and month-end balances share one record.
const FieldSpec saldo[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, {"CONTA", 12, F::Number, "DESCON.CONTA trimmed, twelve zeros for cash", "Conta bancária",
            "account number: CONTA trimmed, number 12; \"000000000000\" for the cash line"}),
    {"SALDO", 16, F::Amount, "balance", "Saldo", "balance: amount"},
    {"TIPO_CONTA", 1, F::Text, "CODIGO_TIPO_CONTA(BALCO, CLASSPI), 1 for cash", "Tipo conta",
     "account type: account type; \"1\" for the cash line"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};
} // namespace

// Its records are named by CONTA, then SEQUENCIA.
const RecordLayout ConciliacaoBancaria{"ConciliacaoBancaria.txt", 225, true, conciliacaoBancaria};
// SaldoInicial and SaldoMensal share the saldo array (6+12+16+1+6 = 41), so a change to one of its
// fields changes both files; none of its fields names a column, so the writer sets every value.
const RecordLayout SaldoInicial{"SaldoInicial.txt", 41, true, saldo};
const RecordLayout SaldoMensal{"SaldoMensal.txt", 41, true, saldo};
} // namespace layouts
