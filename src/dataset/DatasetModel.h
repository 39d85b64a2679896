#pragma once
// A table model over a ClientDataset so grids show and edit its rows: one
// column per visible field (header: the field's display label), one row per
// row of the dataset's view (sorted and filtered as the dataset is).
//
// Editing a cell moves the dataset to that row, sets the value and posts it,
// as a data-aware grid does when the user leaves the cell; read-only fields
// refuse. Check-box columns (a text field holding 'S'/'N') are declared with
// setCheckColumn. The grid's current row follows the dataset's cursor through
// currentRowChanged; a grid tells the dataset about the user's moves with
// setCurrentRow.
//
// Only from the main (GUI) thread.

#include "dataset/ClientDataset.h"

#include <QAbstractTableModel>
#include <QPointer>

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(ClientDataset* dataset, QObject* parent = nullptr);

    ClientDataset* dataset() const { return m_dataset; }

    // The fields shown, in order (names); all fields of the dataset when empty.
    void setColumns(const QStringList& fieldNames);
    QString fieldNameOf(int column) const;
    int columnOf(const QString& fieldName) const;

    // A text field shown as a check box storing checked / unchecked values.
    void setCheckColumn(const QString& fieldName, const QString& checked = QStringLiteral("S"),
                        const QString& unchecked = QStringLiteral("N"));

    void setCurrentRow(int row) { m_dataset->moveTo(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // How a value is shown in a cell: dates dd/mm/yyyy, floats with decimal comma
    // and thousands dot ("#,0.00"), booleans "Sim"/"Não", memos on one line.
    static QString displayText(const FieldDef& field, const QVariant& value);

signals:
    void currentRowChanged(int row);

private:
    int fieldOf(int column) const;

    QPointer<ClientDataset> m_dataset;
    QStringList m_columns;
    struct CheckColumn {
        QString field;
        QString checked;
        QString unchecked;
    };
    QList<CheckColumn> m_checks;
    bool m_resetting = false;
};
