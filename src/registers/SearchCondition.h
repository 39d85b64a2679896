#pragma once
// Search conditions of the register lists and search windows. Typed text never
// enters the statement: each condition carries '?' placeholders and the values
// to bind, in order, so a name like D'ÁVILA is found and no text can change
// what the statement does.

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

// The "begins with, then contains" condition of the search windows: the text is
// split at ';', the first piece must begin the column, the others must occur in
// it, all compared in upper case. A text beginning with ';' thus means
// "contains every piece". An empty text matches everything.
SearchCondition likeTerms(const QString& column, const QString& text);

// Appends `cond` after `keyword` (" WHERE " or " AND ") when it is not empty.
QString withCondition(const QString& keyword, const SearchCondition& cond);
