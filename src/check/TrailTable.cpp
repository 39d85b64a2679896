#include "check/TrailTable.h"

#include "check/FormRules.h"
#include "check/RecordKey.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace {

#define F(...)                                                                                               \
    std::array<const char*, 3> {                                                                             \
        __VA_ARGS__                                                                                          \
    }
// clang-format off
const TrailRow trails[] = {
    // Commitments of the year: settled, paid, withheld, annulled or reversed
    // only after they were sent.
    {"EmpenhoEstorno.txt",     F("UNIDADE", "NUMEST"),        "Empenhos.txt", F("UNIDADE", "NEMPG"),        "empenho anulado"},
    {"Liquidacao.txt",         F("UNIDADE", "NEMPG"),         "Empenhos.txt", F("UNIDADE", "NEMPG"),        "empenho liquidado"},
    {"Pagamentos.txt",         F("UNIDADE", "NEMPG"),         "Empenhos.txt", F("UNIDADE", "NEMPG"),        "empenho pago"},
    {"Retencao.txt",           F("UNIDADE", "NEMPG"),         "Empenhos.txt", F("UNIDADE", "NEMPG"),        "empenho da retenção"},
    {"LiquidacaoEstorno.txt",  F("ANO", "UNIDADE", "NEMPG"),  "Empenhos.txt", F("ANO", "UNIDADE", "NEMPG"), "empenho da liquidação estornada"},
    {"PagamentoEstorno.txt",   F("ANO", "UNIDADE", "NEMPG"),  "Empenhos.txt", F("ANO", "UNIDADE", "NEMPG"), "empenho do pagamento estornado"},
    // Commitments carried over: inscribed in January, then cancelled,
    // settled, paid or withheld.
    {"EstornoRestos.txt",          F("ANO", "UNIDADE", "NUMEST"), "RestosInscritos.txt", F("ANO", "UNIDADE", "NEMPG"), "resto a pagar cancelado"},
    {"PagamentosRestos.txt",       F("ANO", "UNIDADE", "NEMPG"),  "RestosInscritos.txt", F("ANO", "UNIDADE", "NEMPG"), "resto a pagar pago"},
    {"RetencaoRestos.txt",         F("ANO", "UNIDADE", "NEMPG"),  "RestosInscritos.txt", F("ANO", "UNIDADE", "NEMPG"), "resto a pagar da retenção"},
    {"LiquidacaoRestoEstorno.txt", F("ANO", "UNIDADE", "NEMPG"),  "RestosInscritos.txt", F("ANO", "UNIDADE", "NEMPG"), "resto a pagar da liquidação estornada"},
    {"LiquidacaoResto.txt",        F("UNIDADE", "NEMPG"),         "RestosInscritos.txt", F("UNIDADE", "NEMPG"),        "resto a pagar liquidado"},
    {"PagamentoRestoEstorno.txt",  F("UNIDADE", "NEMPG"),         "RestosInscritos.txt", F("UNIDADE", "NEMPG"),        "resto a pagar do pagamento estornado"},
    // Creditors (zeros: the personnel natures, sent without a creditor).
    {"Empenhos.txt", F("CREDOR"), "Fornecedores.txt", F("INSMF"), "credor", true},
    // Budget structure used by the month's files.
    {"Dotacao.txt",                 F("UNIDADE"), "UnidadeOrcamentaria.txt", F("UNIDADE"), "unidade orçamentária"},
    {"AtualizacaoOrcamentaria.txt", F("UNIDADE"), "UnidadeOrcamentaria.txt", F("UNIDADE"), "unidade orçamentária"},
    {"Empenhos.txt",                F("UNIDADE"), "UnidadeOrcamentaria.txt", F("UNIDADE"), "unidade orçamentária"},
    {"EmpenhoEstorno.txt",          F("UNIDADE"), "UnidadeOrcamentaria.txt", F("UNIDADE"), "unidade orçamentária"},
    {"Liquidacao.txt",              F("UNIDADE"), "UnidadeOrcamentaria.txt", F("UNIDADE"), "unidade orçamentária"},
    {"Pagamentos.txt",              F("UNIDADE"), "UnidadeOrcamentaria.txt", F("UNIDADE"), "unidade orçamentária"},
    {"Retencao.txt",                F("UNIDADE"), "UnidadeOrcamentaria.txt", F("UNIDADE"), "unidade orçamentária"},
    {"LiquidacaoEstorno.txt",       F("UNIDADE"), "UnidadeOrcamentaria.txt", F("UNIDADE"), "unidade orçamentária"},
    {"PagamentoEstorno.txt",        F("UNIDADE"), "UnidadeOrcamentaria.txt", F("UNIDADE"), "unidade orçamentária"},
    {"Ordenador.txt",               F("UNIDADE"), "UnidadeOrcamentaria.txt", F("UNIDADE"), "unidade orçamentária"},
    {"Dotacao.txt",                 F("PROGRAMA"), "Programas.txt", F("PROGRAMA"), "programa"},
    {"AtualizacaoOrcamentaria.txt", F("PROGRAMA"), "Programas.txt", F("PROGRAMA"), "programa"},
    {"Empenhos.txt",                F("PROGRAMA"), "Programas.txt", F("PROGRAMA"), "programa"},
    {"Dotacao.txt",                 F("PROJATIV"), "Acao.txt",      F("PROJATIV"), "ação"},
    {"AtualizacaoOrcamentaria.txt", F("PROJATIV"), "Acao.txt",      F("PROJATIV"), "ação"},
    {"Empenhos.txt",                F("PROJATIV"), "Acao.txt",      F("PROJATIV"), "ação"},
    // Ledger accounts of the entry items, and the entries themselves.
    {"LancamentoContabilItem.txt", F("CONTA"),  "ElencoContas.txt",       F("CONTA"),  "conta contábil"},
    {"LancamentoContabilItem.txt", F("NUMERO"), "LancamentoContabil.txt", F("NUMERO"), "lançamento", false, true},
    // Bank accounts (zeros: the cash).
    {"Pagamentos.txt",          F("CONTA"), "CadastroContas.txt", F("CONTA"), "conta bancária", true},
    {"PagamentosRestos.txt",    F("CONTA"), "CadastroContas.txt", F("CONTA"), "conta bancária", true},
    {"ConciliacaoBancaria.txt", F("CONTA"), "CadastroContas.txt", F("CONTA"), "conta bancária", true},
    {"SaldoInicial.txt",        F("CONTA"), "CadastroContas.txt", F("CONTA"), "conta bancária", true},
    {"SaldoMensal.txt",         F("CONTA"), "CadastroContas.txt", F("CONTA"), "conta bancária", true},
};
// clang-format on
#undef F

