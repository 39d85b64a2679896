/*
 * Checks, per commitment, that the amounts in a delivery's files stay within one another. Annulled
 * must stay within committed, settled within committed less annulled, and paid within settled,
 * with the same rules for carried-over commitments. It also checks that each accounting entry's
 * debits equal its credits. The constructor sums the current delivery and creates one Totals per
 * commitment key it names. Earlier deliveries are then fed file by file, with beginFile before
 * each file and takeEarlier for each of its pieces, and they only add to keys already present.
 * run() applies the rules and reports each breach on a record of the current delivery.
 */
#include "check/AmountRules.h"

#include "check/FormRules.h"
#include "check/RecordKey.h"
#include "sagres/layouts/Layouts.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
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
    // MeasureCount sizes the per-measure arrays. Each of the thirteen measures before it takes one
    // bit of Totals::seen, which fits in a quint16.
    MeasureCount,
};

// Per commitment: the totals over every delivery, and where each measure's
// last record of this delivery is (-1: none), as a rule is reported there.
struct Totals {
    // The sums are kept in cents, so records add as integers without rounding.
    std::array<qint64, MeasureCount> cents{};
    // Only this delivery's records set these; each stays -1 until one is added.
    std::array<int, MeasureCount> current;
    quint16 seen = 0;

    Totals() { current.fill(-1); }
    // A measure counts as seen once any record of it was added, even one whose amount was zero.
    bool has(Measure m) const { return seen & (1U << m); }
};
struct Source {
    const RecordLayout& layout;
    // Two-field keys leave the third entry null.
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
// This list is used to build onceFields for every source other than Paid, but only RestSettled
// checks it.
const char* const restSettlementOnce[] = {"UNIDADE", "NEMPG", "NUMSUB", "DATAE"};

// An empty field also counts as zeros. In add, a CONTA of zeros only sets bit 62 of the payment's
// once-key, so that payment counts apart from the same settlement's payments with an account.
bool zerosOnly(QByteArrayView v) {
    for (char c : v)
        if (c != '0')
            return false;
    return true;
}

} // namespace

QString centsText(qint64 cents) {
    // Prints in Brazilian format: for example, 123456 cents prints as "1.234,56".
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return brazil.toString(double(cents) / 100.0, 'f', 2);
}

struct AmountCheck::Impl {
    Impl(Delivery& d, FindingSink& s) : current(d), sink(s) {}

    void add(size_t source, const DeliveryRecords& file, bool fromCurrent);
    static bool onceOnly(QSet<quint64>& seen, quint64 key);
    void rule(const Totals& t, Measure base, std::initializer_list<Measure> causes, qint64 amount,
              qint64 limit, const QString& what, const QString& limitText, const QString& advice);
    void run();
    void entries();

    // The totals, found by their key through `index`; `seenBits` says which
    // keys may be there (one bit per key's hash), so that the many records of
    // earlier deliveries whose commitment this delivery does not name are
    // passed over without a look into the larger table.
    Totals* find(quint64 key) {
        // The top bitsLog bits of a multiplicative hash pick one of 2^20 bits. A clear bit proves
        // the key was never inserted. A set bit may belong to another key, so the hash table still
        // decides.
        const quint64 h = (key * 0x9E3779B97F4A7C15ULL) >> (64 - bitsLog);
        if (!(seenBits[size_t(h >> 6)] & (1ULL << (h & 63))))
            return nullptr;
        const auto it = index.constFind(key);
        return it == index.cend() ? nullptr : &totals[size_t(*it)];
    }
    // Only the constructor's pass over the current delivery inserts; earlier deliveries only call
    // find.
    Totals& insert(quint64 key) {
        const auto it = index.constFind(key);
        if (it != index.cend())
            return totals[size_t(*it)];
        const quint64 h = (key * 0x9E3779B97F4A7C15ULL) >> (64 - bitsLog);
        seenBits[size_t(h >> 6)] |= 1ULL << (h & 63);
        index.insert(key, int(totals.size()));
        // totals can reallocate here and move every Totals, so a reference from it is held only
        // while one record is added.
        return totals.emplace_back();
    }

