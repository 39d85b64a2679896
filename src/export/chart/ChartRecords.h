#pragma once
// The records of files 6 and 7, one query row at a time, with the checks
// that log data errors. A record is written whatever its checks found.

#include "export/chart/ChartOfAccounts.h"

#include <QPair>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <functional>

class RecordBuilder;

// ESCREVE_ERRO for the file being written (TIPO, ID, ERRO, SOLUCAO); the
// caller logs it with the file's number and marks the file's status "0".
using ChartErrorLog = std::function<void(const QString&, const QString&, const QString&, const QString&)>;

// ElencoContas.txt: each account and entity once, the first row winning (the
// query's union brings an account twice when its title or function differ).
class ElencoContasRecords {
public:
    // The records' fiscal year is the builder's (RecordBuilder's fiscalYear).
    explicit ElencoContasRecords(ChartErrorLog log);

    // Fills `record` from one query row and returns true; false, with nothing
    // checked nor filled, when the row repeats an account and entity already
    // written.
    bool fill(const QSqlRecord& row, RecordBuilder& record);
    // The closing "CAIXA SAGRES" line, written after the last account.
    void fillClosing(RecordBuilder& record) const;

private:
    ChartErrorLog m_log;
    QSet<QPair<QString, qlonglong>> m_written;
};

// CadastroContas.txt: one bank account per row.
void fillCadastroContas(const QSqlRecord& row, RecordBuilder& record, const ChartErrorLog& log);
