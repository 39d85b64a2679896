#pragma once
// ANEXO I, "Conciliação Bancária": per bank account, the reconciliation of
// the bank statement's balance with the books at the month's end, as the
// database procedure CONCILIACAO gives it (GRUPO 1 the statement balance,
// 2 deposits not yet credited, 3 cheques not yet debited, 4 and 5 the bank's
// entries not yet booked, 6 the book balance). One page per account.
//
// Options: "account", one bank account (DESCON.CONTA); blank for all.

#include "annexes/AnnexDeclaration.h"

const AnnexDeclaration& bankReconciliationAnnex();

// The text a reconciliation line prints in its description column.
QString reconciliationDescription(int grupo);

// True when `conta` is a bank account of DESCON (what the account field
// checks when it is left).
bool bankAccountExists(const QSqlDatabase& db, const QString& conta);