    static constexpr int bitsLog = 20;
    Delivery& current;
    FindingSink& sink;
    std::vector<Totals> totals;
    QHash<quint64, int> index;
    // 2^20 bits are held in 2^14 words. Bits are only ever set, never cleared.
    std::vector<quint64> seenBits = std::vector<quint64>(size_t(1) << (bitsLog - 6));
    // Per source, the repeated totals of the file being read already counted.
    std::vector<QSet<quint64>> once = std::vector<QSet<quint64>>(std::size(sources));
};

AmountCheck::AmountCheck(Delivery& current, FindingSink& sink) : m(std::make_unique<Impl>(current, sink)) {
    // The totals of the commitments this delivery names: a rule is reported
    // on this delivery's records, so the earlier ones only add to these.
    m->totals.reserve(size_t(current.file(layouts::Empenhos).recordCount()) + 1024);
    m->index.reserve(current.file(layouts::Empenhos).recordCount() + 1024);
    for (size_t s = 0; s < std::size(sources); ++s) {
        // Each source's file from this delivery is read whole here, so its once-set starts empty.
        m->once[s].clear();
        m->add(s, current.file(sources[s].layout), true);
    }
}

AmountCheck::~AmountCheck() = default;

std::vector<const RecordLayout*> AmountCheck::earlierLayouts() const {
    // PagamentosRestos feeds two sources but appears once in the list, because the list is
    // deduplicated by layout address.
    std::vector<const RecordLayout*> out;
    for (const Source& s : sources)
        if (std::find(out.begin(), out.end(), &s.layout) == out.end())
            out.push_back(&s.layout);
    return out;
}

void AmountCheck::beginFile() {
    // A once-set spans one file across all its pieces. Clearing the sets between files lets the
    // same settlement count again in another delivery.
    for (QSet<quint64>& o : m->once)
        o.clear();
}

void AmountCheck::takeEarlier(const DeliveryRecords& piece) {
    for (size_t s = 0; s < std::size(sources); ++s)
        if (&sources[s].layout == &piece.layout())
            m->add(s, piece, false);
}

void AmountCheck::run() {
    m->run();
}

void AmountCheck::Impl::add(size_t source, const DeliveryRecords& file, bool fromCurrent) {
    // An empty file adds nothing and leaves no measure seen.
    if (file.recordCount() == 0)
        return;
    const Source& s = sources[source];
    QSet<quint64>& once = this->once[source];
    const int amount = s.layout.indexOf(s.amount);
    const int conta = s.layout.indexOf("CONTA");
    const std::vector<int> key = fieldIndexes(s.layout, s.key);
    const std::vector<int> onceFields =
        fieldIndexes(s.layout, s.measure == Paid ? std::span<const char* const>(paymentOnce)
                                                 : std::span<const char* const>(restSettlementOnce));
    // Keys of different shapes are kept apart by a tag above the packed digits.
    const quint64 space = quint64(s.measure >= Inscribed) + 2 * quint64(key.size() == 3);
    for (int i = 0; i < file.recordCount(); ++i) {
        if (!file.fullWidth(i))
            continue;
        const quint64 k = packedKey(file, i, key) ^ (space << 56);
        Totals* t = nullptr;
        // The current delivery creates totals. An earlier record whose key this delivery does not
        // name is skipped.
        if (fromCurrent) {
            t = &insert(k);
        } else if (!(t = find(k))) {
            continue;
        }
        qint64 cents = 0;
        // An unparsable amount is skipped, and for RestPaidGross so is any share of zero or less.
        // Either way the record never reaches the once-sets.
        if (!amountCents(file.field(i, amount), &cents) || (s.positiveOnly && cents <= 0))
            continue;
        if (s.measure == Paid) {
            // Bank and cash totals of one settlement are apart.
            const quint64 o =
                packedKey(file, i, onceFields) ^ (zerosOnly(file.field(i, conta)) ? 1ULL << 62 : 0);
            // Example: two lines of one settlement, both with an account, add only the first
            // line's VALOR. A third line with a CONTA of zeros adds once more, apart from them.
            if (!onceOnly(once, o))
                continue;
        } else if (s.measure == RestSettled && !onceOnly(once, packedKey(file, i, onceFields))) {
            continue;
        }
        // negate flips the sign only for PagamentoRestoEstorno, before its total is compared with
        // RestPaidGross.
        t->cents[s.measure] += s.negate ? -cents : cents;
        t->seen |= quint16(1U << s.measure);
        if (fromCurrent)
            t->current[s.measure] = i;
    }
}

