#include "registers/SearchCondition.h"

#include <QStringList>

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
    QStringList terms = text.split(u';');
    QStringList parts;
    for (int i = 0; i < terms.size(); ++i) {
        QString term = i + 1 < terms.size() ? terms[i].trimmed() : terms[i];
        term = term.toUpper();
        term = i == 0 ? term + u'%' : u'%' + term + u'%';
        parts << QStringLiteral(" (Upper(%1) like CAST(? AS VARCHAR(250)))").arg(column);
        c.values << term;
    }
    c.sql = parts.join(QStringLiteral(" AND "));
    return c;
}

QString withCondition(const QString& keyword, const SearchCondition& cond) {
    return cond.sql.isEmpty() ? QString() : keyword + cond.sql;
}