bool zerosOnly(const DeliveryRecords& file, int record, const std::vector<int>& fields) {
    for (int f : fields)
        for (char c : file.field(record, f))
            if (c != '0')
                return false;
    return true;
}

// The keys a target file holds over the deliveries consulted.
struct TargetKeys {
    QSet<quint64> keys;
    qint64 records = 0;
};

class Trails {
public:
    Trails(Delivery& current, std::span<Delivery* const> earlier, FindingSink& sink)
        : m_current(current), m_earlier(earlier), m_sink(sink) {}

    void run() {
        for (const TrailRow& row : trails)
            check(row);
    }

private:
    const TargetKeys& target(const TrailRow& row) {
        const RecordLayout& layout = *layoutOf(row.to);
        const std::vector<int> keys = fieldIndexes(layout, row.keys);
        QString signature =
            QString::fromLatin1(row.to) + (row.thisDeliveryOnly ? QStringLiteral("|this") : QString());
        for (int k : keys)
            signature += QLatin1Char('|') + QString::number(k);
        auto it = m_targets.find(signature);
        if (it != m_targets.end())
            return *it;
        TargetKeys t;
        auto add = [&](Delivery& d) {
            const DeliveryRecords& file = d.file(layout);
            t.keys.reserve(t.keys.size() + file.recordCount());
            for (int i = 0; i < file.recordCount(); ++i)
                if (file.fullWidth(i)) {
                    t.keys.insert(packedKey(file, i, keys));
                    ++t.records;
                }
        };
        add(m_current);
        if (!row.thisDeliveryOnly)
            for (Delivery* d : m_earlier)
                add(*d);
        return *m_targets.insert(signature, std::move(t));
    }

