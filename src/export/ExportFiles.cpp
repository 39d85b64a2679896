#include "export/ExportFiles.h"

#include "export/chart/ChartWriters.h"
#include "export/layouts/Layouts.h"
#include "export/writers/BankFiles.h"
#include "export/writers/CarriedOverFiles.h"
#include "export/writers/EachRow.h"
#include "export/writers/EntryFiles.h"
#include "export/writers/ForecastFiles.h"
#include "export/writers/PeopleFiles.h"
#include "export/writers/RelationFiles.h"
#include "export/writers/RevenueFiles.h"
#include "export/writers/ReversalFiles.h"
#include "export/writers/SettlementFiles.h"
#include "export/writers/SupplierFiles.h"
#include "export/writers/Writers.h"

#include <array>
#include <stdexcept>

namespace {
using namespace layouts;

// Files sent only with the initial files, and files whose rows tell whether the
// month had anything to export at all (the accounting files 1 to 28; the
// entries, suppliers, reversals and registers that follow are sent anyway).
constexpr bool initial = true, monthly = false;
constexpr bool data = true, extra = false;

// clang-format off
const std::array<ExportFile, 41> files{{
    {1, "1. ORCAMENTO", Orcamento, initial, data, &writeOrcamento},
    {2, "2. UNIDADE ORCAMENTARIA", UnidadeOrcamentaria, monthly, data, &writeUnidadeOrcamentaria},
    {3, "3. PROGRAMAS", Programas, monthly, data, nullptr, {&queryProgramas, &fillProgramas}},
    {4, "4. AÇÃO", Acao, monthly, data, nullptr, {&queryAcao, &fillAcao}},
    {5, "5. DOTAÇÃO", Dotacao, monthly, data, nullptr, {&queryDotacao}},
    {6, "6. ELENCO CONTA CONTABIL", ElencoContas, monthly, data, &writeElencoContas},
    {7, "7. CADASTRO DE CONTA BANCÁRIA", CadastroContas, monthly, data, &writeCadastroContas},
    {8, "8. RELACIONAMENTO RECEITA ORÇAMENTÁRIA", RelacionamentoReceitaOrcamentaria, monthly, data, &writeRelacionamentoReceitaOrcamentaria},
    {9, "9. RELACIONAMENTO RECEITA EXTRA", RelacionamentoReceitaExtra, monthly, data, &writeRelacionamentoReceitaExtra},
    {10, "10. RELACIONAMENTO DESPESA EXTRA", RelacionamentoDespesaExtra, monthly, data, &writeRelacionamentoDespesaExtra},
    {11, "11. RECEITA PREVISTA ", PrevisaoReceita, initial, data, nullptr, {&queryPrevisaoReceita, &fillPrevisaoReceita}},
    {12, "12. ATUALIZACAO ORCAMENTARIA ", AtualizacaoOrcamentaria, monthly, data, nullptr, {&queryAtualizacaoOrcamentaria, &fillAtualizacaoOrcamentaria}},
    {13, "13. DECRETOS ", Decretos, monthly, data, nullptr, {&queryDecretos, &fillDecretos}},
    {14, "14. EMPENHOS ", Empenhos, monthly, data, &writeEmpenhos},
    {15, "15. EMPENHO ESTORNO ", EmpenhoEstorno, monthly, data, nullptr, {&queryEmpenhoEstorno, &fillEmpenhoEstorno}},
    {16, "16. LIQUIDACAO ", Liquidacao, monthly, data, &writeLiquidacao},
    {17, "17. PAGAMENTOS ", Pagamentos, monthly, data, &writePagamentos},
    {18, "18. RETENCAO ", Retencao, monthly, data, nullptr, {&queryRetencao, &fillRetencao}},
    {19, "19. RECEITAORCAMENTARIA", ReceitaOrcamentaria, monthly, data, nullptr, {&queryReceitaOrcamentaria, &fillReceitaOrcamentaria}},
    {20, "20. RECEITAEXTRA", ReceitaExtra, monthly, data, nullptr, {&queryReceitaExtra, &fillReceitaExtra}},
    {21, "21. DESPESAEXTRA", DespesaExtra, monthly, data, nullptr, {&queryDespesaExtra, &fillDespesaExtra}},
    {22, "22. RESTOSINSCRITOS", RestosInscritos, monthly, data, &writeRestosInscritos},
    {23, "23. CANCELAMENTORESTO", EstornoRestos, monthly, data, nullptr, {&queryEstornoRestos, &fillEstornoRestos}},
    {24, "24. PAGAMENTOSRESTOS", PagamentosRestos, monthly, data, nullptr, {&queryPagamentosRestos, &fillPagamentosRestos}},
    {25, "25. RETENCAORESTOS", RetencaoRestos, monthly, data, &writeRetencaoRestos},
    {26, "26. CONCILIACAOBANCARIA", ConciliacaoBancaria, monthly, data, nullptr, {&queryConciliacaoBancaria, &fillConciliacaoBancaria}},
    {27, "27. SALDOINICIAL", SaldoInicial, initial, data, nullptr, {&querySaldoInicial, &fillSaldoInicial}},
    {28, "28. SALDOMENSAL", SaldoMensal, monthly, data, &writeSaldoMensal},
    {29, "29. LANCAMENTO CONTABIL", LancamentoContabil, monthly, extra, &writeLancamentoContabil},
    {30, "30. LANCAMENTO CONTABIL ITEM", LancamentoContabilItem, monthly, extra, &writeLancamentoContabilItem},
    {31, "31. FORNECEDORES", Fornecedores, monthly, extra, &writeFornecedores},
    {32, "32. EXCESSO ARRECADACAO", ExcessoArrecadacao, monthly, extra, nullptr, {&queryExcessoArrecadacao, &fillExcessoArrecadacao}},
    {33, "33. LIQUIDACAO RESTO ESTORNO", LiquidacaoRestoEstorno, monthly, extra, nullptr, {&queryLiquidacaoRestoEstorno, &fillSettlementReversal}},
    {34, "34. PAGAMENTO ESTORNO", PagamentoEstorno, monthly, extra, nullptr, {&queryPagamentoEstorno, &fillPaymentReversal}},
    {35, "35. LIQUIDACAO ESTORNO", LiquidacaoEstorno, monthly, extra, nullptr, {&queryLiquidacaoEstorno, &fillSettlementReversal}},
    {36, "36. LIQUIDACAO RESTO", LiquidacaoResto, monthly, extra, nullptr, {&queryLiquidacaoResto, &fillLiquidacaoResto}},
    {37, "37. PAGAMENTOS RESTO ESTORNO", PagamentoRestoEstorno, monthly, extra, nullptr, {&queryPagamentoRestoEstorno}},
    {38, "38. AGENTE POLITICO", AgentePolitico, monthly, extra, &writeAgentePolitico},
    {39, "39. ORDENADOR", Ordenador, monthly, extra, nullptr, {&queryOrdenador}},
    {40, "40. GESTOR", Gestor, monthly, extra, nullptr, {&queryGestor}},
    {41, "41. DADOS ESTATISTICOS", DadosEstatisticos, monthly, extra, nullptr, {&queryDadosEstatisticos}},
}};
// clang-format on
} // namespace

std::span<const ExportFile> exportFiles() {
    return files;
}

const ExportFile& exportFile(int number) {
    if (number < 1 || number > int(files.size()))
        throw std::out_of_range("export file number");
    return files[number - 1];
}

void writeRows(ExportFileJob& job, const FileRows& rows) {
    QSqlQuery q = job.select(rows.query(job.values()));
    writeEachRow(job, q, [&job, &rows](const RowValues& row, RecordBuilder& rec) {
        if (rows.fill)
            rows.fill(job, row, rec);
    });
}
