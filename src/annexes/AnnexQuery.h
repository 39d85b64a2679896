#pragma once
// Small helpers of the computed annexes (V, VI, X): a statement run with its
// values bound, and amounts read as cents.

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Prepares `sql` on `q` (forward only), binds `values` in order and runs it;
// false with `error` set to the database's text when any step fails.
bool runAnnexQuery(QSqlQuery& q, const QString& sql, const QVariantList& values, QString* error);

// An amount column in cents; 0 for NULL.
inline qint64 annexCents(const QVariant& v) {
    return v.isNull() ? 0 : qRound64(v.toDouble() * 100);
}
