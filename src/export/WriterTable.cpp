/*
 * Maps each SAGRES file number to the function that writes that file. writerFor scans the table in
 * order and returns the matching function as a FileWriter, or an empty FileWriter when the number
 * has no entry.
 */
#include "export/WriterTable.h"

#include "export/chart/ChartWriters.h"
#include "export/writers/BankFiles.h"
#include "export/writers/CarriedOverFiles.h"
#include "export/writers/ForecastFiles.h"
#include "export/writers/PeopleFiles.h"
#include "export/writers/RelationFiles.h"
#include "export/writers/RevenueFiles.h"
#include "export/writers/ReversalFiles.h"
#include "export/writers/SettlementFiles.h"
#include "export/writers/SupplierFiles.h"
#include "export/writers/Writers.h"

#include <utility>

namespace {
// Numbers 29 and 30 have no entry here, so writerFor returns an empty writer for them.
const std::pair<int, void (*)(ExportFileJob&)> writers[] = {
    {1, &writeOrcamento},
    {2, &writeUnidadeOrcamentaria},
    {3, &writeProgramas},
    {4, &writeAcao},
    {5, &writeDotacao},
    {6, &writeElencoContas},
    {7, &writeCadastroContas},
    {8, &writeRelacionamentoReceitaOrcamentaria},
    {9, &writeRelacionamentoReceitaExtra},
    {10, &writeRelacionamentoDespesaExtra},
    {11, &writePrevisaoReceita},
    {12, &writeAtualizacaoOrcamentaria},
    {13, &writeDecretos},
    {14, &writeEmpenhos},
    {15, &writeEmpenhoEstorno},
    {16, &writeLiquidacao},
    {17, &writePagamentos},
    {18, &writeRetencao},
    {19, &writeReceitaOrcamentaria},
    {20, &writeReceitaExtra},
    {21, &writeDespesaExtra},
    {22, &writeRestosInscritos},
    {23, &writeEstornoRestos},
    {24, &writePagamentosRestos},
    {25, &writeRetencaoRestos},
    {26, &writeConciliacaoBancaria},
    {27, &writeSaldoInicial},
    {28, &writeSaldoMensal},
    {31, &writeFornecedores},
    {32, &writeExcessoArrecadacao},
    {33, &writeLiquidacaoRestoEstorno},
    {34, &writePagamentoEstorno},
    {35, &writeLiquidacaoEstorno},
    {36, &writeLiquidacaoResto},
    {37, &writePagamentoRestoEstorno},
    {38, &writeAgentePolitico},
    {39, &writeOrdenador},
    {40, &writeGestor},
    {41, &writeDadosEstatisticos},
};
} // namespace

FileWriter writerFor(int number) {
    for (const auto& [n, w] : writers)
        if (n == number)
            return w;
    // An empty std::function tests false, and invoking it throws std::bad_function_call.
    return {};
}
