#pragma once
// A grid column whose cell is marked when the row's value is not acceptable
// (a SAGRES code that is missing or not in the court's list, a date not
// filled): light red, and red instead of the usual highlight when selected.

#include "dataset/DatasetModel.h"

#include <functional>

class QTableView;

class MarkedModel : public DatasetModel {
    Q_OBJECT
public:
    using DatasetModel::DatasetModel;
    QString markedField;                  // the column that carries the mark
    std::function<bool(int row)> invalid; // whether a row of the view is marked

    bool isMarked(const QModelIndex& index) const;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// The grid as these windows show it: the model, its marks, one row selected,
// alternating shades, the dataset's cursor following the grid.
QTableView* makeMarkedGrid(QWidget* parent, MarkedModel* model, const char* objectName);
