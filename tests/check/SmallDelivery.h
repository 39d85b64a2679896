#pragma once
// A small delivery of March 2011 built with the export's record engine: one
// budget unit, programme and action, two commitments with their creditor, a
// settlement paid on two days (the settlement's total repeated on both payment
// lines, as the export writes it), one bank account, one balanced accounting
// entry. Every other file is empty. It passes every rule of the check; tests
// change one thing and look for the finding.

#include "sagres/RecordLayout.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

class SmallDelivery {
public:
    static inline const QString prefix = QStringLiteral("207001032011");

    SmallDelivery();

    // The records of each file, as field values.
    QMap<const RecordLayout*, QList<QVariantMap>> records;

    // The bytes of one file as the export writes it.
    QByteArray bytes(const RecordLayout& layout) const;
    // Writes the 41 files into `dir` with `filePrefix`; false when a file cannot be written.
    bool write(const QString& dir, const QString& filePrefix = prefix) const;
    // One commitment of unit 20010 dated in March.
    static QVariantMap commitment(int number, double amount);
    static QVariantMap settlement(int number, int sub, double amount);
    static QVariantMap payment(int number, int sub, double total, const QDate& date);
};

// `bytes` with the record `index` (0-based) of `layout` changed at one field.
QByteArray patchField(QByteArray bytes, const RecordLayout& layout, int index, const char* field,
                      const QByteArray& value);
