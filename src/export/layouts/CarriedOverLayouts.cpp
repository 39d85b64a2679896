// Commitments carried over from earlier years: inscriptions, cancellations,
// payments and withholdings.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// The budget fields come from the carried-over classification (CODLO_ANT, CFPRO_ANT, CATEC_ANT)
// rather than DESDIS. The amounts come from CALCULA_APAGAR. The bidding number appears twice, the
// second copy blank when the number was emptied. The widths sum to 679, with HISTORICO alone
// taking 510.
const FieldSpec restosInscritos[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"ANO", 4, F::Year, "DESPES.DATAE"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP of CODLO_ANT"},
    {"FUNCAO", 2, F::Number, "CFPRO_ANT function"},
    {"SUBFUNCAO", 3, F::Number, "CFPRO_ANT subfunction"},
    {"PROGRAMA", 4, F::Number, "CFPRO_ANT programme"},
    {"PROJATIV", 4, F::Number, "CFPRO_ANT project or activity"},
    {"ZEROS", 6, F::Fixed, "000000"},
    {"CATEGORIA", 1, F::Number, "CATEC_ANT category"},
    {"GRUPO", 1, F::Number, "CATEC_ANT group"},
    {"MODALIDADE", 2, F::Number, "CATEC_ANT modality"},
    {"ELEMENTO", 2, F::Number, "CATEC_ANT element"},
    {"DESDOBRO", 3, F::Fixed, "999"},
    {"MODALIDADE_LICITACAO", 2, F::Text, "code from DESPES.LICIT"},
    {"NUMERO_LICITACAO", 9, F::Text, "ZEROS_ESQUERDA(bidding number, 9)"},
    {"NEMPG", 7, F::Number, "DESPES.NEMPG"},
    {"TIPO", 1, F::Text, "code from DESPES.TPEM"},
    {"DATAE", 8, F::Date, "DESPES.DATAE"},
    {"VADEM", 16, F::Amount, "CALCULA_APAGAR.VADEM"},
    {"HISTORICO", 510, F::Text, "from DESPES.PRODU"},
    {"CREDOR", 14, F::Text, "DESFOR.INSMF or zeros"},
    {"CLASSE_OBJETO", 1, F::Text, "code from GRUPO and ELEMENTO"},
    {"FONTE", 2, F::Text, "VINCODIGO.VINCODIGO_TCE"},
    {"PROCESSADO", 16, F::Amount, "CALCULA_APAGAR.PROCESSADO"},
    {"NPROCESSADO", 16, F::Amount, "CALCULA_APAGAR.NPROCESSADO"},
    {"ORDENADOR", 11, F::Text, "CPF of the unit's expense authoriser"},
    {"NUMERO_LICITACAO_2", 9, F::Text, "bidding number, spaces when emptied"},
    {"ZEROS_8", 8, F::Fixed, "00000000"},
    {"FIM", 6, F::Fixed, "000000"},
};

// NUMEST is the number of the commitment being cancelled and NEMPG the cancellation's own. ANO
// comes from the cancelled commitment's date, DATAEST from the cancellation's. The widths sum to
// 180: 6+4+5+7+7+8+16+120+1+6.
const FieldSpec estornoRestos[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"ANO", 4, F::Year, "DATAE of the cancelled commitment"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"NUMEST", 7, F::Number, "NEMPG of the cancelled commitment"},
    {"NEMPG", 7, F::Number, "DESPES.NEMPG"},
    {"DATAEST", 8, F::Date, "DATAE of the cancellation"},
    {"VADEM", 16, F::Amount, "DESPES.VADEM"},
    {"HISTORICO", 120, F::Clean, "from DESPES.PRODU"},
    {"ZERO", 1, F::Fixed, "0"},
    {"FIM", 6, F::Fixed, "000000"},
};

// VALOR is the only SignedAmount field in these layouts. The four ZEROS fields are numeric zeros
// of widths 11, 3, 6 and 12. The widths sum to 112, and TIPO_CONTA uses the same bank type rule as
// the reconciliation file.
const FieldSpec pagamentosRestos[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"ANO", 4, F::Year, "DESPES.DATAE"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"NEMPG", 7, F::Number, "RATEIO_PAGAMENTO.NEMPG"},
    {"ID", 7, F::Number, "RATEIO_PAGAMENTO.ID"},
    {"DTLAN", 8, F::Date, "RATEIO_PAGAMENTO.DTLAN"},
    {"VALOR", 16, F::SignedAmount, "RATEIO_PAGAMENTO.VALOR"},
    {"CONTA", 12, F::Number, "DESCON.CONTA trimmed"},
    {"CHEQN", 6, F::Number, "RATEIO_PAGAMENTO.CHEQN"},
    {"ZEROS_11", 11, F::Number, "0"},
    {"ZEROS_3", 3, F::Number, "0"},
    {"ZEROS_6", 6, F::Number, "0"},
    {"ZEROS_12", 12, F::Number, "0"},
    {"FONTE", 2, F::Number, "VINCODIGO.VINCODIGO_TCE"},
    {"TIPO_CONTA", 1, F::Text, "CODIGO_TIPO_CONTA(BALCO, CLASSPI)"},
    {"FIM", 6, F::Fixed, "000000"},
};

// ID ties the withholding to its payment line in PagamentosRestos through the payment identifier.
// The widths sum to 53: 6+4+5+7+7+16+2+6.
const FieldSpec retencaoRestos[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"ANO", 4, F::Year, "DESPES.DATAE"},
    {"UNIDADE", 5, F::Number, "TABUNIDADE.CODAUDESP"},
    {"NEMPG", 7, F::Number, "DESPES.NEMPG"},
    {"ID", 7, F::Number, "payment identifier of the withholding"},
    {"VAREC", 16, F::Amount, "RECEIT.VAREC"},
    {"TIPO", 2, F::Number, "withholding type"},
    {"FIM", 6, F::Fixed, "000000"},
};
} // namespace

// Each width below is the sum of its field list. Resizing a field, for example HISTORICO, means
// changing the matching total.
const RecordLayout RestosInscritos{"RestosInscritos.txt", 679, true, restosInscritos};
const RecordLayout EstornoRestos{"EstornoRestos.txt", 180, true, estornoRestos};
const RecordLayout PagamentosRestos{"PagamentosRestos.txt", 112, true, pagamentosRestos};
const RecordLayout RetencaoRestos{"RetencaoRestos.txt", 53, true, retencaoRestos};
} // namespace layouts