bool AmountCheck::Impl::onceOnly(QSet<quint64>& seen, quint64 key) {
    // Returns true only the first time a key is seen in this set.
    if (seen.contains(key))
        return false;
    seen.insert(key);
    return true;
}

void AmountCheck::Impl::rule(const Totals& t, Measure base, std::initializer_list<Measure> causes,
                             qint64 amount, qint64 limit, const QString& what, const QString& limitText,
                             const QString& advice) {
    // A rule needs its base measure from some delivery. An amount equal to the limit passes.
    if (!t.has(base) || amount <= limit)
        return;
    // Reported on the last record of the first cause this delivery holds.
    const Source* source = nullptr;
    int record = -1;
    // Example: committed 100000 and annulled 120000 cents gives 120000 > 100000. It is reported on
    // the last EmpenhoEstorno record of this delivery, or on the last Empenhos record if this
    // delivery has none.
    for (Measure m : causes)
        if (t.current[m] >= 0) {
            record = t.current[m];
            for (const Source& s : sources)
                if (s.measure == m)
                    source = &s;
            break;
        }
    // When none of the causes has a record in this delivery, nothing is reported.
    if (!source)
        return;
    sink.add(findingAt(CheckRule::Amount, current.file(source->layout), record, {},
                       QStringLiteral("%1 %2 passa %3 (%4). O que fazer: %5")
                           .arg(what, centsText(amount), limitText, centsText(limit), advice)),
             QStringLiteral("amount|") + what);
}

void AmountCheck::Impl::run() {
    const QString ofCommitment = QStringLiteral(
        "confira na contabilidade os valores do empenho, das suas anulações, liquidações e pagamentos; se "
        "estiverem certos, informe com --earlier as entregas anteriores do exercício, que levam o resto");
    const QString ofRest = QStringLiteral(
        "confira na contabilidade a inscrição do empenho em restos a pagar e os seus cancelamentos, "
        "liquidações e pagamentos; se estiverem certos, informe com --earlier a entrega de janeiro");
    for (const Totals& t : totals) {
        const auto& c = t.cents;
        // open, settled and paid are nets of their reversals; each rule compares one total with
        // the limit its base allows.
        const qint64 open = c[Committed] - c[Annulled];
        const qint64 settled = c[Settled] - c[SettledReversed];
        const qint64 paid = c[Paid] - c[PaidReversed];
        rule(t, Committed, {Annulled, Committed}, c[Annulled], c[Committed], QStringLiteral("o anulado"),
             QStringLiteral("do empenhado"), ofCommitment);
        rule(t, Committed, {Settled, Annulled, Committed}, settled, open, QStringLiteral("o liquidado"),
             QStringLiteral("do empenhado menos o anulado"), ofCommitment);
        rule(t, Settled, {SettledReversed, Settled}, c[SettledReversed], c[Settled],
             QStringLiteral("o estorno de liquidação"), QStringLiteral("do liquidado"), ofCommitment);
        // With Settled as the base, the payment rule applies only to commitments with a settlement
        // in some delivery.
        rule(t, Settled, {Paid, SettledReversed}, paid, settled, QStringLiteral("o pago"),
             QStringLiteral("do liquidado (menos estornos)"), ofCommitment);
        rule(t, Paid, {PaidReversed, Paid}, c[PaidReversed], c[Paid],
             QStringLiteral("o estorno de pagamento"), QStringLiteral("do pago"), ofCommitment);
        rule(t, Inscribed, {Cancelled}, c[Cancelled], c[Inscribed], QStringLiteral("o cancelado"),
             QStringLiteral("do inscrito em restos a pagar"), ofRest);
        // RestPaid keeps its sign, so negative shares lower the paid total before it is compared
        // with inscribed less cancelled.
        rule(t, Inscribed, {RestPaid, Cancelled}, c[RestPaid], c[Inscribed] - c[Cancelled],
             QStringLiteral("o pago do resto"), QStringLiteral("do inscrito menos o cancelado"), ofRest);
        rule(t, RestSettled, {RestSettledRev}, c[RestSettledRev], c[RestSettled],
             QStringLiteral("o estorno de liquidação do resto"), QStringLiteral("do liquidado do resto"),
             ofRest);
        // Reversed rest payments are compared with only the positive shares of PagamentosRestos.
        rule(t, RestPaidGross, {RestPaidRev}, c[RestPaidRev], c[RestPaidGross],
             QStringLiteral("o estorno de pagamento do resto"), QStringLiteral("do pago do resto"), ofRest);
    }
    // The entry check runs after the commitment rules and looks at the current delivery only.
    entries();
}

