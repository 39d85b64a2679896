// Political agents, expense authorisers, managers and municipal statistics.
#include "LayoutRows.h"
#include "Layouts.h"

namespace layouts {
namespace {
using F = Fill;

// Political agents, one record per CPF; CPF is the only key field and also carries the CPF fact.
// Every field between CPF and FIM comes from VODAV_AGENTEPOLITICO. ORGAO, NOME, MUNICIPIO, UF and
// EMAIL go through the clean fill, which by EMAIL's description upper-cases the text and removes
// dashes, so an e-mail address is not written exactly as stored. TIPO is copied as stored and
// holds 1 to 5 by its description, but unlike the oneOf fields elsewhere it carries no allowed
// list.
const FieldSpec agentePolitico[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, cpf({"CPF", 11, F::Number, "VODAV_AGENTEPOLITICO.CPF", "CPF", "CPF: CPF, number 11", "CPF"})),
    {"RG", 11, F::Number, "VODAV_AGENTEPOLITICO.RG", "RG", "identity card: RG, number 11", "RG"},
    {"ORGAO", 10, F::Clean, "VODAV_AGENTEPOLITICO.ORGAO", "Órgão emissor", "issuing body: ORGAO, clean 10",
     "ORGAO"},
    {"NOME", 60, F::Clean, "VODAV_AGENTEPOLITICO.NOME", "Nome", "name: NOME, clean 60", "NOME"},
    {"MUNICIPIO", 60, F::Clean, "VODAV_AGENTEPOLITICO.MUNICIPIO", "Município", "city: MUNICIPIO, clean 60",
     "MUNICIPIO"},
    {"UF", 2, F::Clean, "VODAV_AGENTEPOLITICO.UF", "UF", "state: UF, clean 2", "UF"},
    {"EMAIL", 50, F::Clean, "VODAV_AGENTEPOLITICO.EMAIL", "E-mail",
     "e-mail: EMAIL, clean 50 (so in upper case, with dashes removed)", "EMAIL"},
    {"TIPO", 1, F::Text, "VODAV_AGENTEPOLITICO.TIPO as stored", "Tipo agente",
     "kind of agent: TIPO as stored (1 to 5), text 1", "TIPO"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Expense authorisers. Each record ties the CPF of an agent to a unit, with CPF at key position 1
// and UNIDADE at key position 2, so the same CPF may appear once for each unit. UNIDADE holds the
// unit's CODAUDESP, the same code empenhos writes in its UNIDADE. DTINI starts the period and UM
// is the constant "1".
const FieldSpec ordenador[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, cpf({"CPF", 11, F::Number, "VODAV_AGENTEPOLITICO.CPF", "CPF ordenador",
                "CPF of the authoriser: CPF of the agent, number 11", "CPF"})),
    key(2, {"UNIDADE", 5, F::Number, "VODAV_ORDENADOR.UNIDADE", "Unidade",
            "SAGRES unit code: UNIDADE (the unit's CODAUDESP), number 5", "UNIDADE"}),
    {"DTINI", 8, F::Date, "VODAV_ORDENADOR.DTINI", "Início período", "start of the period: DTINI, date",
     "DTINI"},
    {"UM", 1, F::Fixed, "1", "Um", "\"1\": constant, text 1"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Managers. The record has the same shape as ordenador without UNIDADE, so CPF alone is the key
// and the record is 5 characters shorter (32 against 37).
const FieldSpec gestor[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    key(1, cpf({"CPF", 11, F::Number, "VODAV_AGENTEPOLITICO.CPF", "CPF gestor",
                "CPF of the manager: CPF of the agent, number 11", "CPF"})),
    {"DTINI", 8, F::Date, "VODAV_GESTOR.DTINI", "Início período", "start of the period: DTINI, date",
     "DTINI"},
    {"UM", 1, F::Fixed, "1", "Um", "\"1\": constant, text 1"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};

// Municipal statistics: one record of 21 counts, CAMPO_01 to CAMPO_21, between INICIO and FIM,
// with no key field and no fact attached. Each count uses the number fill with width 6, so it
// holds values up to 999999, and an empty count is written as "000000". The table order is the
// record order, so the counts are positional; a new count placed before FIM changes the record
// length below.
const FieldSpec dadosEstatisticos[] = {
    {"INICIO", 6, F::Fixed, "000000", "Início", "\"000000\": constant"},
    {"CAMPO_01", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_01", "Alunos fund. rural",
     "Número de alunos no ensino fundamental da Zona Rural, number 6 (an empty count gives six zeros)",
     "CAMPO_01"},
    {"CAMPO_02", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_02", "Alunos fund. urbana",
     "Número de alunos no ensino fundamental da Zona Urbana, number 6 (an empty count gives six zeros)",
     "CAMPO_02"},
    {"CAMPO_03", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_03", "Alunos infantil rural",
     "Número de alunos no ensino infantil da Zona Rural, number 6 (an empty count gives six zeros)",
     "CAMPO_03"},
    {"CAMPO_04", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_04", "Alunos infantil urbana",
     "Número de alunos no ensino infantil da Zona Urbana, number 6 (an empty count gives six zeros)",
     "CAMPO_04"},
    {"CAMPO_05", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_05", "Alunos outros rural",
     "Número de alunos de outros níveis da Zona Rural, number 6 (an empty count gives six zeros)",
     "CAMPO_05"},
    {"CAMPO_06", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_06", "Alunos outros urbana",
     "Número de alunos de outros níveis da Zona Urbana, number 6 (an empty count gives six zeros)",
     "CAMPO_06"},
    {"CAMPO_07", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_07", "Equipes PSF",
     "O número de equipes de PSF, number 6 (an empty count gives six zeros)", "CAMPO_07"},
    {"CAMPO_08", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_08", "Hospitais",
     "Número de hospitais, number 6 (an empty count gives six zeros)", "CAMPO_08"},
    {"CAMPO_09", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_09", "Motores estacionários",
     "Número de motores estacionários, number 6 (an empty count gives six zeros)", "CAMPO_09"},
    {"CAMPO_10", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_10", "Prof. educação efetivos",
     "Número de profissionais da educação efetivos, number 6 (an empty count gives six zeros)", "CAMPO_10"},
    {"CAMPO_11", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_11", "Professores efetivos",
     "Número de professores efetivos, number 6 (an empty count gives six zeros)", "CAMPO_11"},
    {"CAMPO_12", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_12", "Prof. educação não efetivos",
     "Número de profissionais da educação não efetivos, number 6 (an empty count gives six zeros)",
     "CAMPO_12"},
    {"CAMPO_13", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_13", "Professores não efetivos",
     "Número de professores não efetivos, number 6 (an empty count gives six zeros)", "CAMPO_13"},
    {"CAMPO_14", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_14", "Postos saúde rural",
     "Número de Postos de Saúde da Zona Rural, number 6 (an empty count gives six zeros)", "CAMPO_14"},
    {"CAMPO_15", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_15", "Postos saúde urbana",
     "Número de Postos de Saúde da Zona Urbana, number 6 (an empty count gives six zeros)", "CAMPO_15"},
    {"CAMPO_16", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_16", "Prof. saúde efetivos",
     "Número de profissionais de saúde efetivos, number 6 (an empty count gives six zeros)", "CAMPO_16"},
    {"CAMPO_17", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_17", "Prof. saúde não efetivos",
     "Número de profissionais de saúde não efetivos, number 6 (an empty count gives six zeros)", "CAMPO_17"},
    {"CAMPO_18", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_18", "Escolas rural",
     "Número de Unidades Escolares da Zona Rural, number 6 (an empty count gives six zeros)", "CAMPO_18"},
    {"CAMPO_19", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_19", "Escolas urbana",
     "Número de Unidades Escolares da Zona Urbana, number 6 (an empty count gives six zeros)", "CAMPO_19"},
    {"CAMPO_20", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_20", "Veículos locados",
     "Número de veículos locados, number 6 (an empty count gives six zeros)", "CAMPO_20"},
    {"CAMPO_21", 6, F::Number, "VODAV_ESTATISTICA.CAMPO_21", "Veículos próprios",
     "Número de veículos próprios, number 6 (an empty count gives six zeros)", "CAMPO_21"},
    {"FIM", 6, F::Fixed, "000000", "Fim", "\"000000\": constant"},
};
} // namespace

// 217 = 6+11+11+10+60+60+2+50+1+6.
const RecordLayout AgentePolitico{"AgentePolitico.txt", 217, true, agentePolitico};
// 37 = 6+11+5+8+1+6.
const RecordLayout Ordenador{"Ordenador.txt", 37, true, ordenador};
// 32 = 6+11+8+1+6.
const RecordLayout Gestor{"Gestor.txt", 32, true, gestor};
// 138 = 6 for INICIO, 21 counts of 6 (126), and 6 for FIM.
const RecordLayout DadosEstatisticos{"DadosEstatisticos.txt", 138, true, dadosEstatisticos};
} // namespace layouts
