#pragma once
// Search conditions of the register lists and search windows. Typed text is
// bound (the condition carries '?' placeholders and the values, in order) or
// strictly quoted, so a name like D'ÁVILA is found and no text can change what
// the statement does.

#include <QString>
#include <QVariantList>

struct SearchCondition {
    QString sql;          // condition text with '?' placeholders, or empty
    QVariantList values;  // one value per placeholder, in order
    QString error;        // set when the typed text cannot form the condition

    bool ok() const { return error.isEmpty(); }
};

// The message shown when a code search is given something that is not a number.
QString notANumberMessage();

// `column` = the typed code. The text must be a whole number.
SearchCondition codeEquals(const QString& column, const QString& text);

// The "begins with, then contains" condition of the search windows
// (FILTRO_LIKE: the text split at ';', the first piece begins the column, the
// others occur in it, upper case; apostrophes doubled). A text beginning with
// ';' thus means "contains every piece".
SearchCondition likeTerms(const QString& column, const QString& text);

// Appends `cond` after `keyword` (" WHERE " or " AND ") when it is not empty.
QString withCondition(const QString& keyword, const SearchCondition& cond);
