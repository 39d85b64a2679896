// Commitments carried over from earlier years: inscriptions, cancellations,
// payments and withholdings.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Carried-over commitments: the 29 widths add up to 679, the length of RestosInscritos, and ANO,
// UNIDADE and NEMPG name the record. ANO has no column, so the writer sets it; the Year fill takes
// a date's year, and an unset ANO reads as the zero date and gives "1899". CATEGORIA and GRUPO are
// Number here, unlike in Dotacao, so an over-long code is listed by cutNumbers.
// MODALIDADE_LICITACAO is text 2, so a one-digit code "5" is written "5 ". The two bidding number
// fields differ when emptied, so the writer sets each on its own.
const FieldSpec restosInscritos[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, {"ANO", 4, F::Year, "DESPES.DATAE", "Ano", "year of the commitment: DATAE, year"}),
    key(2, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP of CODLO_ANT", "Unidade",
            "SAGRES unit code: UNIDADE, number 5", "UNIDADE"}),
    {"FUNCAO", 2, F::Number, "CFPRO_ANT function", "Função", "function: FUNCAO, number 2", "FUNCAO"},
    {"SUBFUNCAO", 3, F::Number, "CFPRO_ANT subfunction", "Subfunção", "subfunction: SUBFUNCAO, number 3",
     "SUBFUNCAO"},
    {"PROGRAMA", 4, F::Number, "CFPRO_ANT programme", "Programa", "programme: PROGRAMA, number 4",
     "PROGRAMA"},
    {"PROJATIV", 4, F::Number, "CFPRO_ANT project or activity", "Proj./Ativ.",
     "project or activity: PROJATIV, number 4", "PROJATIV"},
    {"ZEROS", 6, F::Fixed, "000000", "Zeros", "\"000000\": constant"},
    {"CATEGORIA", 1, F::Number, "CATEC_ANT category", "Categoria", "economic category: CATEGORIA, number 1",
     "CATEGORIA"},
    {"GRUPO", 1, F::Number, "CATEC_ANT group", "Grupo", "expense group: GRUPO, number 1", "GRUPO"},
    {"MODALIDADE", 2, F::Number, "CATEC_ANT modality", "Modalidade",
     "application modality: MODALIDADE, number 2", "MODALIDADE"},
    {"ELEMENTO", 2, F::Number, "CATEC_ANT element", "Elemento", "element: ELEMENTO, number 2", "ELEMENTO"},
    {"DESDOBRO", 3, F::Fixed, "999", "Desdobramento", "\"999\": constant, text 3"},
    {"MODALIDADE_LICITACAO", 2, F::Text, "code from DESPES.LICIT", "Mod. licitação",
     "bidding modality code: derived, text 2 (a one-digit code is followed by a space)"},
    {"NUMERO_LICITACAO", 9, F::Text, "ZEROS_ESQUERDA(bidding number, 9)", "Nº licitação",
     "bidding number: derived, ZEROS_ESQUERDA to 9, then text 9 (an emptied number gives nine '0')"},
    key(3,
        {"NEMPG", 7, F::Number, "DESPES.NEMPG", "Nº empenho", "commitment number: NEMPG, number 7", "NEMPG"}),
    {"TIPO", 1, F::Text, "code from DESPES.TPEM", "Tipo empenho", "commitment type code: derived, text 1"},
    {"DATAE", 8, F::Date, "DESPES.DATAE", "Data empenho", "commitment date: DATAE, date", "DATAE"},
    {"VADEM", 16, F::Amount, "CALCULA_APAGAR.VADEM", "Valor empenho", "commitment amount: VADEM, amount",
     "VADEM"},
    {"HISTORICO", 510, F::Text, "from DESPES.PRODU", "Histórico", "history: derived, text 510"},
    cpfOrCnpj({"CREDOR", 14, F::Text, "DESFOR.INSMF or zeros", "CPF/CNPJ credor",
               "creditor CPF/CNPJ: derived, text 14"}),
    {"CLASSE_OBJETO", 1, F::Text, "code from GRUPO and ELEMENTO", "Classe objeto",
     "object class code: derived, text 1"},
    digitCode(1, {"FONTE", 2, F::Text, "VINCODIGO.VINCODIGO_TCE", "Fonte recurso",
                  "SAGRES funding source code: VINCODIGO_TCE, text 2"}),
    {"PROCESSADO", 16, F::Amount, "CALCULA_APAGAR.PROCESSADO", "Processado",
     "amount reported as PROCESSADO: amount", "PROCESSADO"},
    {"NPROCESSADO", 16, F::Amount, "CALCULA_APAGAR.NPROCESSADO", "Não processado",
     "amount reported as NPROCESSADO: amount", "NPROCESSADO"},
    cpf({"ORDENADOR", 11, F::Text, "CPF of the unit's expense authoriser", "CPF ordenador",
         "CPF of the unit's expense authoriser: derived, text 11"}),
    {"NUMERO_LICITACAO_2", 9, F::Text, "bidding number, spaces when emptied", "Nº licitação (repetido)",
     "bidding number: derived, text 9 (an emptied number gives nine spaces)"},
    {"ZEROS_8", 8, F::Fixed, "00000000", "Zeros", "\"00000000\": constant, text 8"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Cancellations: 6+4+5+7+7+8+16+120+1+6 = 180. Key positions do not follow layout order: the
// record is named by ANO, UNIDADE, NEMPG, then NUMEST, though NUMEST comes first in the record.
// VADEM is negative in the database and Amount drops the sign: a VALOR_TEXTO of "-150,00" loses
// its "-" and is padded to "0000000000150,00".
const FieldSpec estornoRestos[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, {"ANO", 4, F::Year, "DATAE of the cancelled commitment", "Ano empenho",
            "year of the cancelled commitment: DATAE of the cancelled commitment, year"}),
    key(2, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade", "SAGRES unit code: UNIDADE, number 5",
            "UNIDADE"}),
    key(4, {"NUMEST", 7, F::Number, "NEMPG of the cancelled commitment", "Nº empenho cancelado",
            "number of the cancelled commitment: NUMEST, number 7", "NUMEST"}),
    key(3, {"NEMPG", 7, F::Number, "DESPES.NEMPG", "Nº cancelamento",
            "number of the cancellation: NEMPG, number 7", "NEMPG"}),
    yearDate({"DATAEST", 8, F::Date, "DATAE of the cancellation", "Data cancelamento",
              "cancellation date: DATAEST, date", "DATAEST"}),
    {"VADEM", 16, F::Amount, "DESPES.VADEM", "Valor cancelado",
     "cancelled amount: VADEM (negative in the database), amount (written without sign)", "VADEM"},
    {"HISTORICO", 120, F::Clean, "from DESPES.PRODU", "Histórico", "history: derived, LIMPA_TEXTO, text 120"},
    {"ZERO", 1, F::Fixed, "0", "Zero", "\"0\": constant, text 1"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Carried-over payments: 6+4+5+7+7+8+16+12+6+11+3+6+12+2+1+6 = 112. VALOR is SignedAmount, so the
// "-" takes one of the 16 places: "-150,00" becomes "-000000000150,00", while "150,00" becomes
// "0000000000150,00". CONTA, FONTE, TIPO_CONTA and the four ZEROS fields have no column and are
// set by the writer. FONTE is a Number of width 2 here, listed by cutNumbers when longer, while
// RestosInscritos keeps it a Text wrapped by digitCode.
const FieldSpec pagamentosRestos[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, {"ANO", 4, F::Year, "DESPES.DATAE", "Ano empenho",
            "year of the commitment: DATAE of the commitment, year"}),
    key(2, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade", "SAGRES unit code: UNIDADE, number 5",
            "UNIDADE"}),
    key(3, {"NEMPG", 7, F::Number, "RATEIO_PAGAMENTO.NEMPG", "Nº empenho",
            "commitment number: NEMPG, number 7", "NEMPG"}),
    key(4, {"ID", 7, F::Number, "RATEIO_PAGAMENTO.ID", "Id. pagamento", "payment identifier: ID, number 7",
            "ID"}),
    yearDate({"DTLAN", 8, F::Date, "RATEIO_PAGAMENTO.DTLAN", "Data pagamento", "payment date: DTLAN, date",
              "DTLAN"}),
    {"VALOR", 16, F::SignedAmount, "RATEIO_PAGAMENTO.VALOR", "Valor pago",
     "paid amount: VALOR, signed amount", "VALOR"},
    {"CONTA", 12, F::Number, "DESCON.CONTA trimmed", "Conta bancária",
     "bank account: CONTA trimmed, number 12"},
    {"CHEQN", 6, F::Number, "RATEIO_PAGAMENTO.CHEQN", "Nº cheque", "cheque number: CHEQN, number 6", "CHEQN"},
    {"ZEROS_11", 11, F::Number, "0", "Zeros", "zeros: \"0\", number 11"},
    {"ZEROS_3", 3, F::Number, "0", "Zeros", "zeros: \"0\", number 3"},
    {"ZEROS_6", 6, F::Number, "0", "Zeros", "zeros: \"0\", number 6"},
    {"ZEROS_12", 12, F::Number, "0", "Zeros", "zeros: \"0\", number 12"},
    {"FONTE", 2, F::Number, "VINCODIGO.VINCODIGO_TCE", "Fonte recurso",
     "SAGRES funding source code: VINCODIGO_TCE, number 2"},
    {"TIPO_CONTA", 1, F::Text, "CODIGO_TIPO_CONTA(BALCO, CLASSPI)", "Tipo conta",
     "SAGRES account type: CODIGO_TIPO_CONTA(BALCO, CLASSPI), text 1"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Carried-over withholdings: 6+4+5+7+7+16+2+6 = 53. ID, the fourth key part, and TIPO have no
// column, so the writer derives both after fromRow has copied the rest.
const FieldSpec retencaoRestos[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, {"ANO", 4, F::Year, "DESPES.DATAE", "Ano empenho", "year of the commitment: DATAE, year"}),
    key(2, {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP", "Unidade", "SAGRES unit code: UNIDADE, number 5",
            "UNIDADE"}),
    key(3,
        {"NEMPG", 7, F::Number, "DESPES.NEMPG", "Nº empenho", "commitment number: NEMPG, number 7", "NEMPG"}),
    key(4, {"ID", 7, F::Number, "payment identifier of the withholding", "Id. pagamento",
            "payment identifier of the withholding: derived, number 7"}),
    {"VAREC", 16, F::Amount, "RECEIT.VAREC", "Valor retido", "withheld amount: VAREC, amount", "VAREC"},
    {"TIPO", 2, F::Number, "withholding type", "Tipo retenção", "withholding type: derived, number 2"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};
} // namespace

// Each recordLength below equals the sum of its array's widths, as width() gives it. The builder
// cuts and pads only to field widths, so resizing a field changes the record's length unless
// another field gives up the difference.
const RecordLayout RestosInscritos{"RestosInscritos.txt", 679, true, restosInscritos};
const RecordLayout EstornoRestos{"EstornoRestos.txt", 180, true, estornoRestos};
const RecordLayout PagamentosRestos{"PagamentosRestos.txt", 112, true, pagamentosRestos};
const RecordLayout RetencaoRestos{"RetencaoRestos.txt", 53, true, retencaoRestos};
} // namespace layouts
