#pragma once
// Search conditions of the register lists and search windows. Typed text is
// bound (the condition carries '?' placeholders and the values, in order) or
// strictly quoted, so a name like D'ÁVILA is found and no text can change what
// the statement does.

#include <QString>
#include <QVariantList>

struct SearchCondition {
    QString sql;         // condition text with '?' placeholders, or empty
    QVariantList values; // one value per placeholder, in order
    QString error;       // set when the typed text cannot form the condition

    bool ok() const { return error.isEmpty(); }
};

// The message shown when a code search is given something that is not a number.
QString notANumberMessage();

// `column` = the typed code. The text must be a whole number.
SearchCondition codeEquals(const QString& column, const QString& text);

// The "begins with, then contains" condition of the search windows (the
// rule of FILTRO_LIKE: the text split at ';', the first piece begins the
// column, the others occur in it), compared without case and without accents
// ("sousa" finds SOUSA, "joao" finds JOÃO), each piece bound. A text
// beginning with ';' thus means "contains every piece".
SearchCondition likeTerms(const QString& column, const QString& text);
// `column` contains `text` anywhere, without case and accents.
SearchCondition containsText(const QString& column, const QString& text);

// SQL expression of `column` upper-cased with its accents dropped, and the
// same folding of a typed text, so the two compare as the user reads them.
// Plain REPLACE calls, so it works whatever the column's character set.
QString foldedColumn(const QString& column);
QString foldedText(const QString& text);

// Appends `cond` after `keyword` (" WHERE " or " AND ") when it is not empty.
QString withCondition(const QString& keyword, const SearchCondition& cond);
