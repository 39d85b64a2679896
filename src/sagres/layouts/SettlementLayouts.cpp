// Settlements, payments and withholdings of the year's commitments.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Settlements of the year's commitments. Unlike liquidacaoResto in ReversalLayouts.cpp, every
// invoice field here is a Fixed constant. So NOTA_TIPO is always "9", and NOTA, SERIE and UF are
// always zeros rather than blanks, whatever the settlement carries.
const FieldSpec liquidacao[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    fiscalYear({"EXERCICIO", 4, F::Text, "mexer", "Exercício", "fiscal year: the fiscal year mexer, text 4"}),
    key(1, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade", "SAGRES unit code: UNIDADE, number 5",
            "UNIDADE"}),
    key(2, {"NEMPG", 7, F::Number, "NEMPG", "Nº empenho", "commitment number: NEMPG, number 7", "NEMPG"}),
    key(3, {"NUMSUB", 7, F::Number, "VIEWLIQ.NUMSUB", "Nº liquidação", "settlement number: NUMSUB, number 7",
            "NUMSUB"}),
    yearDate(
        {"DATAE", 8, F::Date, "VIEWLIQ.DATAE", "Data liquidação", "settlement date: DATAE, date", "DATAE"}),
    {"VADEM", 16, F::Amount, "SUM(VIEWLIQ.VADEM)", "Valor liquidado",
     "settled amount: VADEM (the sum of the group), amount", "VADEM"},
    {"NOTA_TIPO", 1, F::Fixed, "9", "Tipo nota", "\"9\": constant, text 1"},
    {"NOTA", 20, F::Fixed, "00000000000000000000", "Nº nota fiscal",
     "zeros: CAMPO_NUMERO of \"0\" to 20 (twenty zeros), text 20"},
    {"SERIE", 5, F::Fixed, "00000", "Série", "zeros: five zeros, text 5"},
    {"UF", 2, F::Fixed, "00", "UF", "zeros: two zeros, text 2"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Payments of the year's commitments. VALOR is a SignedAmount, so a negative payment total keeps
// its sign. CONTA becomes twelve zeros for cash, that is when BALCO starts with "3111"; otherwise
// it is the trimmed account number. The four ZEROS_ fields add up to 11+3+6+12 = 32 constant
// characters between CHEQN and FONTE. FONTE falls back to "99" when VINCODIGO_TCE is empty.
const FieldSpec pagamentos[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    fiscalYear({"EXERCICIO", 4, F::Text, "mexer", "Exercício", "fiscal year: text 4"}),
    key(1, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade", "SAGRES unit code: UNIDADE, number 5",
            "UNIDADE"}),
    key(2, {"NEMPG", 7, F::Number, "RATEIO_PAGAMENTO.NEMPG", "Nº empenho",
            "commitment number: NEMPG, number 7", "NEMPG"}),
    key(3, {"NUMSUB", 7, F::Number, "RATEIO_PAGAMENTO.NUMSUB", "Nº liquidação",
            "settlement number: NUMSUB, number 7", "NUMSUB"}),
    yearDate({"DTLAN", 8, F::Date, "RATEIO_PAGAMENTO.DTLAN", "Data pagamento", "payment date: DTLAN, date",
              "DTLAN"}),
    {"VALOR", 16, F::SignedAmount, "payment total", "Valor pago",
     "paid amount: the row's payment total, signed amount"},
    {"CONTA", 12, F::Number, "DESCON.CONTA trimmed, twelve zeros for cash", "Conta bancária",
     "bank account number: twelve zeros when the first four characters of BALCO are \"3111\" (cash); "
     "otherwise CONTA trimmed, number 12"},
    {"CHEQN", 6, F::Number, "RATEIO_PAGAMENTO.CHEQN", "Nº cheque", "cheque number: CHEQN, number 6", "CHEQN"},
    {"ZEROS_11", 11, F::Fixed, "00000000000", "Zeros", "\"00000000000\": constant, text 11"},
    {"ZEROS_3", 3, F::Fixed, "000", "Zeros", "\"000\": constant, text 3"},
    {"ZEROS_6", 6, F::Fixed, "000000", "Zeros", "\"000000\": constant, text 6"},
    {"ZEROS_12", 12, F::Fixed, "000000000000", "Zeros", "\"000000000000\": constant, text 12"},
    {"FONTE", 2, F::Number, "VINCODIGO.VINCODIGO_TCE, 99 when empty", "Fonte recurso",
     "SAGRES funding source code: VINCODIGO_TCE, number 2; \"99\" when empty"},
    {"TIPO_CONTA", 1, F::Text, "CODIGO_TIPO_CONTA(BALCO, CLASSPI)", "Tipo conta",
     "SAGRES account type: CODIGO_TIPO_CONTA(BALCO, CLASSPI), text 1"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Withholdings, with VAREC summed over each group. There is no date field, so nothing goes through
// yearDate. NUMSUB falls back to "1" when empty. TIPO is key 4 but sits after VAREC, so the key
// order and the column order differ. Worked cases: a CODRE of "1113.05.01" gives "01",
// "1112.04.00" gives "02", and any other code gives "05".
const FieldSpec retencao[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    fiscalYear({"EXERCICIO", 4, F::Text, "mexer", "Exercício", "fiscal year: text 4"}),
    key(1, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade", "SAGRES unit code: UNIDADE, number 5",
            "UNIDADE"}),
    key(2, {"NEMPG", 7, F::Number, "NEMPG", "Nº empenho", "commitment number: NEMPG, number 7", "NEMPG"}),
    key(3, {"NUMSUB", 7, F::Number, "RECEIT.NUMSUB, 1 when empty", "Nº liquidação",
            "settlement number: NUMSUB, or \"1\" when empty; number 7"}),
    {"VAREC", 16, F::Amount, "SUM(RECEIT.VAREC)", "Valor retido",
     "withheld amount: VAREC (the sum of the group), amount", "VAREC"},
    key(4, {"TIPO", 2, F::Number, "1113.05 gives 1, 1112.04 gives 2, else 5", "Tipo retenção",
            "withholding type: \"1\" when the first seven characters of CODRE are \"1113.05\", \"2\" when "
            "they are \"1112.04\", \"5\" otherwise; number 2 (so \"01\", \"02\" or \"05\")"}),
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};
} // namespace

// 87 = 6+4+5+7+7+8+16+1+20+5+2+6. This number stays in step with the table only when it is changed
// by hand.
const RecordLayout Liquidacao{"Liquidacao.txt", 87, true, liquidacao};
// 112 is made up of a head of 53 characters (6+4+5+7+7+8+16, the same as Liquidacao), then 12 for
// CONTA, 6 for CHEQN, 32 of zeros, 2 for FONTE, 1 for TIPO_CONTA and 6 for FIM.
const RecordLayout Pagamentos{"Pagamentos.txt", 112, true, pagamentos};
// 53 = 6+4+5+7+7+16+2+6. Having no date field makes this line shorter than the 53-character
// settlement head plus its tail.
const RecordLayout Retencao{"Retencao.txt", 53, true, retencao};
} // namespace layouts
