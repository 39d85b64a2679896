/*
 * Checks that records of this delivery which refer to other files find the record they refer to.
 * The trails table lists each reference. The constructor builds one Target per distinct target
 * file, key fields and scope, and loads the current delivery's keys into it. The caller then feeds
 * earlier deliveries' files through takeEarlier for the layouts earlierLayouts names, and run
 * checks every trail, reporting each missing key once with advice chosen by target file. Keys are
 * compared as packedKey numbers, so both sides of a trail must list their fields in the same
 * order.
 */
#include "check/TrailTable.h"

#include "check/FormRules.h"
#include "check/RecordKey.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Wraps up to three field names in a std::array; names not given stay nullptr, and fieldIndexes
// skips them.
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
    {"Pagamentos.txt",         F("UNIDADE", "NEMPG", "NUMSUB"), "Liquidacao.txt", F("UNIDADE", "NEMPG", "NUMSUB"), "liquidação paga"},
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
    {"LancamentoContabil.txt", F("NUMERO"), "LancamentoContabilItem.txt", F("NUMERO"), "lançamento sem itens:", false, true},
    // Bank accounts (zeros: the cash).
    {"Pagamentos.txt",          F("CONTA"), "CadastroContas.txt", F("CONTA"), "conta bancária", true},
    {"PagamentosRestos.txt",    F("CONTA"), "CadastroContas.txt", F("CONTA"), "conta bancária", true},
    {"ConciliacaoBancaria.txt", F("CONTA"), "CadastroContas.txt", F("CONTA"), "conta bancária", true},
    {"SaldoInicial.txt",        F("CONTA"), "CadastroContas.txt", F("CONTA"), "conta bancária", true},
    {"SaldoMensal.txt",         F("CONTA"), "CadastroContas.txt", F("CONTA"), "conta bancária", true},
};
// clang-format on
#undef F

// True when every byte of every listed field is '0', as for a reference that names nothing; fields
// with no bytes also count as zeros only.
bool zerosOnly(const DeliveryRecords& file, int record, const std::vector<int>& fields) {
    for (int f : fields)
        for (char c : file.field(record, f))
            if (c != '0')
                return false;
    return true;
}

// What to do when a referred record is missing, by the file that must hold it.
struct TargetAdvice {
    const char* file;
    const char* advice;
};
// Searched by adviceFor with strcmp on the target file name; a target not listed here gets no
// advice text.
const TargetAdvice targetAdvice[] = {
    {"Empenhos.txt",
     "o empenho vai em Empenhos.txt do mês da sua data: informe com --earlier a entrega "
     "desse mês; se ela foi informada, confira na contabilidade a data e a unidade do empenho"},
    {"RestosInscritos.txt",
     "os restos a pagar vão em RestosInscritos.txt de janeiro: informe com --earlier a "
     "entrega de janeiro; se ela foi informada, confira na contabilidade a inscrição "
     "do empenho em restos a pagar (ano, unidade anterior e número)"},
    {"Fornecedores.txt", "o credor vai em Fornecedores.txt do mês em que foi cadastrado ou alterado: informe "
                         "com --earlier essa entrega, ou confira o cadastro do credor na contabilidade"},
    {"UnidadeOrcamentaria.txt",
     "a unidade vai em UnidadeOrcamentaria.txt do mês em que foi incluída: informe "
     "com --earlier essa entrega, ou confira o código SAGRES da unidade no cadastro de "
     "unidades"},
    {"Programas.txt",
     "o programa vai em Programas.txt do mês em que foi incluído: informe com --earlier essa "
     "entrega, ou confira o cadastro de programas"},
    {"Acao.txt", "a ação vai em Acao.txt do mês em que foi incluída: informe com --earlier essa entrega, ou "
                 "confira o cadastro de projetos e atividades"},
    {"ElencoContas.txt", "a conta vai em ElencoContas.txt do mês em que foi incluída no plano de contas: "
                         "informe com --earlier essa entrega, ou confira a conta no plano de contas"},
    {"CadastroContas.txt", "a conta bancária vai em CadastroContas.txt do mês em que foi aberta: informe com "
                           "--earlier essa entrega, ou confira o cadastro de contas bancárias"},
    {"LancamentoContabil.txt", "cada item vai com o seu lançamento no mesmo mês: exporte o mês de novo e não "
                               "altere os arquivos depois"},
    {"LancamentoContabilItem.txt",
     "cada lançamento vai com os seus itens no mesmo mês, e um arquivo de itens sem "
     "eles foi cortado (uma cópia interrompida?): exporte o mês de novo e copie a "
     "pasta inteira"},
    {"Liquidacao.txt",
     "a liquidação vai em Liquidacao.txt do mês da sua data: informe com --earlier a entrega desse mês; se "
     "ela "
     "foi informada, confira na contabilidade a liquidação paga (empenho, unidade e número da liquidação)"},
};

