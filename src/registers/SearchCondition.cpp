/*
 * Builds WHERE fragments whose typed values travel as bound parameters, never spliced into the
 * SQL. The column side is folded in SQL by nested REPLACE calls and UPPER (foldedColumn), and the
 * typed side is folded in Qt (foldedText), so both compare without accents or case. likeTerms and
 * containsText both build their clauses through likeClause. withCondition then prefixes a keyword
 * only when a condition exists.
 */
#include "registers/SearchCondition.h"

QString notANumberMessage() {
    return QStringLiteral("Informe somente números para pesquisar pelo Código!");
}

SearchCondition codeEquals(const QString& column, const QString& text) {
    SearchCondition c;
    bool ok = false;
    const qlonglong code = text.trimmed().toLongLong(&ok);
    // The upper bound is the largest signed 32-bit value; "abc", "", "-3" or a larger number all
    // give an error and an empty sql.
    if (!ok || code < 0 || code > 2147483647) {
        c.error = notANumberMessage();
        return c;
    }
    c.sql = column + QStringLiteral(" = ?");
    c.values << code;
    return c;
}

namespace {

// Accented letters of Portuguese (and their neighbours in Windows-1252) and
// the plain letter each one folds to.
const char16_t kAccented[] = u"áàâãäéèêëíìîïóòôõöúùûüçñÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ";
// kPlain[i] is the plain letter for kAccented[i]; the loop below stops at kPlain's terminator, so
// the two tables must stay the same length.
const char kPlain[] = "aaaaaeeeeiiiiooooouuuucnAAAAAEEEEIIIIOOOOOUUUUCN";

QString likeClause(const QString& column) {
    return foldedColumn(column) + QStringLiteral(" LIKE CAST(? AS VARCHAR(250))");
}

} // namespace

QString foldedColumn(const QString& column) {
    QString expr = column;
    // Each pass wraps the previous expression, so the result is one REPLACE nested per table entry
    // around the column, with UPPER outermost.
    for (int i = 0; kPlain[i]; ++i)
        expr = QStringLiteral("REPLACE(%1, '%2', '%3')")
                   .arg(expr, QChar(kAccented[i]), QChar::fromLatin1(kPlain[i]));
    return QStringLiteral("UPPER(%1)").arg(expr);
}

QString foldedText(const QString& text) {
    QString out;
    // Decomposition splits an accented letter into its base letter and a combining mark; dropping
    // the non-spacing marks leaves the base, so "João" becomes "JOAO".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    for (QChar ch : decomposed)
        if (ch.category() != QChar::Mark_NonSpacing)
            out += ch;
    return out.toUpper();
}

SearchCondition likeTerms(const QString& column, const QString& text) {
    SearchCondition c;
    const QStringList terms = text.split(QLatin1Char(';'));
    QStringList parts;
    for (int i = 0; i < terms.size(); ++i) {
        // "joao ; silva": spaces around the separators are not part of the
        // search, but the last piece is kept as typed.
        const QString term = foldedText(i + 1 < terms.size() ? terms[i].trimmed() : terms[i]);
        parts << QStringLiteral("(") + likeClause(column) + QStringLiteral(")");
        // Example: "joao;silva" binds "JOAO%" and "%SILVA%"; ";silva" makes the first term empty,
        // so it binds "%" and the condition becomes "contains".
        c.values << (i == 0 ? term + u'%' : u'%' + term + u'%');
    }
    c.sql = parts.join(QStringLiteral(" AND "));
    return c;
}

SearchCondition containsText(const QString& column, const QString& text) {
    SearchCondition c;
    c.sql = likeClause(column);
    c.values << QString(u'%' + foldedText(text) + u'%');
    return c;
}

QString withCondition(const QString& keyword, const SearchCondition& cond) {
    // An empty condition, such as the one codeEquals returns with an error, yields an empty
    // string, so no keyword is left dangling.
    return cond.sql.isEmpty() ? QString() : keyword + cond.sql;
}
