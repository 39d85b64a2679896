#pragma once
// The month in which the export sends a register item: its DT_INSERIR, set
// to the first day of a month of the fiscal year (a "reference", written
// MM.YYYY). Programs, actions and budget units are corrected one at a time
// by code; ledger accounts and bank accounts in a grid, where the user
// changes the date of one row or of every row shown, and saves.

#include "dataset/ClientDataset.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// "01.2011" ... "12.2011" for the fiscal year "2011".
QStringList fiscalReferences(const QString& mexer);
// The first day of a reference of the fiscal year; invalid for anything else.
QDate referenceDate(const QString& reference, const QString& mexer);

// ---- programs, actions and budget units, one by code ------------------------
enum class RegisterItem { Program, Action, BudgetUnit };

struct RegisterItemSpec {
    QString group;        // group box title
    QString fieldCaption; // "Informe o Programa:"
    QString missingCode;  // "Digite um Programa Antes de Executar ..."
    QString notFound;     // "Programa Não Encontrada, Verifique a Existencia dessa Conta"
    QString codeField;    // the field the search returns (PROGRAMA, PROJATIV, CODLO)
};
const RegisterItemSpec& registerItemSpec(RegisterItem item);

enum class InsertDateOutcome { Done, NotFound, Failed };
// Looks the code up and sets DT_INSERIR of the item (every row with that
// code) to `date`, in one transaction: either every row is changed or none.
// `error` gets the database's text on Failed.
InsertDateOutcome setItemInsertDate(QSqlDatabase db, RegisterItem item, const QString& code,
                                    const QDate& date, QString* error = nullptr);

// The item search ("Cosulta ..."): every item, or with a text those whose
// code contains it (case ignored).
bool openItemSearch(ClientDataset& data, QSqlDatabase db, RegisterItem item, const QString& text);

// ---- ledger accounts and bank accounts, in a grid -----------------------------
// Every ledger account of CONPLA_VELD: EMPRESA, BALCO (key), TITCO, D_C,
// DT_INSERIR (the only field that changes) and CONTA, BALCO followed by the
// entity in two digits.
bool openLedgerAccounts(ClientDataset& data, QSqlDatabase db);
// Shows only the accounts whose CONTA begins with `text` (every one when empty).
void filterLedgerAccounts(ClientDataset& data, const QString& text);

// Bank accounts of DESCON with the entity's name: BANCO, AGENCIA, CONTA (key),
// BALCO, RECUR, DT_INSERIR (the only field that changes), EMPRESA, NOME; with
// a text only the accounts containing it, with an entity (above 0) only its
// accounts; by account.
bool openBankAccounts(ClientDataset& data, QSqlDatabase db, const QString& text = {}, int entity = 0);

// "Alterar Todas": DT_INSERIR of every row shown becomes `date` (not saved).
void setInsertDateOfShownRows(ClientDataset& data, const QDate& date);

// The entity box of the correction and relationship windows: "00 - CONSOLIDADO"
// and one entry per entity ("01 - PREFEITURA").
bool entityChoices(QSqlDatabase db, QStringList* entries, QString* error);
// The entity number of an entry (its first two characters); -1 when they
// are not a number.
int entityOfChoice(const QString& entry);
