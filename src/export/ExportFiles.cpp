#include "export/ExportFiles.h"

#include "export/chart/ChartWriters.h"
#include "export/writers/BankFiles.h"
#include "export/writers/CarriedOverFiles.h"
#include "export/writers/EntryFiles.h"
#include "export/writers/ForecastFiles.h"
#include "export/writers/PeopleFiles.h"
#include "export/writers/RelationFiles.h"
#include "export/writers/RevenueFiles.h"
#include "export/writers/ReversalFiles.h"
#include "export/writers/SettlementFiles.h"
#include "export/writers/SupplierFiles.h"
#include "export/writers/Writers.h"
#include "sagres/layouts/Layouts.h"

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
    {3, "3. PROGRAMAS", Programas, monthly, data, &writeProgramas},
    {4, "4. AÇÃO", Acao, monthly, data, &writeAcao},
    {5, "5. DOTAÇÃO", Dotacao, monthly, data, &writeDotacao},
    {6, "6. ELENCO CONTA CONTABIL", ElencoContas, monthly, data, &writeElencoContas},
    {7, "7. CADASTRO DE CONTA BANCÁRIA", CadastroContas, monthly, data, &writeCadastroContas},
    {8, "8. RELACIONAMENTO RECEITA ORÇAMENTÁRIA", RelacionamentoReceitaOrcamentaria, monthly, data, &writeRelacionamentoReceitaOrcamentaria},
    {9, "9. RELACIONAMENTO RECEITA EXTRA", RelacionamentoReceitaExtra, monthly, data, &writeRelacionamentoReceitaExtra},
    {10, "10. RELACIONAMENTO DESPESA EXTRA", RelacionamentoDespesaExtra, monthly, data, &writeRelacionamentoDespesaExtra},
    {11, "11. RECEITA PREVISTA ", PrevisaoReceita, initial, data, &writePrevisaoReceita},
    {12, "12. ATUALIZACAO ORCAMENTARIA ", AtualizacaoOrcamentaria, monthly, data, &writeAtualizacaoOrcamentaria},
    {13, "13. DECRETOS ", Decretos, monthly, data, &writeDecretos},
    {14, "14. EMPENHOS ", Empenhos, monthly, data, &writeEmpenhos},
    {15, "15. EMPENHO ESTORNO ", EmpenhoEstorno, monthly, data, &writeEmpenhoEstorno},
    {16, "16. LIQUIDACAO ", Liquidacao, monthly, data, &writeLiquidacao},
    {17, "17. PAGAMENTOS ", Pagamentos, monthly, data, &writePagamentos},
    {18, "18. RETENCAO ", Retencao, monthly, data, &writeRetencao},
    {19, "19. RECEITAORCAMENTARIA", ReceitaOrcamentaria, monthly, data, &writeReceitaOrcamentaria},
    {20, "20. RECEITAEXTRA", ReceitaExtra, monthly, data, &writeReceitaExtra},
    {21, "21. DESPESAEXTRA", DespesaExtra, monthly, data, &writeDespesaExtra},
    {22, "22. RESTOSINSCRITOS", RestosInscritos, monthly, data, &writeRestosInscritos},
    {23, "23. CANCELAMENTORESTO", EstornoRestos, monthly, data, &writeEstornoRestos},
    {24, "24. PAGAMENTOSRESTOS", PagamentosRestos, monthly, data, &writePagamentosRestos},
    {25, "25. RETENCAORESTOS", RetencaoRestos, monthly, data, &writeRetencaoRestos},
    {26, "26. CONCILIACAOBANCARIA", ConciliacaoBancaria, monthly, data, &writeConciliacaoBancaria},
    {27, "27. SALDOINICIAL", SaldoInicial, initial, data, &writeSaldoInicial},
    {28, "28. SALDOMENSAL", SaldoMensal, monthly, data, &writeSaldoMensal},
    {29, "29. LANCAMENTO CONTABIL", LancamentoContabil, monthly, extra, &writeLancamentoContabil},
    {30, "30. LANCAMENTO CONTABIL ITEM", LancamentoContabilItem, monthly, extra, &writeLancamentoContabilItem},
    {31, "31. FORNECEDORES", Fornecedores, monthly, extra, &writeFornecedores},
    {32, "32. EXCESSO ARRECADACAO", ExcessoArrecadacao, monthly, extra, &writeExcessoArrecadacao},
    {33, "33. LIQUIDACAO RESTO ESTORNO", LiquidacaoRestoEstorno, monthly, extra, &writeLiquidacaoRestoEstorno},
    {34, "34. PAGAMENTO ESTORNO", PagamentoEstorno, monthly, extra, &writePagamentoEstorno},
    {35, "35. LIQUIDACAO ESTORNO", LiquidacaoEstorno, monthly, extra, &writeLiquidacaoEstorno},
    {36, "36. LIQUIDACAO RESTO", LiquidacaoResto, monthly, extra, &writeLiquidacaoResto},
    {37, "37. PAGAMENTOS RESTO ESTORNO", PagamentoRestoEstorno, monthly, extra, &writePagamentoRestoEstorno},
    {38, "38. AGENTE POLITICO", AgentePolitico, monthly, extra, &writeAgentePolitico},
    {39, "39. ORDENADOR", Ordenador, monthly, extra, &writeOrdenador},
    {40, "40. GESTOR", Gestor, monthly, extra, &writeGestor},
    {41, "41. DADOS ESTATISTICOS", DadosEstatisticos, monthly, extra, &writeDadosEstatisticos},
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
