/*
 * Marks the cells of a dataset grid and builds the grid that shows them. MarkedModel decides
 * whether a cell is marked from markedField and the invalid callback. Its data() turns a mark into
 * a light red background, and MarkDelegate turns the selection highlight of a marked cell red with
 * white text. makeMarkedGrid puts both on a QTableView and keeps the grid's current row and the
 * dataset's cursor in step, whichever side moves first.
 */
#include "relations/ui/MarkedGrid.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {
const QColor lightRed(255, 204, 204);
const QColor red(220, 40, 40);

class MarkDelegate : public QStyledItemDelegate {
public:
    MarkDelegate(MarkedModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only a cell that is both selected and marked gets the red highlight; an unselected
        // marked cell keeps the light red background that data() returns.
        if ((option->state & QStyle::State_Selected) && m_model->isMarked(index)) {
            option->palette.setColor(QPalette::Highlight, red);
            option->palette.setColor(QPalette::HighlightedText, Qt::white);
        }
    }

private:
    MarkedModel* m_model;
};
} // namespace

// A cell is marked only when an invalid callback is set, its column's field equals markedField
// ignoring case, and invalid(row) is true. With no callback, nothing is marked.
bool MarkedModel::isMarked(const QModelIndex& index) const {
    return index.isValid() && invalid &&
           fieldNameOf(index.column()).compare(markedField, Qt::CaseInsensitive) == 0 && invalid(index.row());
}

QVariant MarkedModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::BackgroundRole && isMarked(index))
        return lightRed;
    return DatasetModel::data(index, role);
}

QTableView* makeMarkedGrid(QWidget* parent, MarkedModel* model, const char* objectName) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    grid->setModel(model);
    grid->setItemDelegate(new MarkDelegate(model, grid));
    // Selection is per cell, so one marked cell can be selected on its own and drawn in red.
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: rgb(226, 241, 241); }"));
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->verticalHeader()->hide();
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [model](const QModelIndex& current) {
                         // Skipping the row the dataset is already on stops a cursor move made
                         // from the model side from calling setCurrentRow again.
                         if (current.isValid() && current.row() != model->dataset()->recNo())
                             model->setCurrentRow(current.row());
                     });
    QObject::connect(model, &DatasetModel::currentRowChanged, grid, [grid, model](int row) {
        // When the dataset moves, the grid follows and keeps its column, falling back to column 0
        // when no cell is current (column -1).
        if (row >= 0 && grid->currentIndex().row() != row)
            grid->setCurrentIndex(model->index(row, qMax(0, grid->currentIndex().column())));
    });
    return grid;
}
