/*
 * Keeps an INI file as a list of text lines and edits it in place. Loading picks the encoding
 * (UTF-8 with a byte-order mark, valid UTF-8 that is not plain ASCII, otherwise Windows-1252) and
 * remembers whether lines end in CR LF or bare LF. findSection() gives the body range of the first
 * section with the wanted name, and findKey() gives the first entry line in that range. value(),
 * intValue(), contains(), keys() and setValue() all build on these two. save() joins the lines
 * with the remembered line end and encodes them back the way they were read.
 */
#include "shell/IniFile.h"

#include "shell/Win1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

bool isComment(const QString& trimmed) {
    // Only ';' marks a comment: a line such as "#a=b" is read as the key "#a".
    return trimmed.startsWith(u';');
}

// "[NAME]" → NAME; empty when the line is not a section header.
QString sectionName(const QString& trimmed) {
    // A lone "[" is rejected by the size check. Text after the first ']' is ignored: "[ VODAV ] x"
    // gives "VODAV".
    if (trimmed.size() < 2 || !trimmed.startsWith(u'['))
        return {};
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return {};
    return trimmed.mid(1, close - 1).trimmed();
}

bool isSectionHeader(const QString& trimmed) {
    // Unlike sectionName(), any line starting with '[' that holds a ']' counts, even one with an
    // empty name, and it ends the section before it.
    return trimmed.startsWith(u'[') && trimmed.contains(u']');
}

QString unquoted(QString v) {
    v = v.trimmed();
    // Only one matching pair is removed: "'abc'" gives abc, "\"abc'" and a lone "\"" stay as they
    // are.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

} // namespace

// A missing file leaves m_existed false, no lines, Windows-1252 and CR LF, so save() creates it in
// that form.
IniFile::IniFile(const QString& path) : m_path(path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    m_existed = true;
    QByteArray bytes = f.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::Utf8Bom;
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        // A pure-ASCII file keeps the Windows-1252 default, so it is written back byte for byte
        // alike.
        bool ascii = true;
        for (char c : bytes)
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        QStringDecoder utf8(QStringConverter::Utf8);
        QString asUtf8 = ascii ? QString() : QString(utf8(bytes));
        // Non-ASCII bytes that fail as UTF-8 mean Windows-1252: "é" stored as the single byte 0xE9
        // is invalid UTF-8.
        if (!ascii && !utf8.hasError()) {
            m_encoding = Encoding::Utf8;
            text = asUtf8;
        } else {
            text = fromWin1252(bytes);
        }
    }
    // Bare LF is kept only when no CR LF appears at all; a file mixing both is written back with
    // CR LF throughout.
    if (!text.contains(u"\r\n") && text.contains(u'\n'))
        m_eol = QStringLiteral("\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(u'\n');
    // The last line end of the file does not start an empty line of its own.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

IniFile::Range IniFile::findSection(const QString& section) const {
    Range r;
    const QString wanted = section.trimmed();
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString t = m_lines[i].trimmed();
        if (!isSectionHeader(t))
            continue;
        // The first header after the match closes its range and ends the search, so a later
        // section of the same name is never seen.
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (sectionName(t).compare(wanted, Qt::CaseInsensitive) == 0) {
            r.header = i;
            r.first = i + 1;
        }
    }
    if (r.header >= 0)
        r.end = int(m_lines.size());
    return r;
}

int IniFile::findKey(const Range& r, const QString& key) const {
    if (r.header < 0)
        return -1;
    const QString wanted = key.trimmed();
    for (int i = r.first; i < r.end; ++i) {
        const QString& line = m_lines[i];
        const qsizetype eq = line.indexOf(u'=');
        // Lines without '=' (blank, junk) and ';' comments are skipped; the first matching key
        // wins.
        if (eq < 0 || isComment(line.trimmed()))
            continue;
        if (line.left(eq).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
    const int i = findKey(findSection(section), key);
    if (i < 0)
        return defaultValue;
    const QString& line = m_lines[i];
    // Everything after the first '=' is the value, so "A=b=c" gives "b=c".
    return unquoted(line.mid(line.indexOf(u'=') + 1));
}

int IniFile::intValue(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    // Missing keys give an empty text, which toInt() rejects, so the default comes back.
    const int v = value(section, key).toInt(&ok);
    return ok ? v : defaultValue;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    return findKey(findSection(section), key) >= 0;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    const Range r = findSection(section);
    if (r.header < 0)
        return out;
    for (int i = r.first; i < r.end; ++i) {
        const QString& line = m_lines[i];
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && !isComment(line.trimmed()))
            out << line.left(eq).trimmed();
    }
    return out;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const Range r = findSection(section);
    const int i = findKey(r, key);
    if (i >= 0) {
        // Keep the key as it is spelled in the file.
        const QString& line = m_lines[i];
        // The value is written as given, without quotes, and spaces around '=' are dropped.
        m_lines[i] = line.left(line.indexOf(u'=')).trimmed() + u'=' + value;
        return;
    }
    const QString entry = key.trimmed() + u'=' + value;
    if (r.header < 0) {
        // A missing section is appended at the end of the file, without a blank line before it.
        m_lines << u'[' + section.trimmed() + u']' << entry;
        return;
    }
    // After the section's last entry, before the blank lines that separate it from the next.
    int at = r.end;
    // Header at 3, entries at 4 and 5, a blank line at 6, the next header at 7: end is 7, `at`
    // steps back to 6, and the entry is inserted there. Stopping at first keeps an all-blank body
    // from moving above the header.
    while (at > r.first && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, entry);
}

bool IniFile::save(QString* error) const {
    QString text;
    // Every line, the last one too, gets the line end, which restores the final one dropped when
    // reading.
    for (const QString& line : m_lines)
        text += line + m_eol;
    QByteArray bytes;
    switch (m_encoding) {
    case Encoding::Win1252:
        bytes = toWin1252(text);
        break;
    case Encoding::Utf8Bom:
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
        break;
    case Encoding::Utf8:
        bytes = text.toUtf8();
        break;
    }
    QSaveFile f(m_path);
    // The suite's program folder is often read-only for the user while its
    // INI files are not: then the file is written in place.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

QString IniFile::read(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue) {
    // Each call parses the whole file; several reads are cheaper through one IniFile.
    return IniFile(path).value(section, key, defaultValue);
}

bool IniFile::write(const QString& path, const QString& section, const QString& key, const QString& value,
                    QString* error) {
    IniFile ini(path);
    ini.setValue(section, key, value);
    return ini.save(error);
}
