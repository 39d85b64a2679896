#pragma once
// The SAGRES code lists that the audit court publishes and the suite's
// auxiliary-tables module installs in the table-definition folder ("TD"):
// client-dataset XML data packets with the text fields CODIGO and DESCRICAO
// (width 256). The relationship windows show them in the code picker and
// check the related codes against them; codes are compared as text.
//
//   "11" VODAV_RECEITAORC_2010.XML     budget revenue (no default: downloaded only)
//   "08" VODAV_RECEITAEXT_2010.XML     extra-budget revenue
//   "03" VODAV_DESPESAEXT_2010.XML     extra-budget expense
//   "01" VODAV_FONTE_RECURSO_2010.XML  funding sources
//
// A missing list "08", "03" or "01" is built from its default contents and
// saved in the same folder where every reader looks for it.

#include "dataset/ClientDataset.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

using CodeRows = QList<QPair<QString, QString>>; // (CODIGO, DESCRICAO)

// File name and picker title of a list code; empty for an unknown code.
QString codeListFileName(const QString& listCode);
QString codeListTitle(const QString& listCode);

// The default contents of lists "08", "03" and "01" (empty for "11").
CodeRows defaultCodeRows(const QString& listCode);

// Message of the picker when list "11" is missing, and of its help button.
QString missingCodeListText();
QString codeListHelpText();

// One list in memory, indexed on CODIGO.
class SagresCodeList {
public:
    enum class Source { File, Default, Missing };

    // Reads the list's file from `folder` (the table-definition folder when
    // empty). When it is missing: lists with a default are built, saved there
    // and loaded (Source::Default; `error` set and false returned when the
    // file cannot be written, the list is loaded all the same); "11" stays
    // empty (Source::Missing). A file that cannot be read gives false.
    bool load(const QString& listCode, const QString& folder = {}, QString* error = nullptr);
    // Reads the file only, never writes one: the relationship windows check
    // codes against a list only when it is there.
    bool loadIfPresent(const QString& listCode, const QString& folder = {});

    bool isLoaded() const { return m_loaded; }
    Source source() const { return m_source; }
    ClientDataset& rows() { return m_data; }
    const ClientDataset& rows() const { return m_data; }
    int size() const { return m_data.totalRowCount(); }

    bool contains(const QString& code) const;
    // DESCRICAO of the entry with exactly this code; empty when none.
    QString description(const QString& code) const;
    // The first code, in code order, that begins with `prefix`; empty when none.
    QString firstStartingWith(const QString& prefix) const;

    // The picker's search: with a code, the entries whose code begins with it;
    // else, with a description, those whose description contains it (case
    // ignored); else every entry.
    void search(const QString& code, const QString& description);

private:
    void indexCodes();
    ClientDataset m_data;
    QHash<QString, QString> m_byCode; // CODIGO -> DESCRICAO (the first entry of a code)
    bool m_loaded = false;
    Source m_source = Source::Missing;
};

// The field definitions of a list file (CODIGO, DESCRICAO, text 256).
QList<FieldDef> codeListFields();
// Writes rows as a list file.
bool writeCodeRows(const QString& path, const CodeRows& rows, QString* error);