// Returns an empty result when the target has no entry; check then appends no advice.
QString adviceFor(const char* target) {
    for (const TargetAdvice& a : targetAdvice)
        if (std::strcmp(a.file, target) == 0)
            return QString::fromUtf8(a.advice);
    return {};
}

// Every finding of this file is filed under the Trail rule.
CheckFinding finding(const DeliveryRecords& from, int record, const QString& field, const QString& message) {
    return findingAt(CheckRule::Trail, from, record, field, message);
}

// The same number inscribed under another unit (or year).
QString otherFieldsAdvice() {
    // Used in place of the target's advice when sameNumber found the number under other key
    // values.
    return QStringLiteral(
        "se for o mesmo empenho, ele foi inscrito em restos a pagar pela unidade anterior e este arquivo o "
        "nomeia pela unidade da dotação atual, e o tribunal não os liga. O que fazer: confira na "
        "contabilidade "
        "a unidade anterior do empenho; se ela estiver certa, é assim que a exportação escreve este arquivo "
        "para um empenho que mudou de unidade: não envie sem falar com o suporte do módulo SAGRES");
}

} // namespace

std::span<const TrailRow> trailTable() {
    return trails;
}

TrailCheck::TrailCheck(Delivery& current, std::span<Delivery* const> earlier, FindingSink& sink)
    : m_current(current), m_earlier(earlier), m_sink(sink) {
    // One target per (file, key fields, scope) that a referring file of
    // this delivery needs.
    for (const TrailRow& row : trails)
        if (m_current.file(row.from)->recordCount() > 0 && !findTarget(row)) {
            const RecordLayout* layout = layoutOf(row.to);
            // A new target starts with no keys; records is counted as keys are added, and stays
            // zero when no consulted file holds any record of it.
            m_targets.push_back({layout, fieldIndexes(*layout, row.keys), row.thisDeliveryOnly, {}, 0});
        }
    // Loads the current delivery's records into every target of each target file; earlier
    // deliveries come later, through takeEarlier.
    for (const Target& t : m_targets)
        addTargets(m_current.file(*t.layout), true);
}

// Matches a trail to its target by layout, key indexes and scope, so trails that share these share
// one key set; nullptr when none was built.
TrailCheck::Target* TrailCheck::findTarget(const TrailRow& row) {
    const RecordLayout* layout = layoutOf(row.to);
    const std::vector<int> keys = fieldIndexes(*layout, row.keys);
    for (Target& t : m_targets)
        if (t.layout == layout && t.keys == keys && t.thisDeliveryOnly == row.thisDeliveryOnly)
            return &t;
    return nullptr;
}

// Lists each layout once, skipping targets limited to this delivery; the caller reads those files
// from earlier deliveries and passes each to takeEarlier before run.
std::vector<const RecordLayout*> TrailCheck::earlierLayouts() const {
    std::vector<const RecordLayout*> out;
    for (const Target& t : m_targets)
        if (!t.thisDeliveryOnly && std::find(out.begin(), out.end(), t.layout) == out.end())
            out.push_back(t.layout);
    return out;
}

void TrailCheck::takeEarlier(const DeliveryRecords& file) {
    addTargets(file, false);
}

// Adds the keys of one file to every target of its layout; with current false, targets limited to
// this delivery are left alone.
void TrailCheck::addTargets(const DeliveryRecords& file, bool current) {
    for (Target& t : m_targets) {
        if (t.layout != &file.layout() || (!current && t.thisDeliveryOnly))
            continue;
        // Reserving room for the whole file's count ahead of time avoids rehashing while large
        // files are inserted.
        t.found.reserve(t.found.size() + file.recordCount());
        for (int i = 0; i < file.recordCount(); ++i)
            if (file.fullWidth(i)) {
                t.found.insert(packedKey(file, i, t.keys));
                ++t.records;
            }
    }
}

// The buffer is passed through for the second look that sameNumber takes at earlier files.
void TrailCheck::run(QByteArray* buffer) {
    for (const TrailRow& row : trails)
        if (m_current.file(row.from)->recordCount() > 0)
            check(row, buffer);
}

