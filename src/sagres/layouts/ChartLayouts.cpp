// Chart of ledger accounts and bank accounts.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Each row is one field of an ElencoContas record, in the order it is written: name, width, fill,
// source and descriptions. The key(), fiscalYear() and oneOf() wrappers from LayoutRows.h attach
// the extra facts to a row. CONTA is the record's only key field. NATUREZA may hold only a
// character of "012", and ESCRITURADA only one of "SN", as their oneOf lists say. The same account
// code is written twice: CONTA as zeros 14 and CONTA_8 as number 8. The parent code is also
// written twice: SUPERIOR as clean 120 and SUPERIOR_14 as zeros 14.
const FieldSpec elencoContas[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    fiscalYear({"EXERCICIO", 4, F::Text, "mexer", "Exercício", "fiscal year: the fiscal year mexer, text 4"}),
    key(1, {"CONTA", 14, F::Zeros, "BALCO + entity with two digits", "Conta",
            "account code: BALCO followed by the entity number, zeros 14"}),
    {"TITULO", 80, F::Clean, "CONPLA_VELD.TITCO", "Título", "title: TITCO through LIMPA_TEXTO, text 80"},
    {"CONTA_8", 8, F::Number, "BALCO + entity with two digits", "Conta (8 dígitos)",
     "account code: BALCO followed by the entity number, number 8"},
    {"SUPERIOR", 120, F::Clean, "parent account code", "Conta superior",
     "parent account code: the parent code through LIMPA_TEXTO, text 120"},
    oneOf("012", {"NATUREZA", 1, F::Text, "D_C: D 0, C 1, other 2", "Natureza saldo",
                  "balance nature: D_C \"D\" gives \"0\", \"C\" gives \"1\", anything else \"2\"; text 1"}),
    {"FUNCIONAMENTO", 200, F::Clean, "CONPLA_FUNCAO.FUNCIONAMENTO or \"NADA DEFINIDO\"", "Funcionamento",
     "functioning: FUNCIONAMENTO, or \"NADA DEFINIDO\" when empty, through LIMPA_TEXTO, text 200"},
    oneOf(
        "SN",
        {"ESCRITURADA", 1, F::Text, "N when digits 5-6 of BALCO are 00, else S", "Escriturada",
         "bookkeeping flag: \"N\" when ESCRITURADA (digits 5 and 6 of BALCO) is \"00\", else \"S\"; text 1"}),
    {"CONTABIL", 1, F::Text, "first digit of BALCO", "Classe contábil",
     "account class digit: CONTABIL (first digit of BALCO), text 1"},
    {"CLASSE", 1, F::Text, "CLASSE_CONTA(BALCO)", "Classe conta",
     "SAGRES account class: CLASSE_CONTA(BALCO), text 1"},
    {"SUPERIOR_14", 14, F::Zeros, "parent account code", "Conta superior (14)",
     "parent account code: the parent code, zeros 14"},
    {"NIVEL", 2, F::Number, "level 1 to 6", "Nível", "level: the level, number 2"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Bank account records, with the trimmed account number CONTA as the only key field. BALCO has the
// same source and zeros-14 form as CONTA in elencoContas: BALCO followed by the two-digit entity
// number. TIPO is derived from BALCO together with CLASSPI.
const FieldSpec cadastroContas[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, {"CONTA", 12, F::Number, "DESCON.CONTA trimmed", "Conta bancária",
            "bank account number: CONTA trimmed, number 12"}),
    {"BANCO", 3, F::Number, "DESCON.BANCO", "Banco", "bank number: BANCO, number 3"},
    {"AGENCIA", 6, F::Number, "DESCON.AGENCIA", "Agência", "branch: AGENCIA, number 6"},
    {"RECUR", 60, F::Clean, "DESCON.RECUR", "Título conta",
     "account title: RECUR through LIMPA_TEXTO, text 60"},
    {"BALCO", 14, F::Zeros, "BALCO + entity with two digits", "Conta contábil",
     "ledger account code: BALCO followed by the entity number, zeros 14"},
    {"TIPO", 1, F::Text, "CODIGO_TIPO_CONTA(BALCO, CLASSPI)", "Tipo conta",
     "SAGRES account type: CODIGO_TIPO_CONTA(BALCO, CLASSPI), text 1"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};
} // namespace

// 458 equals the sum of the widths above: 6+4+14+80+8+120+1+200+1+1+1+14+2+6. Changing a width
// leaves the two unequal unless this number changes with it.
const RecordLayout ElencoContas{"ElencoContas.txt", 458, true, elencoContas};
// 108 is the sum of the widths of cadastroContas: 6+12+3+6+60+14+1+6.
const RecordLayout CadastroContas{"CadastroContas.txt", 108, true, cadastroContas};
} // namespace layouts
