/*
 * Compares byte arrays or files for tests and, on a mismatch, reports the first differing byte as
 * offset, 1-based record and column, the layout field holding it, and printable records around it
 * on both sides. sameFile reads both files and passes sameBytes the layout DeliveryFile picks from
 * the actual file's name.
 */
#include "ByteCompare.h"

#include "sagres/RecordLayout.h"
#include "viewer/DeliveryFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Printable form of some bytes: Windows-1252 text, control bytes as \r, \n or \xNN.
std::string shown(const QByteArray& bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (b < 0x20 || b == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else
            out += QString(QChar(b)).toStdString(); // Latin-1 stands in for Windows-1252
    }
    return out;
}

// The record around `offset`: the line it is on (or, in a file without line
// ends, the fixed-length record).
QByteArray recordAround(const QByteArray& bytes, qsizetype offset, qsizetype recordSize) {
    if (recordSize > 0) {
        // Rounds down to the record's first byte: with recordSize 102, offset 250 gives start 204.
        const qsizetype start = offset / recordSize * recordSize;
        return bytes.mid(start, recordSize);
    }
    // lastIndexOf gives -1 when no newline precedes, so start becomes 0; a missing newline after
    // makes mid run to the end.
    const qsizetype start = offset <= 0 ? 0 : bytes.lastIndexOf('\n', offset - 1) + 1;
    const qsizetype end = bytes.indexOf('\n', offset);
    return bytes.mid(start, end < 0 ? -1 : end - start + 1);
}

} // namespace

::testing::AssertionResult sameBytes(const QByteArray& expected, const QByteArray& actual,
                                     const RecordLayout* layout) {
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const qsizetype common = std::min(expected.size(), actual.size());
    qsizetype at = 0;
    // Stops at the first differing byte, or at the shorter size when one input is a prefix of the
    // other.
    while (at < common && expected[at] == actual[at])
        ++at;

    // Record and column (1-based): by line ends, or by the layout's record size.
    const qsizetype recordSize = layout ? layout->recordLength + (layout->lineEnd ? 2 : 0) : 0;
    qsizetype record = 0;
    qsizetype column = 0;
    // Each layout record is recordLength plus 2 line-end bytes; with length 100, byte 205 is
    // record 2, column 1, printed as record 3, column 2.
    if (recordSize > 0) {
        record = at / recordSize;
        column = at % recordSize;
    } else {
        // The line count and line start come from expected only, since both inputs agree up to
        // this byte.
        record = std::count(expected.begin(), expected.begin() + at, '\n');
        column = at - (at == 0 ? 0 : expected.lastIndexOf('\n', at - 1) + 1);
    }

    auto failure = ::testing::AssertionFailure();
    failure << "sizes " << expected.size() << " (expected) and " << actual.size()
            << " (actual); first difference at byte " << at << ": record " << record + 1 << ", column "
            << column + 1;
    if (layout) {
        // Sums widths until column falls inside a field, leaving start at its first 0-based
        // column; the line-end bytes lie past every field and leave field null.
        int start = 0;
        const FieldSpec* field = nullptr;
        for (const FieldSpec& f : layout->fields) {
            if (column < start + f.width) {
                field = &f;
                break;
            }
            start += f.width;
        }
        if (field)
            failure << ", field " << field->name << " (columns " << start + 1 << "-" << start + field->width
                    << ")";
        else
            failure << ", past the last field (the line end)";
    }
    failure << "\n  expected: \"" << shown(recordAround(expected, at, recordSize)) << "\""
            << "\n  actual:   \"" << shown(recordAround(actual, at, recordSize)) << "\"";
    return failure;
}

::testing::AssertionResult sameFile(const QString& expectedPath, const QString& actualPath) {
    QFile e(expectedPath);
    QFile a(actualPath);
    if (!e.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "cannot read " << expectedPath.toStdString();
    if (!a.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "cannot read " << actualPath.toStdString();
    auto result =
        sameBytes(e.readAll(), a.readAll(), DeliveryFile::layoutFor(QFileInfo(actualPath).fileName()));
    if (!result)
        result << "\n  file: " << actualPath.toStdString();
    return result;
}
