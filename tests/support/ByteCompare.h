#pragma once
// Byte-for-byte comparison of written files with a message a person can act
// on: where the first difference is (offset, record, column), which field of
// the file's record layout it falls in, and both records around it.

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

struct RecordLayout;

// Success when `actual` holds exactly the bytes of `expected`. `layout` (may
// be null) names the field of the first difference.
::testing::AssertionResult sameBytes(const QByteArray& expected, const QByteArray& actual,
                                     const RecordLayout* layout = nullptr);

// The same where `actual` is (or was read from) a file named like one of the
// SAGRES files ("Empenhos.txt", "207001032011Empenhos.txt"): the layout comes
// from the name.
::testing::AssertionResult sameBytes(const QByteArray& expected, const QByteArray& actual,
                                     const QString& fileName);

// The same for two files; the layout comes from the file name
// ("207001032011Empenhos.txt"), when it is one of the SAGRES files.
::testing::AssertionResult sameFile(const QString& expectedPath, const QString& actualPath);
