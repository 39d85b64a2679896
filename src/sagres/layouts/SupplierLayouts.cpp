// Suppliers and amendments by excess revenue.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Suppliers. INSMF is key 1 through cpfOrCnpj, and the cleaned CODIF is used in its place when
// INSMF is empty. TIPO depends only on the length of INSMF: exactly 14 characters gives "1", and
// any other length gives "2".
const FieldSpec fornecedores[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, cpfOrCnpj({"INSMF", 14, F::Number, "DESFOR.INSMF, or LIMPA_TEXTO(CODIF) when empty", "CPF/CNPJ",
                      "CPF or CNPJ of the supplier: when LIMPA_TEXTO(INSMF) is not empty: INSMF, number 14 "
                      "(dots, dashes and slashes drop out, a CPF is left-padded with zeros); otherwise "
                      "LIMPA_TEXTO(CODIF), number 14"})),
    {"NOME", 80, F::Clean, "DESFOR.NOME", "Nome", "name: NOME, clean 80", "NOME"},
    oneOf("12", {"TIPO", 1, F::Text, "1 when INSMF has 14 characters, else 2", "Tipo pessoa",
                 "kind of person: \"1\" when INSMF is exactly 14 characters long, \"2\" otherwise; text 1"}),
    {"UF", 2, F::Clean, "DESFOR.UF", "UF", "state: UF, clean 2", "UF"},
    {"CIDADE", 60, F::Clean, "DESFOR.CEPCI", "Cidade", "city: CEPCI, clean 60"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Amendments by excess revenue, keyed first by DTLAN and then by CODRE reduced to its digits. For
// example, "1112.04" becomes "111204" followed by three spaces, filling the 9 characters.
const FieldSpec excessoArrecadacao[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, yearDate({"DTLAN", 8, F::Date, "DESALD.DTLAN", "Data alteração",
                     "date of the amendment: DTLAN, date", "DTLAN"})),
    key(2, digitCode(1, {"CODRE", 9, F::Text, "SO_NUMEROS(CODRE)", "Receita",
                         "revenue code: SO_NUMEROS(CODRE), text 9 (digits only, right-padded with spaces)"})),
    {"VALOR", 16, F::Amount, "DESALD.VALOR", "Valor", "amount: VALOR, amount", "VALOR"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};
} // namespace

// 169 = 6+14+80+1+2+60+6 for Fornecedores, and 45 = 6+8+9+16+6 for ExcessoArrecadacao. Each width
// equals the sum of its table's field widths.
const RecordLayout Fornecedores{"Fornecedores.txt", 169, true, fornecedores};
const RecordLayout ExcessoArrecadacao{"ExcessoArrecadacao.txt", 45, true, excessoArrecadacao};
} // namespace layouts
