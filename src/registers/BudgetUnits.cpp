/*
 * Lists the budget units that have expenses in a fiscal year, builds the unit search window's
 * conditions on the TABUNIDADE alias T, and looks up a typed SAGRES code. budgetUnits joins three
 * queries with UNION, each using the same alias T, so one condition from unitPickCondition applies
 * to all three; it binds the condition's values once per part and keeps only the first row of each
 * SAGRES code. lookupUnit runs its own prefix match and returns the shortest matching code.
 */
#include "registers/BudgetUnits.h"
#include "shell/SqlPieces.h"

#include <QSet>

SearchCondition unitPickCondition(UnitPickOption option, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    switch (option) {
    case UnitPickOption::Code: {
        SearchCondition c;
        // Prefix match on the code read as text: "02" finds 02, 0201 and 0215.
        c.sql = QStringLiteral("CAST(T.CODAUDESP AS VARCHAR(20)) STARTING WITH CAST(? AS VARCHAR(250))");
        c.values << t;
        return c;
    }
    case UnitPickOption::BeginsWith:
        return likeTerms(QStringLiteral("T.NOME"), t);
    case UnitPickOption::Contains:
        return likeTerms(QStringLiteral("T.NOME"), u';' + t);
    }
    return {};
}

RowTable budgetUnits(QSqlDatabase db, const QString& year, const SearchCondition& cond) {
    // The year goes into the date text '01.01.<year>' of the third part; text that is not four
    // characters long or does not start with a digit ends here with an error and no query.
    if (year.size() != 4 || !year.at(0).isDigit()) {
        RowTable t;
        t.error = QStringLiteral("Exercício do banco de dados não encontrado (CADCLI.MEXER).");
        return t;
    }
    const QString filter = withCondition(QStringLiteral(" AND "), cond);
    // Drops units whose SAGRES code is null or empty, in each of the three parts.
    const QString hasCode = QStringLiteral(" AND (COALESCE(CAST(T.CODAUDESP AS VARCHAR(20)), '') <> '')");
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT T.PODER, CAST(T.CODAUDESP AS VARCHAR(20)) AS UNIDADE, T.NOME FROM TABUNIDADE T "
            "INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
            "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
            "WHERE D.EXTRA = 'N' AND ((NOT T.CODLO IS NULL) AND (T.CODLO<>''))") +
        hasCode + filter +
        QStringLiteral(" UNION "
                       "SELECT DISTINCT CAST(SUBSTRING(P.CODLO_ANT FROM 1 FOR 2) AS VARCHAR(2)), "
                       "CAST(T.CODAUDESP AS VARCHAR(20)), T.NOME "
                       "FROM DESPES P INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                       "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
                       "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                       "WHERE ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT<>''))") +
        hasCode + filter +
        QStringLiteral(" UNION "
                       "SELECT DISTINCT CAST(SUBSTRING(P.CODLO_ANT FROM 1 FOR 2) AS VARCHAR(2)), "
                       "CAST(T.CODAUDESP AS VARCHAR(20)), T.NOME "
                       "FROM CALCULA_APAGAR('01.01.%1') C "
                       "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                       "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
                       "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                       "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                       "WHERE (D.BALCO LIKE " CARRIED_OVER_PATTERN
                       ") AND (C.VADEM > 0) AND ((NOT P.CODLO_ANT IS NULL) AND "
                       "(P.CODLO_ANT<>''))")
            .arg(year) +
        hasCode + filter + QStringLiteral(" ORDER BY 1, 2");
    // The filter follows each of the three parts, so its placeholders appear three times and the
    // values are repeated in that order; no condition gives an empty list.
    QVariantList values = cond.values + cond.values + cond.values;
    RowTable all = readRows(db, {sql, values});
    if (!all.ok())
        return all;
    // A unit found in two parts with different powers would otherwise be
    // offered, and registered, twice.
    RowTable units;
    units.columns = all.columns;
    // UNION removes only rows that are identical; the same code under two powers survives it.
    const int c = all.columnOf(QStringLiteral("UNIDADE"));
    QSet<QString> seen;
    // Rows arrive ordered by PODER and then code, so the row kept for a code is the one with the
    // lowest PODER: code 0203 found under 01 and 02 is kept once, with 01.
    for (const QVariantList& row : all.rows) {
        const QString code = row.value(c).toString();
        if (seen.contains(code))
            continue;
        seen.insert(code);
        units.rows << row;
    }
    return units;
}

UnitLookup lookupUnit(QSqlDatabase db, const QString& code) {
    UnitLookup u;
    // Powers beginning with 9 are left out; ordering by code length and then code makes the
    // shortest match win: "02" with codes 02 and 0201 gives 02, and with only 0201 and 0215 gives
    // 0201.
    const RowTable t = readRows(
        db, {QStringLiteral("SELECT FIRST 1 CAST(CODAUDESP AS VARCHAR(20)) AS UNIDADE, NOME FROM TABUNIDADE "
                            "WHERE (NOT PODER LIKE '9%') AND CAST(CODAUDESP AS VARCHAR(20)) "
                            "STARTING WITH CAST(? AS VARCHAR(250)) "
                            "ORDER BY CHAR_LENGTH(CAST(CODAUDESP AS VARCHAR(20))), 1"),
             {code.trimmed()}});
    if (!t.ok()) {
        u.error = t.error;
        return u;
    }
    // No match leaves found false and error empty, which callers tell apart from a failed read.
    if (t.rows.isEmpty())
        return u;
    u.found = true;
    u.unidade = t.value(0, QStringLiteral("UNIDADE")).toString();
    u.nome = t.value(0, QStringLiteral("NOME")).toString();
    return u;
}
