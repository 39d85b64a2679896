#pragma once
// A fresh accounting database per test, filled with INSERTs, and an export
// run on it into a temporary folder. Expected records are built field by
// field with rec(), so a reader sees where every character comes from.

#include "DatabaseTestCase.h"
#include "export/ExportRun.h"

#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>

class ExportDatabase : public DatabaseTestCase {
protected:
    // No client record: the suites that read it write their own.
    ExportDatabase() : DatabaseTestCase(ClientRecord::None) {}
    void TearDown() override;

    // Runs statements one by one (each commits); fails the test on an error.
    void sql(std::initializer_list<const char*> statements);
    // One statement with positional values bound (texts with line breaks, dates).
    void sqlBound(const QString& statement, const QVariantList& values);

    // Exports a month of 2011 (unit 123456, entity 1, consolidated unless
    // changed by `adjust`) and keeps the run for inspection.
    ExportResult exportMonth(int month, const std::function<void(ExportRequest&)>& adjust = {});

    // The relationship files stop the run while a revenue or expense sheet has
    // no SAGRES code. Fixtures of files that do not read the code set this, so
    // every sheet without one is related (to '0') before each export.
    bool relateSheetsBeforeExport = false;

    // The bytes of a file of the last run ("Empenhos.txt").
    QByteArray file(const char* layoutName) const;
    // Success when the file of the last run holds exactly `expected`; a
    // failure names the first differing field.
    ::testing::AssertionResult fileHolds(const char* layoutName, const QByteArray& expected) const;
    // Status of file n (1..41) in the last run's status list.
    QString status(int number) const;
    // The log entries of file n, as "TIPO|ID|ERRO".
    QStringList errors(int number) const;

    std::unique_ptr<ExportRun> run;
    QString prefix;

private:
    QTemporaryDir m_out;
    QTemporaryDir m_program;
};

// Rows the commitment suites start from; each adds its own allocation
// sheets (DESDIS) and the rest. Entity 1 (SAGRES code 7); budget units 0201
// (code 201, whose expense authoriser is JOAO, CPF 123.456.789-09) and 0301
// (code 301, none); creditor 10 with a CNPJ and 11 without; funding source
// 001/001, SAGRES code 7.
extern const std::initializer_list<const char*> commitmentSeed;

// Text of exactly `width` characters: cut, or padded with spaces on the right.
QString sp(const QString& text, int width);
// A record as the file holds it: the fields joined, Windows-1252, CR LF.
QByteArray rec(std::initializer_list<QString> fields, bool lineEnd = true);
