#pragma once
// Collects findings, keeping at most a few of one kind: a field wrong in every
// record of a large file is shown by its first records and a count, not by
// thousands of lines.

#include "check/CheckFinding.h"

#include <QHash>

class FindingSink {
public:
    explicit FindingSink(int perKind = 20) : m_perKind(perKind) {}

    // `kind` names the problem, e.g. file + field + what is wrong.
    void add(CheckFinding finding, const QString& kind);
    // The findings kept, each kind that overflowed closed by a line with the
    // count of records left out.
    CheckFindings take();
    qsizetype count() const { return m_findings.size(); }

private:
    struct Overflow {
        CheckFinding first; // the first left out
        int count = 0;
    };
    int m_perKind;
    CheckFindings m_findings;
    QHash<QString, int> m_kept;
    QHash<QString, Overflow> m_overflow;
    QStringList m_overflowOrder;
};
