#pragma once
// The error log of an export run: the data problems the writers found, one
// entry per subject (TIPO) and key (ID), so a unit without an expense
// authoriser is listed once however many commitments it has. Saved as the
// data packet LOG_ERROS.XML in the program folder: emptied at the start of
// each run, written with the run's entries when the export window closes
// (or the command line finishes).

#include <QList>
#include <QSet>
#include <QString>

struct ExportError {
    int seq = 0;     // number of the file being written (1 to 41)
    QString status;  // always "E"
    QString tipo;    // subject, e.g. "UNIDADE ORCAMENTARIA" (60 characters at most)
    QString id;      // key of the offending record, may be empty (60 at most)
    QString erro;    // what is wrong (256 at most)
    QString solucao; // what the user must do
    QString corrigir() const { return solucao.left(250); } // what the grid shows
};

class ExportErrorLog {
public:
    static constexpr const char* fileName = "LOG_ERROS.XML";

    // Appends an entry unless one with the same TIPO and ID (compared without
    // regard to case) is already there. Returns true when appended. Either way
    // the caller's file gets status "0": that is the writer's business.
    bool ESCREVE_ERRO(int seq, const QString& tipo, const QString& id, const QString& erro,
                      const QString& solucao);

    const QList<ExportError>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear();

    // Writes the log as an XML data packet (fields SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO).
    bool save(const QString& path, QString* error = nullptr) const;
    // Start of a run: the old file is deleted, the log emptied and saved empty there.
    bool reset(const QString& path, QString* error = nullptr);

    // What the error report prints: the entries grouped by TIPO and then by ID
    // (groups in that order, entries in the order they were logged).
    struct Group {
        QString tipo;
        QString id;
        QList<ExportError> entries;
    };
    QList<Group> groups() const;

private:
    QList<ExportError> m_entries;
    QSet<QString> m_keys;
};
