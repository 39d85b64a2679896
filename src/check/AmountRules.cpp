#include "check/AmountRules.h"

#include "check/FormRules.h"
#include "check/RecordKey.h"
#include "export/layouts/Layouts.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <array>
#include <vector>

namespace {

// What is added per commitment.
enum Measure {
    Committed,       // Empenhos
    Annulled,        // EmpenhoEstorno
    Settled,         // Liquidacao
    SettledReversed, // LiquidacaoEstorno
    Paid,            // Pagamentos, each settlement's total once
    PaidReversed,    // PagamentoEstorno
    Inscribed,       // RestosInscritos
    Cancelled,       // EstornoRestos
    RestPaid,        // PagamentosRestos, with its sign
    RestPaidGross,   // PagamentosRestos, the positive shares
    RestSettled,     // LiquidacaoResto, each settlement once
    RestSettledRev,  // LiquidacaoRestoEstorno
    RestPaidRev,     // PagamentoRestoEstorno, made positive
    MeasureCount,
};

// Where a measure's last record of this delivery is.
struct Place {
    const DeliveryRecords* file = nullptr;
    int record = -1;
};

struct Totals {
    std::array<qint64, MeasureCount> cents{};
    std::array<bool, MeasureCount> seen{};
    std::array<Place, MeasureCount> current{};
};

struct Source {
    const RecordLayout& layout;
    std::array<const char*, 3> key;
    const char* amount;
    Measure measure;
    bool positiveOnly = false; // only shares above zero
    bool negate = false;       // stored with the opposite sign
};

// Per commitment of the year: UNIDADE and number. Carried over: year, unit
// and number where the file carries the year, unit and number where it
// does not (those totals are kept apart).
const Source sources[] = {
    {layouts::Empenhos, {"UNIDADE", "NEMPG"}, "VADEM", Committed},
    {layouts::EmpenhoEstorno, {"UNIDADE", "NUMEST"}, "VADEM", Annulled},
    {layouts::Liquidacao, {"UNIDADE", "NEMPG"}, "VADEM", Settled},
    {layouts::LiquidacaoEstorno, {"UNIDADE", "NEMPG"}, "VALOR", SettledReversed},
    {layouts::Pagamentos, {"UNIDADE", "NEMPG"}, "VALOR", Paid},
    {layouts::PagamentoEstorno, {"UNIDADE", "NEMPG"}, "VALOR", PaidReversed},
    {layouts::RestosInscritos, {"ANO", "UNIDADE", "NEMPG"}, "VADEM", Inscribed},
    {layouts::EstornoRestos, {"ANO", "UNIDADE", "NUMEST"}, "VADEM", Cancelled},
    {layouts::PagamentosRestos, {"ANO", "UNIDADE", "NEMPG"}, "VALOR", RestPaid},
    {layouts::PagamentosRestos, {"UNIDADE", "NEMPG"}, "VALOR", RestPaidGross, true},
    {layouts::LiquidacaoResto, {"UNIDADE", "NEMPG"}, "VADEM", RestSettled},
    {layouts::LiquidacaoRestoEstorno, {"UNIDADE", "NEMPG"}, "VALOR", RestSettledRev},
    {layouts::PagamentoRestoEstorno, {"UNIDADE", "NEMPG"}, "VALOR", RestPaidRev, false, true},
};

// Fields that name one repeated total: a settlement's payments of one kind
// (bank or cash) in the month, a carried-over settlement on each invoice.
const char* const paymentOnce[] = {"UNIDADE", "NEMPG", "NUMSUB"};
const char* const restSettlementOnce[] = {"UNIDADE", "NEMPG", "NUMSUB", "DATAE"};

bool zerosOnly(QByteArrayView v) {
    for (char c : v)
        if (c != '0')
            return false;
    return true;
}

class Amounts {
public:
    Amounts(Delivery& current, std::span<Delivery* const> earlier, FindingSink& sink)
        : m_current(current), m_earlier(earlier), m_sink(sink) {}

