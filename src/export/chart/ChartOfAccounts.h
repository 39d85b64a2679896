#pragma once
// Files 6 (ElencoContas.txt, the chart of ledger accounts) and 7
// (CadastroContas.txt, the bank accounts) of the monthly delivery: their
// queries and the ledger account codes they write.
//
// January sends the whole chart (when "Exportar Elenco Contábil" is on) and
// every bank account; the other months only what was inserted in their own
// month, which is why the January pre-flight stamps every existing row as
// inserted on 1 January.

#include <QString>

struct ChartExportValues {
    QString mexer;            // "2011"
    QString sDtIni;           // '01.03.2011' with its quotes
    QString sDtFim;           // '31.03.2011' with its quotes
    QString entity;           // edEmpresa
    bool consolidated = true; // "Exportar Dados Consolidados"
    bool elenco = false;      // "Exportar Elenco Contábil"

    bool isJanuary() const { return sDtIni.mid(4, 2) == QLatin1String("01"); }
};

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

// The queries. Throw std::invalid_argument when the entity filter is needed
// and the entity is not a number.
QString elencoContasQuery(const ChartExportValues& values);
QString cadastroContasQuery(const ChartExportValues& values);
