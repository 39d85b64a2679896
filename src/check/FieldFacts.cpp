/*
 * Two tables describe the delivery's files field by field. One says which fields carry a check: a
 * tax number, the fiscal year, a date, a digit code or a one-character code. The other says which
 * fields form each file's key. LayoutFacts::of turns both tables into per-field lookups by index
 * for one layout, resolving each layout once and keeping the result in a process-wide cache under
 * a mutex. Rows are matched by exact file and field names, so a row that names a field its layout
 * lacks has no effect.
 */
#include "check/FieldFacts.h"

#include "sagres/FieldFormat.h"
#include "sagres/SagresFile.h"
#include "shell/Win1252.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {
using F = FieldFact;

// Each row ties a file and a field to a kind of check. The optional number and the final text go
// with that kind; for OneOf, the text lists the values the one-character code may take.
const FieldFactRow facts[] = {
    // People and companies: the court checks their check digits.
    {"UnidadeOrcamentaria.txt", "CPF", F::Cpf},
    {"Empenhos.txt", "CREDOR", F::CpfOrCnpj},
    {"Empenhos.txt", "ORDENADOR", F::Cpf},
    {"RestosInscritos.txt", "CREDOR", F::CpfOrCnpj},
    {"RestosInscritos.txt", "ORDENADOR", F::Cpf},
    {"Fornecedores.txt", "INSMF", F::CpfOrCnpj},
    {"AgentePolitico.txt", "CPF", F::Cpf},
    {"Ordenador.txt", "CPF", F::Cpf},
    {"Gestor.txt", "CPF", F::Cpf},

    // The fiscal year the delivery belongs to.
    {"Orcamento.txt", "EXERCICIO", F::FiscalYear},
    {"Dotacao.txt", "EXERCICIO", F::FiscalYear},
    {"ElencoContas.txt", "EXERCICIO", F::FiscalYear},
    {"PrevisaoReceita.txt", "EXERCICIO", F::FiscalYear},
    {"AtualizacaoOrcamentaria.txt", "EXERCICIO", F::FiscalYear},
    {"Decretos.txt", "EXERCICIO", F::FiscalYear},
    {"Empenhos.txt", "ANO", F::FiscalYear},
    {"EmpenhoEstorno.txt", "EXERCICIO", F::FiscalYear},
    {"Liquidacao.txt", "EXERCICIO", F::FiscalYear},
    {"Pagamentos.txt", "EXERCICIO", F::FiscalYear},
    {"Retencao.txt", "EXERCICIO", F::FiscalYear},
    {"LiquidacaoResto.txt", "EXERCICIO", F::FiscalYear},
    {"PagamentoRestoEstorno.txt", "EXERCICIO", F::FiscalYear},

    // Dates of the year's movement. Commitments carried over keep their own
    // year's dates, and the people registers their start dates.
    {"Decretos.txt", "DTLAN", F::YearDate},
    {"Empenhos.txt", "DATAE", F::YearDate},
    {"EmpenhoEstorno.txt", "DATAE", F::YearDate},
    {"Liquidacao.txt", "DATAE", F::YearDate},
    {"Pagamentos.txt", "DTLAN", F::YearDate},
    {"EstornoRestos.txt", "DATAEST", F::YearDate},
    {"PagamentosRestos.txt", "DTLAN", F::YearDate},
    {"ExcessoArrecadacao.txt", "DTLAN", F::YearDate},
    {"PagamentoEstorno.txt", "DATA", F::YearDate},
    {"LiquidacaoEstorno.txt", "DATA", F::YearDate},
    {"LiquidacaoResto.txt", "DATAE", F::YearDate},
    {"PagamentoRestoEstorno.txt", "DTLAN", F::YearDate},
    {"LancamentoContabil.txt", "DATA", F::TextYearDate},
    // Reconciliation items may be older than the year (a cheque not yet cashed).
    {"ConciliacaoBancaria.txt", "DTLAN", F::TextDate},

    // Codes written as text: digits, then spaces.
    {"RelacionamentoReceitaOrcamentaria.txt", "N6", F::DigitCode, 1},
    {"RelacionamentoReceitaOrcamentaria.txt", "COD_TCE", F::DigitCode, 1},
    {"PrevisaoReceita.txt", "CODRE", F::DigitCode, 1},
    {"ReceitaOrcamentaria.txt", "CODRE", F::DigitCode, 1},
    {"ExcessoArrecadacao.txt", "CODRE", F::DigitCode, 1},
    {"Empenhos.txt", "FONTE", F::DigitCode, 1},
    {"RestosInscritos.txt", "FONTE", F::DigitCode, 1},
    {"LancamentoContabil.txt", "NUMERO", F::DigitCode, 8},
    {"LancamentoContabilItem.txt", "NUMERO", F::DigitCode, 8},

    // One-character codes with a closed set of values.
    {"LancamentoContabilItem.txt", "LADO", F::OneOf, 0, "12"},
    {"ReceitaOrcamentaria.txt", "TIPO", F::OneOf, 0, "12"},
    {"ReceitaExtra.txt", "TIPO", F::OneOf, 0, "12"},
    {"DespesaExtra.txt", "TIPO", F::OneOf, 0, "12"},
    {"Fornecedores.txt", "TIPO", F::OneOf, 0, "12"},
    {"ElencoContas.txt", "NATUREZA", F::OneOf, 0, "012"},
    {"ElencoContas.txt", "ESCRITURADA", F::OneOf, 0, "SN"},
    {"LiquidacaoResto.txt", "NOTA_TIPO", F::OneOf, 0, "19"},
};