    void run() {
        // About one total per commitment sent.
        qsizetype expected = m_current.file(layouts::Empenhos).recordCount();
        for (Delivery* d : m_earlier)
            expected += d->file(layouts::Empenhos).recordCount();
        m_totals.reserve(expected + 1024);
        for (Delivery* d : m_earlier)
            add(*d, false);
        add(m_current, true);
        commitments();
        entries();
    }

private:
    void add(Delivery& d, bool current) {
        for (const Source& s : sources) {
            const DeliveryRecords& file = d.file(s.layout);
            if (file.recordCount() == 0)
                continue;
            const int amount = s.layout.indexOf(s.amount);
            const int conta = s.layout.indexOf("CONTA");
            const std::vector<int> key = fieldIndexes(s.layout, s.key);
            const std::vector<int> onceFields =
                fieldIndexes(s.layout, s.measure == Paid ? std::span<const char* const>(paymentOnce)
                                                         : std::span<const char* const>(restSettlementOnce));
            // Keys of different shapes are kept apart by a tag above the packed digits.
            const quint64 space = quint64(s.measure >= Inscribed) + 2 * quint64(key.size() == 3);
            QSet<quint64> once;
            for (int i = 0; i < file.recordCount(); ++i) {
                qint64 cents = 0;
                if (!file.fullWidth(i) || !amountCents(file.field(i, amount), &cents))
                    continue;
                if (s.positiveOnly && cents <= 0)
                    continue;
                if (s.measure == Paid) {
                    // Bank and cash totals of one settlement are apart.
                    const quint64 k =
                        packedKey(file, i, onceFields) ^ (zerosOnly(file.field(i, conta)) ? 1ULL << 62 : 0);
                    if (!onceOnly(once, k))
                        continue;
                } else if (s.measure == RestSettled && !onceOnly(once, packedKey(file, i, onceFields))) {
                    continue;
                }
                Totals& t = m_totals[packedKey(file, i, key) ^ (space << 56)];
                t.cents[s.measure] += s.negate ? -cents : cents;
                t.seen[s.measure] = true;
                if (current)
                    t.current[s.measure] = {&file, i};
            }
        }
    }

    static bool onceOnly(QSet<quint64>& seen, quint64 key) {
        if (seen.contains(key))
            return false;
        seen.insert(key);
        return true;
    }

    // The record of this delivery a rule is reported on: the last of the
    // first measure in `causes` that this delivery holds.
    static Place placeOf(const Totals& t, std::initializer_list<Measure> causes) {
        for (Measure m : causes)
            if (t.current[m].file)
                return t.current[m];
        return {};
    }

    void rule(const Totals& t, Measure base, std::initializer_list<Measure> causes, qint64 amount,
              qint64 limit, const QString& what, const QString& limitText) {
        if (!t.seen[base] || amount <= limit)
            return;
        const Place p = placeOf(t, causes);
        if (!p.file)
            return;
        CheckFinding f;
        f.rule = CheckRule::Amount;
        f.file = QString::fromLatin1(p.file->layout().fileName);
        f.path = p.file->path();
        f.record = p.record + 1;
        f.key = recordKey(*p.file, p.record);
        f.message =
            QStringLiteral("%1 %2 passa %3 (%4)").arg(what, centsText(amount), limitText, centsText(limit));
        m_sink.add(std::move(f), QStringLiteral("amount|") + what);
    }

