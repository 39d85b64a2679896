#include "registers/SearchCondition.h"

#include "shell/WindowFilters.h"

QString notANumberMessage() { return QStringLiteral("Informe somente números para pesquisar pelo Código!"); }

SearchCondition codeEquals(const QString& column, const QString& text) {
    SearchCondition c;
    bool ok = false;
    const qlonglong code = text.trimmed().toLongLong(&ok);
    if (!ok || code < 0 || code > 2147483647) {
        c.error = notANumberMessage();
        return c;
    }
    c.sql = column + QStringLiteral(" = ?");
    c.values << code;
    return c;
}

SearchCondition likeTerms(const QString& column, const QString& text) {
    SearchCondition c;
    c.sql = FILTRO_LIKE(column, text);
    return c;
}

QString withCondition(const QString& keyword, const SearchCondition& cond) {
    return cond.sql.isEmpty() ? QString() : keyword + cond.sql;
}