// Nine slots, the most any file uses (Dotacao.txt fills all of them); names left out are null.
#define KEY(...)                                                                                             \
    std::array<const char*, 9> {                                                                             \
        __VA_ARGS__                                                                                          \
    }
const FileKeyRow keys[] = {
    {"Orcamento.txt", KEY("EXERCICIO")},
    {"UnidadeOrcamentaria.txt", KEY("UNIDADE")},
    {"Programas.txt", KEY("PROGRAMA")},
    {"Acao.txt", KEY("PROJATIV")},
    {"Dotacao.txt", KEY("UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV", "CATEGORIA", "GRUPO",
                        "MODALIDADE", "ELEMENTO")},
    {"ElencoContas.txt", KEY("CONTA")},
    {"CadastroContas.txt", KEY("CONTA")},
    {"RelacionamentoReceitaOrcamentaria.txt", KEY("N6")},
    {"RelacionamentoReceitaExtra.txt", KEY("BALCO")},
    {"RelacionamentoDespesaExtra.txt", KEY("BALCO")},
    {"PrevisaoReceita.txt", KEY("CODRE")},
    {"AtualizacaoOrcamentaria.txt", KEY("UNIDADE", "PROGRAMA", "PROJATIV", "DECRETO", "ELEMENTO")},
    {"Decretos.txt", KEY("DECRETO")},
    {"Empenhos.txt", KEY("UNIDADE", "NEMPG")},
    {"EmpenhoEstorno.txt", KEY("UNIDADE", "NEMPG", "NUMEST")},
    {"Liquidacao.txt", KEY("UNIDADE", "NEMPG", "NUMSUB")},
    {"Pagamentos.txt", KEY("UNIDADE", "NEMPG", "NUMSUB")},
    {"Retencao.txt", KEY("UNIDADE", "NEMPG", "NUMSUB", "TIPO")},
    {"ReceitaOrcamentaria.txt", KEY("CODRE")},
    {"ReceitaExtra.txt", KEY("BALCO")},
    {"DespesaExtra.txt", KEY("BALCO")},
    {"RestosInscritos.txt", KEY("ANO", "UNIDADE", "NEMPG")},
    {"EstornoRestos.txt", KEY("ANO", "UNIDADE", "NEMPG", "NUMEST")},
    {"PagamentosRestos.txt", KEY("ANO", "UNIDADE", "NEMPG", "ID")},
    {"RetencaoRestos.txt", KEY("ANO", "UNIDADE", "NEMPG", "ID")},
    {"ConciliacaoBancaria.txt", KEY("CONTA", "SEQUENCIA")},
    {"SaldoInicial.txt", KEY("CONTA")},
    {"SaldoMensal.txt", KEY("CONTA")},
    {"LancamentoContabil.txt", KEY("NUMERO")},
    {"LancamentoContabilItem.txt", KEY("NUMERO", "CONTA")},
    {"Fornecedores.txt", KEY("INSMF")},
    {"ExcessoArrecadacao.txt", KEY("DTLAN", "CODRE")},
    {"LiquidacaoRestoEstorno.txt", KEY("ANO", "UNIDADE", "NEMPG", "NUMSUB")},
    {"PagamentoEstorno.txt", KEY("ANO", "UNIDADE", "NEMPG", "NUMSUB")},
    {"LiquidacaoEstorno.txt", KEY("ANO", "UNIDADE", "NEMPG", "NUMSUB")},
    {"LiquidacaoResto.txt", KEY("UNIDADE", "NEMPG", "NUMSUB")},
    {"PagamentoRestoEstorno.txt", KEY("UNIDADE", "NEMPG", "ID")},
    {"AgentePolitico.txt", KEY("CPF")},
    {"Ordenador.txt", KEY("CPF", "UNIDADE")},
    {"Gestor.txt", KEY("CPF")},
};
#undef KEY