    void check(const TrailRow& row) {
        const DeliveryRecords& from = *m_current.file(row.from);
        if (from.recordCount() == 0)
            return;
        const std::vector<int> fields = fieldIndexes(from.layout(), row.fields);
        const TargetKeys& to = target(row);
        struct Missing {
            int first;
            int count;
        };
        QHash<quint64, Missing> missing;
        std::vector<quint64> order;
        int references = 0;
        for (int i = 0; i < from.recordCount(); ++i) {
            if (!from.fullWidth(i) || (row.zerosMeanNone && zerosOnly(from, i, fields)))
                continue;
            ++references;
            const quint64 key = packedKey(from, i, fields);
            if (to.keys.contains(key))
                continue;
            auto it = missing.find(key);
            if (it == missing.end()) {
                missing.insert(key, {i, 1});
                order.push_back(key);
            } else {
                ++it->count;
            }
        }
        if (order.empty())
            return;
        const QString target = QString::fromLatin1(row.to);
        const QString field = QString::fromLatin1(from.layout().fields[size_t(fields.front())].name);
        const QString kind = QString::fromLatin1(row.from) + QLatin1Char('>') + target + field;
        const QString where =
            row.thisDeliveryOnly ? QStringLiteral("desta entrega")
            : m_earlier.empty()
                ? QStringLiteral("desta entrega (nenhuma entrega anterior informada)")
                : QStringLiteral("desta entrega nem das %1 anteriores informadas").arg(m_earlier.size());
        if (to.records == 0) {
            // Nothing to resolve against: one line for the whole trail.
            m_sink.add(finding(from, missing[order.front()].first, field,
                               QStringLiteral("%1 %2 não tem registros: %3 referência(s) (%4) não podem ser "
                                              "conferidas; informe com --earlier a entrega que enviou %1")
                                   .arg(target, where)
                                   .arg(references)
                                   .arg(QString::fromUtf8(row.what))),
                       kind);
            return;
        }
        for (const quint64 key : order) {
            const Missing& m = missing[key];
            QStringList values;
            for (int f : fields)
                values << QString::fromLatin1(from.layout().fields[size_t(f)].name) + QLatin1Char(' ') +
                              fieldText(from.field(m.first, f));
            QString message =
                QStringLiteral("%1 %2 não consta em %3 %4")
                    .arg(QString::fromUtf8(row.what), values.join(QStringLiteral(", ")), target, where);
            if (m.count > 1)
                message += QStringLiteral("; referido também em mais %1 registro(s)").arg(m.count - 1);
            m_sink.add(finding(from, m.first, field, message), kind);
        }
    }

    static CheckFinding finding(const DeliveryRecords& from, int record, const QString& field,
                                const QString& message) {
        CheckFinding f;
        f.rule = CheckRule::Trail;
        f.file = QString::fromLatin1(from.layout().fileName);
        f.path = from.path();
        f.record = record + 1;
        f.field = field;
        f.key = recordKey(from, record);
        f.message = message;
        return f;
    }

    Delivery& m_current;
    std::span<Delivery* const> m_earlier;
    FindingSink& m_sink;
    QHash<QString, TargetKeys> m_targets;
};

} // namespace

std::span<const TrailRow> trailTable() {
    return trails;
}

void checkTrails(Delivery& current, std::span<Delivery* const> earlier, FindingSink& sink) {
    Trails(current, earlier, sink).run();
}
