#pragma once
// The file list of an export run: one row per SAGRES file with its status,
// line count, date, size and full path. Writers report through
// ESCREVE_ESTATUS; a window or the command line shows the rows.
//
// Status codes: "2" being filled, "1" generated, "0" generated with errors
// (at least one error logged for it), "3" nothing to export.

#include <QList>
#include <QString>

struct ExportStatusRow {
    QString displayName; // file prefix + layout name
    QString status;      // "2", "1", "0" or "3"
    int lines = 0;       // the details below are empty until the file is closed with rows
    QString date;        // dd/mm/yyyy
    QString size;        // "1,5 Kb"
    QString path;        // full path
};

class ExportStatusList {
public:
    // The output folder, ending with a separator; full paths are folder + display name.
    void setFolder(const QString& folder) { m_folder = m_readFolder = folder; }
    // Where the files are while the run writes them (its staging folder);
    // rows still show their final path in the output folder.
    void setReadFolder(const QString& folder) { m_readFolder = folder; }
    void clear() { m_rows.clear(); }

    // Status "2" appends a row and makes it the current one; "3" marks the
    // current row; "1" or "0" count the file's lines and, when it has any,
    // fill in the details (a file without lines shows "3"). Returns the row.
    int ESCREVE_ESTATUS(const QString& displayName, const QString& status);

    const QList<ExportStatusRow>& rows() const { return m_rows; }

    // Lines of a file: a last line without CR LF counts; an empty or missing file has 0.
    static int countLines(const QString& path);
    // Size as the list shows it: kilobytes with up to two decimals and a
    // decimal comma, "1,5 Kb"; 1 Kb when the file cannot be found.
    static QString sizeText(const QString& path);
    static QString sizeText(qint64 bytes);
    // The legend of a status code under the file list ("Gerado com Sucesso"...).
    static QString legend(const QString& status);

private:
    QString m_folder;
    QString m_readFolder;
    QList<ExportStatusRow> m_rows;
    int m_current = -1;
};
