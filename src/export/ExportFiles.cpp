#include "export/ExportFiles.h"
#include "export/layouts/Layouts.h"

#include <array>
#include <stdexcept>

namespace {
using namespace layouts;
const std::array<ExportFile, 41> files{{
    {1, "1. ORCAMENTO", Orcamento, true},
    {2, "2. UNIDADE ORCAMENTARIA", UnidadeOrcamentaria, false},
    {3, "3. PROGRAMAS", Programas, false},
    {4, "4. AÇÃO", Acao, false},
    {5, "5. DOTAÇÃO", Dotacao, false},
    {6, "6. ELENCO CONTA CONTABIL", ElencoContas, false},
    {7, "7. CADASTRO DE CONTA BANCÁRIA", CadastroContas, false},
    {8, "8. RELACIONAMENTO RECEITA ORÇAMENTÁRIA", RelacionamentoReceitaOrcamentaria, false},
    {9, "9. RELACIONAMENTO RECEITA EXTRA", RelacionamentoReceitaExtra, false},
    {10, "10. RELACIONAMENTO DESPESA EXTRA", RelacionamentoDespesaExtra, false},
    {11, "11. RECEITA PREVISTA ", PrevisaoReceita, true},
    {12, "12. ATUALIZACAO ORCAMENTARIA ", AtualizacaoOrcamentaria, false},
    {13, "13. DECRETOS ", Decretos, false},
    {14, "14. EMPENHOS ", Empenhos, false},
    {15, "15. EMPENHO ESTORNO ", EmpenhoEstorno, false},
    {16, "16. LIQUIDACAO ", Liquidacao, false},
    {17, "17. PAGAMENTOS ", Pagamentos, false},
    {18, "18. RETENCAO ", Retencao, false},
    {19, "19. RECEITAORCAMENTARIA", ReceitaOrcamentaria, false},
    {20, "20. RECEITAEXTRA", ReceitaExtra, false},
    {21, "21. DESPESAEXTRA", DespesaExtra, false},
    {22, "22. RESTOSINSCRITOS", RestosInscritos, false},
    {23, "23. CANCELAMENTORESTO", EstornoRestos, false},
    {24, "24. PAGAMENTOSRESTOS", PagamentosRestos, false},
    {25, "25. RETENCAORESTOS", RetencaoRestos, false},
    {26, "26. CONCILIACAOBANCARIA", ConciliacaoBancaria, false},
    {27, "27. SALDOINICIAL", SaldoInicial, true},
    {28, "28. SALDOMENSAL", SaldoMensal, false},
    {29, "29. LANCAMENTO CONTABIL", LancamentoContabil, false},
    {30, "30. LANCAMENTO CONTABIL ITEM", LancamentoContabilItem, false},
    {31, "31. FORNECEDORES", Fornecedores, false},
    {32, "32. EXCESSO ARRECADACAO", ExcessoArrecadacao, false},
    {33, "33. LIQUIDACAO RESTO ESTORNO", LiquidacaoRestoEstorno, false},
    {34, "34. PAGAMENTO ESTORNO", PagamentoEstorno, false},
    {35, "35. LIQUIDACAO ESTORNO", LiquidacaoEstorno, false},
    {36, "36. LIQUIDACAO RESTO", LiquidacaoResto, false},
    {37, "37. PAGAMENTOS RESTO ESTORNO", PagamentoRestoEstorno, false},
    {38, "38. AGENTE POLITICO", AgentePolitico, false},
    {39, "39. ORDENADOR", Ordenador, false},
    {40, "40. GESTOR", Gestor, false},
    {41, "41. DADOS ESTATISTICOS", DadosEstatisticos, false},
}};
} // namespace

std::span<const ExportFile> exportFiles() {
    return files;
}

const ExportFile& exportFile(int number) {
    if (number < 1 || number > int(files.size()))
        throw std::out_of_range("export file number");
    return files[number - 1];
}
