#pragma once
// A table model over one written SAGRES file: one row per record, one column
// per field of the file's layout, the layout's short titles as headers and its
// descriptions as tooltips. Rows are decoded from the mapped file when a view
// asks for them, so a file of many thousand records costs no more than the
// rows on screen. A filter keeps the records that contain a text in any field.
//
// Only from the GUI thread.

#include "viewer/DeliveryFile.h"

#include <QAbstractTableModel>
#include <QList>
#include <vector>

class DeliveryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Raw text of the field, as written in the file.
    static constexpr int RawRole = Qt::UserRole + 1;

    explicit DeliveryModel(QObject* parent = nullptr);

    // Opens the file (see DeliveryFile::open); the model shows every record.
    bool open(const QString& path, QString* error);
    const DeliveryFile& file() const { return m_file; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows the fields as written (true) or as people read them (false).
    void setRawText(bool raw);

    // Keeps the records with `text` (letter case aside) in the shown or the
    // written text of any field; an empty text shows every record.
    void setFilter(const QString& text);
    const QString& filter() const { return m_filter; }

    // The record (0-based in the file) shown on `row`, and back (-1 when the
    // record is filtered out).
    int recordAt(int row) const { return m_rows[size_t(row)]; }
    int rowOfRecord(int record) const;
    // The column of the field called `name` (the layout's name, or its title); -1 when none.
    int columnOfField(const QString& name) const;

    // The record shown on `row`, as written, without its line end.
    QString recordText(int row) const;
    // "Posição 97 a 112, largura 16" of the field of `column`.
    QString fieldPlace(int column) const;

    struct Total {
        int column;
        qint64 cents;
    };
    // Sums of the amount columns over the rows shown.
    QList<Total> totals() const;

    // The rows as tab-separated text with the titles in the first line, as a
    // spreadsheet takes it from the clipboard.
    QString tabSeparated(const QList<int>& rows) const;

private:
    const QString& cachedRecord(int record) const;
    bool matches(int record, const QString& text) const;

    DeliveryFile m_file;
    std::vector<int> m_rows; // records shown, in file order
    QString m_filter;
    bool m_raw = false;
    mutable int m_cachedIndex = -1;
    mutable QString m_cachedText;
};
