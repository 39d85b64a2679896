#pragma once
// The bank-account search of the municipal annexes ("Pesquisa de contas"):
// the accounts of DESCON of one entity (or of all, consolidated "00"),
// narrowed by what the user types or ticks. Every typed text reaches the
// statement bound or strictly quoted; column names come from the code.

#include "dataset/ClientDataset.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct AccountSearchFilter {
    QString codEmp = QStringLiteral("00"); // the annex selection's entity; "00": every entity
    QString conta;                         // "N Conta": start of the account, ";" adds terms found anywhere
    QString recurso;                       // "Recurso": the same on RECUR
    QString banco;                         // "N Banco": the bank, exactly
    QString balco;                         // "Cod Patrim.": start of the ledger account
    QString vinGrupo;                      // "Grupo": start of the funding-link group
    QString vinCodigo;                     // "Codigo": start of the link code
    QStringList tipos;                     // ticked account types ("" stands for accounts without a type)
};

// True when `codEmp` selects one entity (a number other than 0).
bool isSingleEntity(const QString& codEmp);

// The window title's tail: "    Conta Bancária - (Empresa: 01)" or
// "    Conta Bancária - (Consolidado)".
QString accountSearchTitle(const QString& codEmp);

// The account types of the entity's accounts, as stored (a null type as "").
bool accountTypes(QSqlDatabase db, const QString& codEmp, QStringList* types, QString* error);

// "&Procurar": the accounts that pass the filter, ordered by RECUR. Key CONTA.
bool openAccountSearch(ClientDataset& data, QSqlDatabase db, const AccountSearchFilter& filter);

// Whether some funding-link group begins with `group`, and whether some link
// of a group beginning with `group` has a code beginning with `code`. A
// database error counts as "exists" (the search then simply finds nothing).
bool linkGroupExists(QSqlDatabase db, const QString& group);
bool linkCodeExists(QSqlDatabase db, const QString& group, const QString& code);

// The messages when they do not.
QString missingLinkGroupText(const QString& group);
QString missingLinkCodeText(const QString& group, const QString& code);
