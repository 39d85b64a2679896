/*
 * Keeps the first m_perKind findings of each kind in arrival order and folds the rest of a kind
 * into one held finding plus a count. take() then appends one summary per overflowed kind, in the
 * order the kinds first overflowed, and resets all state so the sink can be reused.
 */
#include "check/FindingSink.h"

void FindingSink::add(CheckFinding finding, const QString& kind) {
    int& kept = m_kept[kind];
    if (kept < m_perKind) {
        ++kept;
        m_findings << std::move(finding);
        return;
    }
    auto it = m_overflow.find(kind);
    if (it == m_overflow.end()) {
        it = m_overflow.insert(kind, {std::move(finding), 0});
        m_overflowOrder << kind;
    }
    // The count includes the held finding itself: with 20 per kind and 25 findings of one kind, it
    // ends at 5.
    ++it->count;
}

CheckFindings FindingSink::take() {
    for (const QString& kind : std::as_const(m_overflowOrder)) {
        const Overflow& o = m_overflow[kind];
        CheckFinding f = o.first;
        f.message = QStringLiteral("mais %1 registro(s) com o mesmo problema, a partir deste: %2")
                        .arg(o.count)
                        .arg(f.message);
        m_findings << f;
    }
    m_overflow.clear();
    m_overflowOrder.clear();
    m_kept.clear();
    return std::exchange(m_findings, {});
}
