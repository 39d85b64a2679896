/*
 * Implements how a RelationWindow is left, plus the builders the relation and search windows
 * share. reject calls dropPendingEdits. dropPendingEdits checks hasPendingEdits, asks
 * mayDiscardPendingEdits, and then calls discardPendingEdits; QDialog::reject closes the window
 * only when this returns true. The free functions build the heading label, the search grid, the
 * Enter-key filter and the OK/Voltar row. The member helpers add the description line and the save
 * row to the window's own layout.
 */
#include "relations/ui/RelationWindow.h"

#include "dataset/DatasetModel.h"
#include "shell/UnsavedChanges.h"
#include "shell/ui/HelpWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableView>

void RelationWindow::reject() {
    // When the user refuses, the dialog stays open and its edits are kept.
    if (dropPendingEdits())
        QDialog::reject();
}

bool RelationWindow::dropPendingEdits() {
    // With nothing unsaved, no question is asked and leaving goes ahead.
    if (!hasPendingEdits())
        return true;
    if (!mayDiscardPendingEdits())
        return false;
    // The edits are dropped before returning true, so the caller closes or reloads a dataset with
    // nothing pending.
    discardPendingEdits();
    return true;
}

bool RelationWindow::mayDiscardPendingEdits() {
    // What was typed goes only when the user says so ("Não" by default).
    return confirmDiscardChanges();
}

QLabel* headingLabel(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = heading->font();
    f.setBold(true);
    // The heading is 1.2 times the default size; for example, a 9 pt font becomes 10.8 pt.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    heading->setFont(f);
    heading->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(83, 83, 83); color: white; padding: 6px; }"));
    return heading;
}

QLabel* RelationWindow::addHeading(const QString& text) {
    QLabel* heading = headingLabel(text, this);
    // The label is added only when the window already has a layout; otherwise the caller must
    // place the returned label.
    if (layout())
        layout()->addWidget(heading);
    return heading;
}

QLabel* RelationWindow::addDescriptionLine() {
    auto* line = new QHBoxLayout;
    auto* tce = new QLabel(QStringLiteral("TCE-PI: "), this);
    QFont bold = tce->font();
    bold.setBold(true);
    tce->setFont(bold);
    line->addWidget(tce);
    auto* description = new QLabel(this);
    description->setObjectName(QStringLiteral("lblDescricao"));
    description->setFont(bold);
    line->addWidget(description, 1);
    // The window's layout must already be a QBoxLayout, because the cast is not checked.
    static_cast<QBoxLayout*>(layout())->addLayout(line);
    return description;
}

QHBoxLayout* RelationWindow::addSaveRow(const QString& helpTopic, std::function<void()> save) {
    auto* buttons = new QHBoxLayout;
    auto* help = button(QStringLiteral("Ajuda"), "btnAjuda");
    help->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    connect(help, &QPushButton::clicked, this, [helpTopic] { ABRE_AJUDA(helpTopic); });
    setHelpTopic(this, helpTopic);
    buttons->addWidget(help);
    buttons->addStretch();
    auto* salvarBtn = button(QStringLiteral("&Salvar"), "btnSalvar");
    // `save` is copied into the lambda, so it must stay callable for as long as the button exists.
    connect(salvarBtn, &QPushButton::clicked, this, [save] { save(); });
    auto* voltar = button(QStringLiteral("&Voltar"), "btnVoltar");
    connect(voltar, &QPushButton::clicked, this, &RelationWindow::reject);
    buttons->addWidget(salvarBtn);
    buttons->addWidget(voltar);
    static_cast<QBoxLayout*>(layout())->addLayout(buttons);
    return buttons;
}

QPushButton* RelationWindow::button(const QString& caption, const char* objectName) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(objectName));
    // With autoDefault off, no button becomes the dialog's default button, so Enter in a field
    // does not press Salvar or Voltar.
    b->setAutoDefault(false);
    return b;
}

void RelationWindow::followGrid(QTableView* grid, DatasetModel* model) {
    // This is the same one-way link from the grid to the dataset's cursor that the grid windows
    // build inline.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [model](const QModelIndex& current) {
                         if (current.isValid() && current.row() != model->dataset()->recNo())
                             model->setCurrentRow(current.row());
                     });
}

bool datasetHasPendingEdits(const ClientDataset& data) {
    // Changes are pending while a record is being edited or inserted, or while the dataset logs
    // changes that have not been applied.
    return data.state() == ClientDataset::State::Edit || data.state() == ClientDataset::State::Insert ||
           data.hasChanges();
}

void discardDatasetEdits(ClientDataset& data) {
    // cancel ends the edit in progress, and cancelUpdates then drops the logged changes, so both
    // kinds reported by datasetHasPendingEdits are gone.
    data.cancel();
    data.cancelUpdates();
}

namespace {
class EnterKeyFilter : public QObject {
public:
    EnterKeyFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Every event other than a key press passes through unchanged.
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_action();
        // Returning true consumes Enter, so the watched widget never handles it.
        return true;
    }

private:
    std::function<void()> m_action;
};
} // namespace

void onEnterKey(QWidget* widget, std::function<void()> action) {
    // The filter is a child of the widget, so it is deleted along with the widget.
    widget->installEventFilter(new EnterKeyFilter(widget, std::move(action)));
}

QTableView* makeSearchGrid(QWidget* parent, DatasetModel* model, const char* objectName,
                           std::function<void()> choose) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    grid->setModel(model);
    // Search grids are read-only; rows are only chosen from them.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [model](const QModelIndex& c) {
                         if (c.isValid() && c.row() != model->dataset()->recNo())
                             model->setCurrentRow(c.row());
                     });
    // The dataset-to-grid link lets a search that moves the cursor also move the highlighted row.
    QObject::connect(model, &DatasetModel::currentRowChanged, grid, [grid, model](int row) {
        if (row >= 0 && grid->currentIndex().row() != row)
            grid->setCurrentIndex(model->index(row, qMax(0, grid->currentIndex().column())));
    });
    // A double click and Enter both run `choose`.
    QObject::connect(grid, &QTableView::doubleClicked, grid, [choose] { choose(); });
    onEnterKey(grid, choose);
    return grid;
}

QHBoxLayout* okVoltarRow(QDialog* dialog, const QString& okCaption) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(okCaption, dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAutoDefault(false);
    // OK only accepts the dialog; the caller reads the choice after exec returns.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), dialog);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    voltar->setAutoDefault(false);
    QObject::connect(voltar, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(voltar);
    return row;
}
