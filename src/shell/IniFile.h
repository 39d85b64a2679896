#pragma once
// INI files shared with the Windows suite (Veld.ini, TCEPIPARAM.ini,
// Compras.ini). They come from Windows: CR LF line ends and Windows-1252 text;
// they are written back the same way, so the suite's other modules keep
// reading them. Sections and keys are found without regard to case, values
// are trimmed and lose one pair of enclosing quotes, the first match wins,
// and lines starting with ';' are comments, as the Windows profile functions
// do. Lines that are not touched are written back unchanged.
//
// A file that already holds UTF-8 text (with or without a byte-order mark)
// is read as UTF-8 and kept so; a file that uses bare LF keeps bare LF.

#include <QString>
#include <QStringList>

class IniFile {
public:
    // Reads `path` when it exists; a missing or unreadable file reads as empty.
    explicit IniFile(const QString& path);

    const QString& path() const { return m_path; }
    bool existed() const { return m_existed; }

    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // The value as a whole number, `defaultValue` when missing or not a number.
    int intValue(const QString& section, const QString& key, int defaultValue) const;
    bool contains(const QString& section, const QString& key) const;
    // Key names of a section, in file order (as written in the file).
    QStringList keys(const QString& section) const;

    // Changes the value in memory (adds the key or the section when missing).
    // Call save() to write the file.
    void setValue(const QString& section, const QString& key, const QString& value);
    // Writes the file; creates it (and nothing else) when missing.
    bool save(QString* error = nullptr) const;

    // One read or one write, like the Windows profile functions.
    static QString read(const QString& path, const QString& section, const QString& key,
                        const QString& defaultValue = {});
    static bool write(const QString& path, const QString& section, const QString& key, const QString& value,
                      QString* error = nullptr);

private:
    enum class Encoding { Win1252, Utf8, Utf8Bom };
    // Index range [first, end) of the lines of a section's body; first < 0 when missing.
    struct Range {
        int header = -1;
        int first = -1;
        int end = -1;
    };
    Range findSection(const QString& section) const;
    int findKey(const Range& r, const QString& key) const;

    QString m_path;
    QStringList m_lines;
    bool m_existed = false;
    Encoding m_encoding = Encoding::Win1252;
    QString m_eol = QStringLiteral("\r\n");
};
