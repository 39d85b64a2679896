#include "relations/ui/RelationGridWindow.h"

#include "dataset/DatasetModel.h"
#include "relations/GridSave.h"
#include "shell/ui/ProgramLauncher.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace {
// The column the user fills has its title in bold and underlined.
class RelationModel : public DatasetModel {
public:
    using DatasetModel::DatasetModel;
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
    CodeDelegate(int digits, QObject* parent) : QStyledItemDelegate(parent), digits_(digits) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setValidator(new QIntValidator(0, std::numeric_limits<qint32>::max(), editor));
        // A unit code has at most the digits its hint line promises.
        editor->setMaxLength(digits_);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
        model->setData(index, text.isEmpty() ? QVariant() : QVariant(text.toLongLong()), Qt::EditRole);
    }

private:
    int digits_;
};
} // namespace

RelationGridWindow::RelationGridWindow(QSqlDatabase db, Setup setup, QWidget* parent)
    : RelationWindow(parent), db_(std::move(db)), setup_(std::move(setup)) {
    setWindowTitle(setup_.title);
    resize(760, 520);
    auto* root = new QVBoxLayout(this);

    addHeading(setup_.heading);

    auto* model = new RelationModel(&data_, this);
    model->marked = setup_.markedColumn;
    model_ = model;
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdDados"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAlternatingRowColors(true);
    grid_->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: rgb(226, 241, 241); "
                                        "selection-background-color: rgb(255, 184, 149); selection-color: black; }"));
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() != data_.recNo())
                    model_->setCurrentRow(current.row());
            });
    root->addWidget(grid_, 1);

    if (!setup_.hint.isEmpty()) {
        auto* hint = new QLabel(setup_.hint, this);
        hint->setObjectName(QStringLiteral("lblDica"));
        root->addWidget(hint);
    }

    auto* buttons = new QHBoxLayout;
    if (!setup_.helpTopic.isEmpty()) {
        auto* help = new QPushButton(QStringLiteral("Ajuda"), this);
        help->setObjectName(QStringLiteral("btnAjuda"));
        help->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
        help->setAutoDefault(false);
        connect(help, &QPushButton::clicked, this, [this] { ABRE_AJUDA(setup_.helpTopic); });
        buttons->addWidget(help);
    }
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { salvar(); });
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    voltar->setAutoDefault(false);
    connect(voltar, &QPushButton::clicked, this, &RelationGridWindow::reject);
    buttons->addWidget(ok);
    buttons->addWidget(voltar);
    root->addLayout(buttons);
}

void RelationGridWindow::showColumns(const QList<QPair<QString, QString>>& columns) {
    QStringList names;
    for (const auto& [field, title] : columns) {
        if (data_.fieldIndex(field) < 0)
            continue;
        data_.field(field).displayLabel = title;
        names << field;
    }
    model_->setColumns(names);
    const int code = model_->columnOf(QStringLiteral("CODAUDESP"));
    if (code >= 0)
        grid_->setItemDelegateForColumn(code, new CodeDelegate(setup_.codeDigits, grid_));
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const int name = model_->columnOf(QStringLiteral("NOME"));
    if (name >= 0)
        grid_->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Stretch);
    data_.first();
    if (!data_.isEmpty())
        grid_->setCurrentIndex(model_->index(0, model_->columnOf(QStringLiteral("CODAUDESP"))));
}

bool RelationGridWindow::salvar() {
    // A cell still being typed in is committed when it loses the focus, as
    // leaving the cell would.
    grid_->setFocus();
    const bool saved = saveGrid(data_, db_, setup_.table);
    if (data_.recNo() >= 0)
        grid_->setCurrentIndex(model_->index(data_.recNo(), qMax(0, grid_->currentIndex().column())));
    return saved;
}
