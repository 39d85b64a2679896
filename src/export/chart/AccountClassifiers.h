#pragma once
// How SAGRES classifies the municipality's ledger and bank accounts. Used by
// the chart of accounts files and by the payment and bank files.

#include <QString>

// SAGRES class of a ledger account ("1" cash and banks ... "7" any other),
// from the leading characters of its code.
QString CLASSE_CONTA(const QString& balco);

// SAGRES type of a bank account: the type the accountant set on the account
// (its digits) when there is one, otherwise derived from the ledger account:
// 3114 "2", 3113 and 3121 "5", any other "1".
QString CODIGO_TIPO_CONTA(const QString& balco, const QString& explicitType);
