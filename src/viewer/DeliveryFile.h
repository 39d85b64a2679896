#pragma once
// A written SAGRES file read back as records of its layout, for people who
// check a delivery field by field (the viewer window and `sagrespi-cli show`).
//
// The file is mapped into memory, not copied, and cut into records by the
// same reader as the delivery check (DeliveryRecords), so a finding's record
// number is the viewer's row. Opening only finds where each record starts; a
// record's text is decoded when it is asked for, so a file of many thousand
// records opens at once. Records whose width or line end differ from the
// layout are kept and reported, never dropped: they are the ones the user
// must see.

#include "sagres/DeliveryRecords.h"
#include "sagres/RecordLayout.h"

#include <QString>
#include <QStringView>

class DeliveryFile {
public:
    DeliveryFile() = default;
    DeliveryFile(const DeliveryFile&) = delete;
    DeliveryFile& operator=(const DeliveryFile&) = delete;

    // The layout of a file by the ending of its name ("123456032011Empenhos.txt"
    // is an Empenhos file); the longest matching name wins, letter case aside.
    // nullptr when the name ends in none of the 41 file names.
    static const RecordLayout* layoutFor(const QString& fileName);

    // Opens `path` with the layout its name gives. On failure returns false and
    // sets `error` to a message for the user.
    bool open(const QString& path, QString* error);

    bool isOpen() const { return m_layout != nullptr; }
    const QString& path() const { return m_path; }
    const RecordLayout& layout() const { return *m_layout; }
    int recordCount() const { return m_records.recordCount(); }
    int problemCount() const { return m_problems; }

    // The record's characters (1-based positions as the court counts them
    // start at index 0), without its line end.
    QString record(int index) const;
    // Length in characters of the record, without its line end.
    int recordWidth(int index) const;
    // True when the record has the layout's width and line end.
    bool wellFormed(int index) const;
    // Empty for a well-formed record; otherwise what is wrong with it, for the user.
    QString problem(int index) const;

    // Index of the first character of each field in a record.
    int fieldStart(int field) const { return m_records.fieldOffset(field); }
    // The field's characters as written (possibly short in a record of the
    // wrong width).
    QStringView field(QStringView record, int field) const;

private:
    QString m_path;
    const RecordLayout* m_layout = nullptr;
    DeliveryRecords m_records;
    int m_problems = 0;
};