// Builds one layout's facts: a pointer into the facts table for each field (null where no row
// names it), the indexes of the key fields, and the text of each fixed field.
LayoutFacts resolve(const RecordLayout& layout) {
    LayoutFacts r;
    const size_t n = layout.fields.size();
    r.facts.assign(n, nullptr);
    r.fixedText.resize(n);
    for (const FieldFactRow& row : facts)
        if (std::strcmp(row.file, layout.fileName) == 0) {
            // A row whose field the layout lacks gets -1 here and is ignored.
            const int i = layout.indexOf(row.field);
            if (i >= 0)
                r.facts[size_t(i)] = &row;
        }
    // Key indexes follow the table's order and skip null slots and names the layout lacks, so
    // Empenhos.txt yields the index of UNIDADE and then that of NEMPG.
    for (const FileKeyRow& row : keys)
        if (std::strcmp(row.file, layout.fileName) == 0)
            for (const char* name : row.fields)
                if (name && layout.indexOf(name) >= 0)
                    r.keyFields.push_back(layout.indexOf(name));
    // For a Fixed field, the layout's source text is shaped by CAMPO_TEXTO to the field's width
    // and encoded in Windows-1252, then stored at that field's index.
    for (size_t i = 0; i < n; ++i)
        if (layout.fields[i].fill == Fill::Fixed)
            r.fixedText[i] =
                toWin1252(CAMPO_TEXTO(layout.fields[i].width, QString::fromUtf8(layout.fields[i].source)));
    return r;
}
} // namespace

std::span<const FieldFactRow> fieldFacts() {
    return facts;
}

std::span<const FileKeyRow> fileKeys() {
    return keys;
}

const LayoutFacts& LayoutFacts::of(const RecordLayout& layout) {
    static std::mutex guard;
    // Nodes of an unordered_map stay where they are, so the reference holds.
    static std::unordered_map<const RecordLayout*, LayoutFacts> cache;
    // The lock covers both the lookup and the first resolve, so calls made at the same time
    // resolve a layout only once.
    const std::lock_guard<std::mutex> lock(guard);
    // The cache is keyed by the layout's address: two layouts with equal content are resolved
    // separately, and entries are never removed.
    auto it = cache.find(&layout);
    if (it == cache.end())
        it = cache.emplace(&layout, resolve(layout)).first;
    return it->second;
}
