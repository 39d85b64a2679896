#pragma once
// Readable Qt values in GoogleTest failure messages (without these, a QString
// prints as its raw object bytes). Byte arrays print as hex, so control bytes
// and Windows-1252 letters show as they are; whole records are compared with
// sameBytes (ByteCompare.h) instead.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << '"' << b.toHex(' ').toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(" | ").toStdString() << ']';
}
inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << v.toString().toStdString();
}
