/*
 * Holds the fixed table of the 41 files of a delivery, each tying its number and status caption to
 * a layout from the layouts namespace and to two flags. sagresFiles hands out the whole table in
 * order, and sagresFile looks one row up by its number. The lookup takes the row at number minus
 * 1, so the rows must stay in number order with no gaps. Adding a file means appending its row
 * with the next number and growing the array's count.
 */
#include "sagres/SagresFile.h"

#include "sagres/layouts/Layouts.h"

#include <array>
#include <stdexcept>

namespace {
using namespace layouts;

// Files sent only with the initial files, and files whose rows tell whether the
// month had anything to export at all (the accounting files 1 to 28; the
// entries, suppliers, reversals and registers that follow are sent anyway).
constexpr bool initial = true, monthly = false;
// Both pairs are plain bools, so a row's fourth and fifth entries are told apart only by position:
// initial or monthly fills SagresFile::initial, and data or extra fills countsAsData.
constexpr bool data = true, extra = false;

// clang-format off
const std::array<SagresFile, 41> files{{
    {1, "1. ORCAMENTO", Orcamento, initial, data},
    {2, "2. UNIDADE ORCAMENTARIA", UnidadeOrcamentaria, monthly, data},
    {3, "3. PROGRAMAS", Programas, monthly, data},
    {4, "4. AÇÃO", Acao, monthly, data},
    {5, "5. DOTAÇÃO", Dotacao, monthly, data},
    {6, "6. ELENCO CONTA CONTABIL", ElencoContas, monthly, data},
    {7, "7. CADASTRO DE CONTA BANCÁRIA", CadastroContas, monthly, data},
    {8, "8. RELACIONAMENTO RECEITA ORÇAMENTÁRIA", RelacionamentoReceitaOrcamentaria, monthly, data},
    {9, "9. RELACIONAMENTO RECEITA EXTRA", RelacionamentoReceitaExtra, monthly, data},
    {10, "10. RELACIONAMENTO DESPESA EXTRA", RelacionamentoDespesaExtra, monthly, data},
    {11, "11. RECEITA PREVISTA ", PrevisaoReceita, initial, data},
    {12, "12. ATUALIZACAO ORCAMENTARIA ", AtualizacaoOrcamentaria, monthly, data},
    {13, "13. DECRETOS ", Decretos, monthly, data},
    {14, "14. EMPENHOS ", Empenhos, monthly, data},
    {15, "15. EMPENHO ESTORNO ", EmpenhoEstorno, monthly, data},
    {16, "16. LIQUIDACAO ", Liquidacao, monthly, data},
    {17, "17. PAGAMENTOS ", Pagamentos, monthly, data},
    {18, "18. RETENCAO ", Retencao, monthly, data},
    {19, "19. RECEITAORCAMENTARIA", ReceitaOrcamentaria, monthly, data},
    {20, "20. RECEITAEXTRA", ReceitaExtra, monthly, data},
    {21, "21. DESPESAEXTRA", DespesaExtra, monthly, data},
    {22, "22. RESTOSINSCRITOS", RestosInscritos, monthly, data},
    {23, "23. CANCELAMENTORESTO", EstornoRestos, monthly, data},
    {24, "24. PAGAMENTOSRESTOS", PagamentosRestos, monthly, data},
    {25, "25. RETENCAORESTOS", RetencaoRestos, monthly, data},
    {26, "26. CONCILIACAOBANCARIA", ConciliacaoBancaria, monthly, data},
    {27, "27. SALDOINICIAL", SaldoInicial, initial, data},
    {28, "28. SALDOMENSAL", SaldoMensal, monthly, data},
    {29, "29. LANCAMENTO CONTABIL", LancamentoContabil, monthly, extra},
    {30, "30. LANCAMENTO CONTABIL ITEM", LancamentoContabilItem, monthly, extra},
    {31, "31. FORNECEDORES", Fornecedores, monthly, extra},
    {32, "32. EXCESSO ARRECADACAO", ExcessoArrecadacao, monthly, extra},
    {33, "33. LIQUIDACAO RESTO ESTORNO", LiquidacaoRestoEstorno, monthly, extra},
    {34, "34. PAGAMENTO ESTORNO", PagamentoEstorno, monthly, extra},
    {35, "35. LIQUIDACAO ESTORNO", LiquidacaoEstorno, monthly, extra},
    {36, "36. LIQUIDACAO RESTO", LiquidacaoResto, monthly, extra},
    {37, "37. PAGAMENTOS RESTO ESTORNO", PagamentoRestoEstorno, monthly, extra},
    {38, "38. AGENTE POLITICO", AgentePolitico, monthly, extra},
    {39, "39. ORDENADOR", Ordenador, monthly, extra},
    {40, "40. GESTOR", Gestor, monthly, extra},
    {41, "41. DADOS ESTATISTICOS", DadosEstatisticos, monthly, extra},
}};
// clang-format on
} // namespace

// The span views the static table, so it stays valid for the whole run and lists the files in
// writing order.
std::span<const SagresFile> sagresFiles() {
    return files;
}

const SagresFile& sagresFile(int number) {
    // Numbers outside 1 to the table's size throw std::out_of_range rather than index past the
    // array; for example 42 throws and 41 gives the last row.
    if (number < 1 || number > int(files.size()))
        throw std::out_of_range("SAGRES file number");
    // Row 1 sits at index 0, which holds only while each row's number equals its place in the
    // table.
    return files[number - 1];
}
