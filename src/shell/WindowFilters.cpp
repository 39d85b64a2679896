#include "shell/WindowFilters.h"

namespace {

QString stringLiteral(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

QString FILTRO_LIKE(const QString& column, const QString& search) {
    const QStringList terms = search.split(QLatin1Char(';'));
    QString condition;
    for (int i = 0; i < terms.size(); ++i) {
        // The user types "joao ; silva": spaces around the separators are not
        // part of the search, but the last term is kept as typed.
        QString term = i + 1 < terms.size() ? terms[i].trimmed() : terms[i];
        term = term.toUpper();
        term = i == 0 ? term + QLatin1Char('%') : QLatin1Char('%') + term + QLatin1Char('%');
        if (i > 0)
            condition += QLatin1String(" AND ");
        condition += QLatin1String(" (Upper(") + column + QLatin1String(") like ") +
                     stringLiteral(term) + QLatin1Char(')');
    }
    return condition;
}

QString FILTRO_LISTA(const QStringList& checkedItems, const QString& column) {
    QStringList conditions;
    for (const QString& item : checkedItems)
        conditions << (item.isEmpty() ? column + QLatin1String(" IS NULL")
                                      : column + QLatin1String(" = ") + stringLiteral(item));
    if (conditions.isEmpty())
        return {};
    return QLatin1Char('(') + conditions.join(QLatin1String(" or ")) + QLatin1Char(')');
}
