#pragma once
// The records of files 6 and 7 built from their query rows, with the checks
// that log data errors. The record is written whatever the checks found.

#include "export/chart/ChartOfAccounts.h"

#include <QList>
#include <QSqlRecord>
#include <functional>

// ESCREVE_ERRO(SEQ, TIPO, ID, ERRO, SOLUCAO).
using ChartErrorLog = std::function<void(int, const QString&, const QString&, const QString&, const QString&)>;

// What one file's rows produced: its records (without line ends) and status
// ("1" written, "0" written with errors logged, "3" nothing to export).
struct ChartFileOutput {
    QList<QString> records;
    QString status = QStringLiteral("1");
};

// Records of ElencoContas.txt for the query rows, in their order: each
// account and entity once (the first row wins), then the "CAIXA SAGRES" line.
// `advance` is called once per row, skipped rows included.
ChartFileOutput elencoContasRecords(const QList<QSqlRecord>& rows, const QString& mexer, const ChartErrorLog& log,
                                    const std::function<void()>& advance = {});
// Records of CadastroContas.txt for the query rows.
ChartFileOutput cadastroContasRecords(const QList<QSqlRecord>& rows, const ChartErrorLog& log,
                                      const std::function<void()>& advance = {});
