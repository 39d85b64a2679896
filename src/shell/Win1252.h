#pragma once
// Windows-1252, the code page of the SAGRES files and of the suite's INI files.
//
// Encoding keeps widths: every UTF-16 unit of the text becomes exactly one
// byte, so a record built to 200 characters is written as 200 bytes. A
// character the code page cannot hold (or half of a surrogate pair) becomes
// one '?'.

#include <QByteArray>
#include <QString>
#include <QStringView>

QByteArray toWin1252(const QString& text);
// The same, appended to `out` (record builders fill one buffer per record).
void appendWin1252(QByteArray& out, QStringView text);

// Every byte becomes one character. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of
// the same number, as Windows reads them, and encode back to the same byte.
QString fromWin1252(const QByteArray& bytes);

// True when every character of `text` has a byte of its own in the code page.
bool fitsWin1252(const QString& text);
