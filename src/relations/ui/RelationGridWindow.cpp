/*
 * Builds the window shared by the code relationship windows and its save. The constructor lays out
 * the heading, the grid over m_data, the optional hint, and the help, OK and Voltar buttons, all
 * taken from Setup. A subclass opens the dataset and then calls showColumns. That call picks the
 * visible fields, puts the CodeDelegate on CODAUDESP and makes the first row current. salvar
 * commits the cell being typed, writes the rows with saveGrid to Setup.table, and puts the grid
 * back on the dataset's current row.
 */
#include "relations/ui/RelationGridWindow.h"

#include "dataset/DatasetModel.h"
#include "relations/GridSave.h"
#include "shell/ui/HelpWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace {
// The column the user fills has its title in bold and underlined.
class RelationModel : public DatasetModel {
public:
    using DatasetModel::DatasetModel;
    // Field whose header is drawn bold and underlined; when it is empty, no header stands out.
    QString marked;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::FontRole && orientation == Qt::Horizontal && !marked.isEmpty() &&
            section == columnOf(marked)) {
            QFont f;
            f.setBold(true);
            f.setUnderline(true);
            return f;
        }
        return DatasetModel::headerData(section, orientation, role);
    }
};

// SAGRES codes are whole numbers that fit the code columns (INTEGER): a
// longer number typed would not be stored as typed.
class CodeDelegate : public QStyledItemDelegate {
public:
    CodeDelegate(int digits, QObject* parent) : QStyledItemDelegate(parent), m_digits(digits) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        // The range 0 to the qint32 maximum refuses a minus sign, and it refuses while typing any
        // value that an INTEGER column could not hold.
        editor->setValidator(new QIntValidator(0, std::numeric_limits<qint32>::max(), editor));
        // A unit code has at most the digits its hint line promises.
        editor->setMaxLength(m_digits);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
        // An emptied cell stores null, not 0. Typed text is trimmed and stored as an integer, so "
        // 42 " is written as 42.
        model->setData(index, text.isEmpty() ? QVariant() : QVariant(text.toLongLong()), Qt::EditRole);
    }

private:
    int m_digits;
};
} // namespace

RelationGridWindow::RelationGridWindow(QSqlDatabase db, Setup setup, QWidget* parent)
    : RelationWindow(parent), m_db(std::move(db)), m_setup(std::move(setup)) {
    setWindowTitle(m_setup.title);
    resize(760, 520);
    auto* root = new QVBoxLayout(this);

    addHeading(m_setup.heading);

    auto* model = new RelationModel(&m_data, this);
    model->marked = m_setup.markedColumn;
    m_model = model;
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdDados"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->setStyleSheet(
        QStringLiteral("QTableView { alternate-background-color: rgb(226, 241, 241); "
                       "selection-background-color: rgb(255, 184, 149); selection-color: black; }"));
    // Unlike the marked grid, clicking a selected cell does not start an edit; typing, F2 or a
    // double click does.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    // Only the grid-to-dataset direction is linked here. showColumns and salvar move the grid to
    // the dataset's row themselves.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() != m_data.recNo())
                    m_model->setCurrentRow(current.row());
            });
    root->addWidget(m_grid, 1);

    // An empty Setup.hint leaves out the hint line, and an empty helpTopic leaves out the help
    // button below.
    if (!m_setup.hint.isEmpty()) {
        auto* hint = new QLabel(m_setup.hint, this);
        hint->setObjectName(QStringLiteral("lblDica"));
        root->addWidget(hint);
    }

    auto* buttons = new QHBoxLayout;
    if (!m_setup.helpTopic.isEmpty()) {
        auto* help = new QPushButton(QStringLiteral("Ajuda"), this);
        help->setObjectName(QStringLiteral("btnAjuda"));
        help->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
        help->setAutoDefault(false);
        connect(help, &QPushButton::clicked, this, [this] { ABRE_AJUDA(m_setup.helpTopic); });
        setHelpTopic(this, m_setup.helpTopic);
        buttons->addWidget(help);
    }
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAutoDefault(false);
    // The result of salvar is ignored, so "&OK" never closes the window.
    connect(ok, &QPushButton::clicked, this, [this] { salvar(); });
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    voltar->setAutoDefault(false);
    // Voltar goes through reject, so unsaved codes trigger the discard question before the window
    // closes.
    connect(voltar, &QPushButton::clicked, this, &RelationGridWindow::reject);
    buttons->addWidget(ok);
    buttons->addWidget(voltar);
    root->addLayout(buttons);
}

void RelationGridWindow::showColumns(const QList<QPair<QString, QString>>& columns) {
    QStringList names;
    for (const auto& [field, title] : columns) {
        // A field the opened dataset lacks is skipped, so one column list can serve datasets with
        // different fields.
        if (m_data.fieldIndex(field) < 0)
            continue;
        m_data.field(field).displayLabel = title;
        names << field;
    }
    m_model->setColumns(names);
    // Only CODAUDESP gets the digit-limited integer editor; the other columns keep the default
    // editor.
    const int code = m_model->columnOf(QStringLiteral("CODAUDESP"));
    if (code >= 0)
        m_grid->setItemDelegateForColumn(code, new CodeDelegate(m_setup.codeDigits, m_grid));
    // Every column fits its contents, and NOME, when shown, takes the spare width.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const int name = m_model->columnOf(QStringLiteral("NOME"));
    if (name >= 0)
        m_grid->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Stretch);
    // The cursor goes to the first record, and the grid's current cell is that row's CODAUDESP
    // cell, so the user can start typing a code right away.
    m_data.first();
    if (!m_data.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, m_model->columnOf(QStringLiteral("CODAUDESP"))));
}

bool RelationGridWindow::salvar() {
    // A cell still being typed in is committed when it loses the focus, as
    // leaving the cell would.
    m_grid->setFocus();
    const bool saved = saveGrid(m_data, m_db, m_setup.table);
    // After saving, recNo() is negative when no row is current; only when a row is current does
    // the grid return to it, keeping the column it was on.
    if (m_data.recNo() >= 0)
        m_grid->setCurrentIndex(m_model->index(m_data.recNo(), qMax(0, m_grid->currentIndex().column())));
    return saved;
}