// Maps each wanted number to the key fields of the first record holding it, read as text such as
// "UNIDADE 0101, NEMPG 00042". The current delivery is searched first, then each earlier delivery
// in turn through its consult.
QHash<QByteArray, QString> TrailCheck::sameNumber(const TrailRow& row, const QList<QByteArray>& numbers,
                                                  QByteArray* buffer) {
    QHash<QByteArray, QString> out;
    const RecordLayout& layout = *layoutOf(row.to);
    const std::vector<int> keys = fieldIndexes(layout, row.keys);
    // The last key field, NEMPG in every trail into RestosInscritos.txt, is the number matched.
    const int number = keys.back();
    const auto look = [&](const DeliveryRecords& file) {
        for (int i = 0; i < file.recordCount(); ++i) {
            if (!file.fullWidth(i))
                continue;
            const QByteArray n = file.field(i, number).toByteArray();
            // A number already described keeps its first match, so the current delivery wins over
            // earlier ones.
            if (!numbers.contains(n) || out.contains(n))
                continue;
            QStringList values;
            for (int k : keys)
                values << QString::fromLatin1(layout.fields[size_t(k)].name) + QLatin1Char(' ') +
                              fieldText(file.field(i, k));
            out.insert(n, values.join(QStringLiteral(", ")));
        }
    };
    look(m_current.file(layout));
    for (Delivery* d : m_earlier)
        d->consult(layout, buffer, look);
    return out;
}

// Scans the referring file once, collecting each unresolved key with the first record that used it
// and how many records did, then reports them in first-seen order.
void TrailCheck::check(const TrailRow& row, QByteArray* buffer) {
    const DeliveryRecords& from = *m_current.file(row.from);
    const std::vector<int> fields = fieldIndexes(from.layout(), row.fields);
    // Dereferenced without a test, relying on the constructor having built this trail's target.
    const Target& to = *findTarget(row);
    struct Missing {
        int first;
        int count;
    };
    // Keyed by packed key; order keeps the first-seen sequence, since QHash iteration order is
    // arbitrary.
    QHash<quint64, Missing> missing;
    std::vector<quint64> order;
    int references = 0;
    for (int i = 0; i < from.recordCount(); ++i) {
        // Where the trail says zeros mean none, such as payments from cash, references of all
        // zeros are skipped and not counted.
        if (!from.fullWidth(i) || (row.zerosMeanNone && zerosOnly(from, i, fields)))
            continue;
        // Counts every checked reference, resolved or not, for the message used when the target is
        // empty.
        ++references;
        const quint64 key = packedKey(from, i, fields);
        if (to.found.contains(key))
            continue;
        auto it = missing.find(key);
        if (it == missing.end()) {
            // For example, a key used by records 5, 9 and 12 becomes {5, 3} and yields one finding
            // at record 5 that notes 2 more.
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
    // Groups the findings of one trail, e.g. "Pagamentos.txt>Empenhos.txtUNIDADE", built from the
    // referring file, the target file and the first referring field.
    const QString kind = QString::fromLatin1(row.from) + QLatin1Char('>') + target + field;
    // Says where the target was sought: this delivery alone for this-delivery-only trails,
    // otherwise this one and the count of earlier deliveries, e.g. "nem das 2 anteriores
    // informadas".
    const QString where =
        row.thisDeliveryOnly ? QStringLiteral("desta entrega")
        : m_earlier.empty()
            ? QStringLiteral("desta entrega (nenhuma entrega anterior informada)")
            : QStringLiteral("desta entrega nem das %1 anteriores informadas").arg(m_earlier.size());
    // With records at zero every reference misses, so one finding at the first miss replaces one
    // finding per key.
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
    // A carried-over commitment is named by its number: the same number
    // inscribed under another unit is said with the finding.
    QHash<QByteArray, QString> elsewhere;
    // Only trails into RestosInscritos.txt look for the same number elsewhere; for the others,
    // elsewhere stays empty.
    if (std::strcmp(row.to, "RestosInscritos.txt") == 0) {
        QList<QByteArray> numbers;
        for (const quint64 key : order)
            numbers << from.field(missing[key].first, fields.back()).toByteArray();
        elsewhere = sameNumber(row, numbers, buffer);
    }
    const QString advice = adviceFor(row.to);
    // Writes one finding per missing key, at its first record, listing the referring fields by
    // name and value.
    for (const quint64 key : order) {
        const Missing& m = missing[key];
        QStringList values;
        for (int f : fields)
            values << QString::fromLatin1(from.layout().fields[size_t(f)].name) + QLatin1Char(' ') +
                          fieldText(from.field(m.first, f));
        QString message =
            QStringLiteral("%1 %2 não consta em %3 %4")
                .arg(QString::fromUtf8(row.what), values.join(QStringLiteral(", ")), target, where);
        // A count of 3 adds "mais 2 registro(s)".
        if (m.count > 1)
            message += QStringLiteral("; referido também em mais %1 registro(s)").arg(m.count - 1);
        // When sameNumber found the number, its values and otherFieldsAdvice replace the target's
        // advice.
        const QString other = elsewhere.value(from.field(m.first, fields.back()).toByteArray());
        if (!other.isEmpty())
            message +=
                QStringLiteral(". %1 tem o mesmo número com %2: %3").arg(target, other, otherFieldsAdvice());
        else if (!advice.isEmpty())
            message += QStringLiteral(". O que fazer: ") + advice;
        m_sink.add(finding(from, m.first, field, message), kind);
    }
}
