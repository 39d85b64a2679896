/*
 * Converts UTF-16 text to and from Windows-1252, one unit to one byte each way. byteOf finds a
 * unit's byte from the plain ranges or by searching kHighControls; the encoders and fitsWin1252
 * rely on it, and fromWin1252 reads the same table by byte.
 */
#include "shell/Win1252.h"

namespace {

// Characters of the bytes 0x80 to 0x9F; 0 marks the bytes without a character.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      //
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte of one UTF-16 unit, or -1 when the code page has none.
int byteOf(char16_t c) {
    // ASCII and 0xA0 to 0xFF share their code with their byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // A C1 code maps to its own byte only where the table leaves that byte undefined, so such
    // bytes decode and encode back unchanged.
    if (c >= 0x80 && c <= 0x9F)
        return kHighControls[c - 0x80] == 0 ? c : -1;
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QByteArray toWin1252(const QString& text) {
    QByteArray out;
    appendWin1252(out, text);
    return out;
}

void appendWin1252(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    // The buffer grows by exactly one byte per unit and is then filled through p, so the width
    // stays that of the text.
    out.resize(start + text.size());
    char* p = out.data() + start;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            *p++ = char(c);
            continue;
        }
        const int b = byteOf(c);
        *p++ = b < 0 ? '?' : char(b);
    }
}

QString fromWin1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char raw : bytes) {
        const auto b = static_cast<unsigned char>(raw);
        if (b >= 0x80 && b <= 0x9F && kHighControls[b - 0x80] != 0)
            out.append(QChar(kHighControls[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

bool fitsWin1252(const QString& text) {
    for (QChar ch : text)
        if (byteOf(ch.unicode()) < 0)
            return false;
    return true;
}
