#pragma once
// SQL conditions built from what the user types or ticks in the search
// windows. Every typed text is quoted strictly (apostrophes doubled), so a
// name such as D'ÁVILA is searched for as it stands and can never change the
// statement. Column names come from the code, never from the user.

#include <QString>
#include <QStringList>

// FILTRO_LIKE: the search text split at ";" into terms; the first term
// matches the start of the column, every further term anywhere in it; all
// terms must match. Case-insensitive (the column is compared upper-cased).
// "joao;silva" on NOME gives
//   " (Upper(NOME) like 'JOAO%') AND  (Upper(NOME) like '%SILVA%')"
// An empty search matches everything.
QString FILTRO_LIKE(const QString& column, const QString& search);

// FILTRO_LISTA: one condition per ticked item, column = 'item' (column IS NULL
// for an empty item), joined with " or " in parentheses; empty when nothing
// is ticked. Items C and "" on DESCON.TIPO give
//   "(DESCON.TIPO = 'C' or DESCON.TIPO IS NULL)"
QString FILTRO_LISTA(const QStringList& checkedItems, const QString& column);
