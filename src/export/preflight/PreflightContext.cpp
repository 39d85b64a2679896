/*
 * Checks the text values an export run hands to the pre-flight checks before any of them enters
 * SQL. validate() returns the first problem it finds as a message, or an empty string.
 */
#include "export/preflight/PreflightContext.h"

#include <QDate>
#include <QRegularExpression>

namespace {
// The pattern alone would accept '31.02.2011'. Building the QDate rejects days that do not exist.
bool isPeriodLiteral(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^'(\\d\\d)\\.(\\d\\d)\\.(\\d{4})'$"));
    const auto m = re.match(s);
    return m.hasMatch() &&
           QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}
} // namespace

QString PreflightContext::validate() const {
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    static const QRegularExpression number(QStringLiteral("^\\d{1,9}$"));
    if (!year.match(mexer).hasMatch())
        return QStringLiteral("O Exercício (%1) não é Válido!").arg(mexer);
    if (!isPeriodLiteral(sDtIni) || !isPeriodLiteral(sDtFim))
        return QStringLiteral("Período inválido: %1 a %2").arg(sDtIni, sDtFim);
    // The entity is checked only for a run that is not consolidated. After trimming it must be 1
    // to 9 digits; for example, "12a" is refused.
    if (!consolidated && !number.match(entity.trimmed()).hasMatch())
        return QStringLiteral("Entidade Contábil inválida: %1").arg(entity);
    return {};
}
