#pragma once
// Files 6 (ElencoContas.txt, the chart of ledger accounts) and 7
// (CadastroContas.txt, the bank accounts) of the monthly delivery: their
// queries and the ledger account codes they write.
//
// January sends the whole chart (when "Exportar Elenco Contábil" is on) and
// every bank account; the other months only what was inserted in their own
// month, which is why the January pre-flight stamps every existing row as
// inserted on 1 January.

#include "shell/SqlPieces.h"

#include <QString>

struct ExportRunValues;

// The ledger account code of the files: the six-digit BALCO followed by the
// entity number with at least two digits (311101 of entity 3 is 31110103).
QString accountCode(const QString& balco, qlonglong entity);

// Level (1 to 6) and parent code of a ledger account of an entity; entity 0
// stands for the account taken without entity.
struct AccountLevel {
    int level;
    QString parent;
};
AccountLevel accountLevel(const QString& balco, qlonglong entity);

// The queries, with the period and the entity bound.
SqlStatement elencoContasQuery(const ExportRunValues& values);
SqlStatement cadastroContasQuery(const ExportRunValues& values);
