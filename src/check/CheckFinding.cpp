/*
 * Turns findings into text for the user: a caption for each rule, a finding's place and its
 * one-line form, and the order the findings are listed in.
 */
#include "check/CheckFinding.h"

#include <algorithm>

QString checkRuleCaption(CheckRule rule) {
    switch (rule) {
    case CheckRule::Folder:
        return QStringLiteral("Pasta da entrega");
    case CheckRule::Form:
        return QStringLiteral("1. Forma dos arquivos");
    case CheckRule::Trail:
        return QStringLiteral("2. Referências a registros enviados");
    case CheckRule::Amount:
        return QStringLiteral("3. Valores que devem fechar");
    case CheckRule::Duplicate:
        return QStringLiteral("4. Registros enviados em dobro");
    }
    // Reached only for a value outside the enum's five cases, and then the caption is empty.
    return {};
}

QString CheckFinding::place() const {
    QString text = file;
    // Record 0 stands for the file as a whole, so no record number is written.
    if (record > 0)
        text += QStringLiteral(", registro %1").arg(record);
    if (!field.isEmpty())
        text += QStringLiteral(", campo ") + field;
    return text;
}

QString CheckFinding::line() const {
    QString text = place();
    if (!key.isEmpty())
        text += QStringLiteral(" [") + key + QLatin1Char(']');
    return text + QStringLiteral(": ") + message;
}

// A stable sort keeps findings of one rule in the order they were added. The declaration order of
// the enum, Folder first and Duplicate last, sets the order of the groups.
CheckFindings sortedByRule(CheckFindings findings) {
    std::stable_sort(findings.begin(), findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return int(a.rule) < int(b.rule); });
    return findings;
}
