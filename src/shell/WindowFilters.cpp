#include "shell/WindowFilters.h"

#include "shell/SqlQuote.h"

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
        condition += QLatin1String(" (Upper(") + column + QLatin1String(") like ") + sqlQuoted(term) +
                     QLatin1Char(')');
    }
    return condition;
}

QString FILTRO_LISTA(const QStringList& checkedItems, const QString& column) {
    QStringList conditions;
    for (const QString& item : checkedItems)
        conditions << (item.isEmpty() ? column + QLatin1String(" IS NULL")
                                      : column + QLatin1String(" = ") + sqlQuoted(item));
    if (conditions.isEmpty())
        return {};
    return QLatin1Char('(') + conditions.join(QLatin1String(" or ")) + QLatin1Char(')');
}
