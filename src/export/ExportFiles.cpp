/*
 * Pairs each of the 41 SAGRES file numbers with its writer function and builds, once, the list of
 * ExportFile values that a run walks in order. exportFiles returns a view of a function-local
 * static vector built on the first call. exportFile finds a file by its number, relying on the
 * table listing 1 to 41 in order so that file n sits at index n - 1.
 */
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

#include <array>
#include <stdexcept>
#include <vector>

namespace {
// The writer of each file, by the file's number.
struct Writer {
    // Passed to sagresFile to get the file's layout and its row, which together make the
    // ExportFile's base.
    int number;
    void (*write)(ExportFileJob& job);
};
// clang-format off
const std::array<Writer, 41> writers{{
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
    {29, &writeLancamentoContabil},
    {30, &writeLancamentoContabilItem},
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
}};
// clang-format on

std::vector<ExportFile> withWriters() {
    std::vector<ExportFile> all;
    all.reserve(writers.size());
    // Each ExportFile is the SagresFile for that number plus its writer pointer. The table's order
    // becomes the order in which a run writes the files.
    for (const Writer& w : writers)
        all.push_back(ExportFile{sagresFile(w.number), w.write});
    return all;
}
} // namespace

std::span<const ExportFile> exportFiles() {
    // Built on the first call and kept for the whole program, so the returned span stays valid for
    // as long as any caller holds it.
    static const std::vector<ExportFile> files = withWriters();
    return files;
}

// 0 or 42 throws out_of_range. 14 gives index 13, which holds writeEmpenhos in the table.
const ExportFile& exportFile(int number) {
    if (number < 1 || number > int(exportFiles().size()))
        throw std::out_of_range("export file number");
    return exportFiles()[size_t(number - 1)];
}
