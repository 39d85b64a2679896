// Political agents, expense authorisers, managers and municipal statistics.
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// CPF and RG are each 11-wide numbers. The name, place and e-mail fields use the Clean fill. TIPO
// is copied as stored into a single position.
const FieldSpec agentePolitico[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"CPF", 11, F::Number, "VODAV_AGENTEPOLITICO.CPF"},
    {"RG", 11, F::Number, "VODAV_AGENTEPOLITICO.RG"},
    {"ORGAO", 10, F::Clean, "VODAV_AGENTEPOLITICO.ORGAO"},
    {"NOME", 60, F::Clean, "VODAV_AGENTEPOLITICO.NOME"},
    {"MUNICIPIO", 60, F::Clean, "VODAV_AGENTEPOLITICO.MUNICIPIO"},
    {"UF", 2, F::Clean, "VODAV_AGENTEPOLITICO.UF"},
    {"EMAIL", 50, F::Clean, "VODAV_AGENTEPOLITICO.EMAIL"},
    {"TIPO", 1, F::Text, "VODAV_AGENTEPOLITICO.TIPO as stored"},
    {"FIM", 6, F::Fixed, "000000"},
};

// An expense authoriser is keyed by the political agent's CPF and linked to a unit and a start
// date. It is followed by the constant "1".
const FieldSpec ordenador[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"CPF", 11, F::Number, "VODAV_AGENTEPOLITICO.CPF"},
    {"UNIDADE", 5, F::Number, "VODAV_ORDENADOR.UNIDADE"},
    {"DTINI", 8, F::Date, "VODAV_ORDENADOR.DTINI"},
    {"UM", 1, F::Fixed, "1"},
    {"FIM", 6, F::Fixed, "000000"},
};

// This has the same shape as ordenador but without UNIDADE, so a manager is tied to a CPF and a
// start date only.
const FieldSpec gestor[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"CPF", 11, F::Number, "VODAV_AGENTEPOLITICO.CPF"},
    {"DTINI", 8, F::Date, "VODAV_GESTOR.DTINI"},
    {"UM", 1, F::Fixed, "1"},
    {"FIM", 6, F::Fixed, "000000"},
};

// There are twenty-one numeric statistics, CAMPO_01 to CAMPO_21, each six positions wide and in
// fixed order.
const FieldSpec dadosEstatisticos[] = {
    {"INICIO", 6, F::Fixed, "000000"},
    {"CAMPO_01", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_01"},
    {"CAMPO_02", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_02"},
    {"CAMPO_03", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_03"},
    {"CAMPO_04", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_04"},
    {"CAMPO_05", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_05"},
    {"CAMPO_06", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_06"},
    {"CAMPO_07", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_07"},
    {"CAMPO_08", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_08"},
    {"CAMPO_09", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_09"},
    {"CAMPO_10", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_10"},
    {"CAMPO_11", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_11"},
    {"CAMPO_12", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_12"},
    {"CAMPO_13", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_13"},
    {"CAMPO_14", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_14"},
    {"CAMPO_15", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_15"},
    {"CAMPO_16", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_16"},
    {"CAMPO_17", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_17"},
    {"CAMPO_18", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_18"},
    {"CAMPO_19", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_19"},
    {"CAMPO_20", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_20"},
    {"CAMPO_21", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_21"},
    {"FIM", 6, F::Fixed, "000000"},
};
} // namespace

// 217 = 6+11+11+10+60+60+2+50+1+6. The two 60-wide Clean fields for name and municipality take
// over half of it.
const RecordLayout AgentePolitico{"AgentePolitico.txt", 217, true, agentePolitico};
// 37 = 6+11+5+8+1+6.
const RecordLayout Ordenador{"Ordenador.txt", 37, true, ordenador};
// 32 is Ordenador's 37 without the 5-wide UNIDADE.
const RecordLayout Gestor{"Gestor.txt", 32, true, gestor};
// 138 = 6 + 21×6 + 6.
const RecordLayout DadosEstatisticos{"DadosEstatisticos.txt", 138, true, dadosEstatisticos};
} // namespace layouts