// Each entry's debit items add up to its credit items.
void AmountCheck::Impl::entries() {
    const DeliveryRecords& items = current.file(layouts::LancamentoContabilItem);
    const DeliveryRecords& heads = current.file(layouts::LancamentoContabil);
    // Items are grouped by NUMERO alone.
    const std::vector<int> number{items.layout().indexOf("NUMERO")};
    const int side = items.layout().indexOf("LADO");
    const int value = items.layout().indexOf("VALOR");
    struct Entry {
        qint64 debit = 0, credit = 0;
        int firstItem = -1;
    };
    // order keeps each entry's first appearance, so findings come out in item order.
    QHash<quint64, Entry> sums;
    sums.reserve(heads.recordCount() + 16);
    std::vector<quint64> order;
    for (int i = 0; i < items.recordCount(); ++i) {
        qint64 cents = 0;
        // Items of the wrong width and unparsable values are left out of both sides.
        if (!items.fullWidth(i) || !amountCents(items.field(i, value), &cents))
            continue;
        const quint64 key = packedKey(items, i, number);
        auto it = sums.find(key);
        if (it == sums.end()) {
            it = sums.insert(key, {0, 0, i});
            order.push_back(key);
        }
        (items.field(i, side) == QByteArrayView("1") ? it->debit : it->credit) += cents;
    }
    bool balanced = true;
    for (const Entry& e : std::as_const(sums))
        balanced &= e.debit == e.credit;
    // When every entry balances, the head file is never indexed.
    if (balanced)
        return;
    QHash<quint64, int> headOf;
    const std::vector<int> headNumber{heads.layout().indexOf("NUMERO")};
    for (int i = 0; i < heads.recordCount(); ++i)
        if (heads.fullWidth(i))
            headOf.insert(packedKey(heads, i, headNumber), i);
    for (const quint64 key : order) {
        const Entry& e = sums[key];
        if (e.debit == e.credit)
            continue;
        // Example: debits of 50000 and credits of 45000 cents are reported on the entry's
        // LancamentoContabil record, or on its first item when no head has that number.
        const int head = headOf.value(key, -1);
        const DeliveryRecords& file = head >= 0 ? heads : items;
        const int record = head >= 0 ? head : e.firstItem;
        sink.add(
            findingAt(CheckRule::Amount, file, record, {},
                      QStringLiteral("os itens do lançamento não fecham: débitos (lado 1) %1, créditos "
                                     "(lado 2) %2 em LancamentoContabilItem.txt. O que fazer: confira as "
                                     "partidas do lançamento na contabilidade e exporte o mês de novo")
                          .arg(centsText(e.debit), centsText(e.credit))),
            QStringLiteral("amount|entry"));
    }
}
