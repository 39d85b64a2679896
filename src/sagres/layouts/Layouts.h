#pragma once
// The record layout of every SAGRES file, one constant per file. The tables
// live in one source per group of files; SagresFile.h puts them in the
// order of a run.
#include "sagres/RecordLayout.h"

namespace layouts {
// Budget structure
extern const RecordLayout Orcamento, UnidadeOrcamentaria, Programas, Acao, Dotacao;
// Chart of accounts and bank accounts
extern const RecordLayout ElencoContas, CadastroContas;
// Code relationships
extern const RecordLayout RelacionamentoReceitaOrcamentaria, RelacionamentoReceitaExtra,
    RelacionamentoDespesaExtra;
// Revenue forecast and budget amendments
extern const RecordLayout PrevisaoReceita, AtualizacaoOrcamentaria, Decretos;
// Commitments
extern const RecordLayout Empenhos, EmpenhoEstorno;
// Settlements, payments, withholdings
extern const RecordLayout Liquidacao, Pagamentos, Retencao;
// Budget revenue and extra-budget movements
extern const RecordLayout ReceitaOrcamentaria, ReceitaExtra, DespesaExtra;
// Carried-over commitments
extern const RecordLayout RestosInscritos, EstornoRestos, PagamentosRestos, RetencaoRestos;
// Bank reconciliation and balances
extern const RecordLayout ConciliacaoBancaria, SaldoInicial, SaldoMensal;
// Accounting entries
extern const RecordLayout LancamentoContabil, LancamentoContabilItem;
// Suppliers and excess revenue
extern const RecordLayout Fornecedores, ExcessoArrecadacao;
// Settlement and payment reversals
extern const RecordLayout LiquidacaoRestoEstorno, PagamentoEstorno, LiquidacaoEstorno, LiquidacaoResto,
    PagamentoRestoEstorno;
// People and statistics
extern const RecordLayout AgentePolitico, Ordenador, Gestor, DadosEstatisticos;
} // namespace layouts
