/*
 * Turns a text into an SQL string literal with its inner apostrophes doubled.
 */
#include "shell/SqlQuote.h"

QString sqlQuoted(const QString& text) {
    QString s = text;
    s.remove(QChar(u'\0'));
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}