    void commitments() {
        for (auto it = m_totals.cbegin(); it != m_totals.cend(); ++it) {
            const Totals& t = *it;
            const auto& c = t.cents;
            const qint64 open = c[Committed] - c[Annulled];
            const qint64 settled = c[Settled] - c[SettledReversed];
            const qint64 paid = c[Paid] - c[PaidReversed];
            rule(t, Committed, {Annulled, Committed}, c[Annulled], c[Committed], QStringLiteral("o anulado"),
                 QStringLiteral("do empenhado"));
            rule(t, Committed, {Settled, Annulled, Committed}, settled, open, QStringLiteral("o liquidado"),
                 QStringLiteral("do empenhado menos o anulado"));
            rule(t, Settled, {SettledReversed, Settled}, c[SettledReversed], c[Settled],
                 QStringLiteral("o estorno de liquidação"), QStringLiteral("do liquidado"));
            rule(t, Settled, {Paid, SettledReversed}, paid, settled, QStringLiteral("o pago"),
                 QStringLiteral("do liquidado (menos estornos)"));
            rule(t, Paid, {PaidReversed, Paid}, c[PaidReversed], c[Paid],
                 QStringLiteral("o estorno de pagamento"), QStringLiteral("do pago"));
            rule(t, Inscribed, {Cancelled}, c[Cancelled], c[Inscribed], QStringLiteral("o cancelado"),
                 QStringLiteral("do inscrito em restos a pagar"));
            rule(t, Inscribed, {RestPaid, Cancelled}, c[RestPaid], c[Inscribed] - c[Cancelled],
                 QStringLiteral("o pago do resto"), QStringLiteral("do inscrito menos o cancelado"));
            rule(t, RestSettled, {RestSettledRev}, c[RestSettledRev], c[RestSettled],
                 QStringLiteral("o estorno de liquidação do resto"), QStringLiteral("do liquidado do resto"));
            rule(t, RestPaidGross, {RestPaidRev}, c[RestPaidRev], c[RestPaidGross],
                 QStringLiteral("o estorno de pagamento do resto"), QStringLiteral("do pago do resto"));
        }
    }

    // Each entry's debit items add up to its credit items.
    void entries() {
        const DeliveryRecords& items = m_current.file(layouts::LancamentoContabilItem);
        const DeliveryRecords& heads = m_current.file(layouts::LancamentoContabil);
        const int number = items.layout().indexOf("NUMERO");
        const int side = items.layout().indexOf("LADO");
        const int value = items.layout().indexOf("VALOR");
        struct Entry {
            qint64 debit = 0, credit = 0;
            int firstItem = -1;
        };
        QHash<QByteArray, Entry> sums;
        std::vector<QByteArray> order;
        for (int i = 0; i < items.recordCount(); ++i) {
            qint64 cents = 0;
            if (!items.fullWidth(i) || !amountCents(items.field(i, value), &cents))
                continue;
            const QByteArray key = items.field(i, number).toByteArray();
            auto it = sums.find(key);
            if (it == sums.end()) {
                it = sums.insert(key, {0, 0, i});
                order.push_back(key);
            }
            (items.field(i, side) == QByteArrayView("1") ? it->debit : it->credit) += cents;
        }
        QHash<QByteArray, int> headOf;
        const int headNumber = heads.layout().indexOf("NUMERO");
        for (int i = 0; i < heads.recordCount(); ++i)
            if (heads.fullWidth(i))
                headOf.insert(heads.field(i, headNumber).toByteArray(), i);
        for (const QByteArray& key : order) {
            const Entry& e = sums[key];
            if (e.debit == e.credit)
                continue;
            const int head = headOf.value(key, -1);
            const DeliveryRecords& file = head >= 0 ? heads : items;
            const int record = head >= 0 ? head : e.firstItem;
            CheckFinding f;
            f.rule = CheckRule::Amount;
            f.file = QString::fromLatin1(file.layout().fileName);
            f.path = file.path();
            f.record = record + 1;
            f.key = recordKey(file, record);
            f.message =
                QStringLiteral("os itens do lançamento não fecham: débitos (lado 1) %1, créditos (lado 2) "
                               "%2 em LancamentoContabilItem.txt")
                    .arg(centsText(e.debit), centsText(e.credit));
            m_sink.add(std::move(f), QStringLiteral("amount|entry"));
        }
    }

    Delivery& m_current;
    std::span<Delivery* const> m_earlier;
    FindingSink& m_sink;
    QHash<quint64, Totals> m_totals;
};

} // namespace

QString centsText(qint64 cents) {
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return brazil.toString(double(cents) / 100.0, 'f', 2);
}

void checkAmounts(Delivery& current, std::span<Delivery* const> earlier, FindingSink& sink) {
    Amounts(current, earlier, sink).run();
}
