#include "registers/ui/PickWindow.h"

#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

PickWindow::PickWindow(const QString& caption, const QList<GridColumn>& columns, QWidget* parent)
    : QDialog(parent), columns_(columns) {
    setWindowTitle(caption);
    auto* root = new QVBoxLayout(this);

    auto* box = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    auto* boxLayout = new QHBoxLayout(box);
    const QString captions[3] = {QStringLiteral("&1- Código"), QStringLiteral("&2- Começa com"),
                                 QStringLiteral("&3- Contém")};
    for (int i = 0; i < 3; ++i) {
        options_[i] = new QRadioButton(captions[i], box);
        boxLayout->addWidget(options_[i]);
        connect(options_[i], &QRadioButton::clicked, this, [this] {
            edPesquisa_->setInputMask(QString());
            edPesquisa_->setFocus();
        });
    }
    options_[1]->setChecked(true);
    root->addWidget(box);

    auto* searchRow = new QHBoxLayout;
    edPesquisa_ = new QLineEdit(this);
    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    searchRow->addWidget(edPesquisa_, 1);
    auto* btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setAutoDefault(false);
    searchRow->addWidget(btnPesquisar);
    root->addLayout(searchRow);

    model_ = new QStandardItemModel(this);
    grid_ = makeGrid(model_, this);
    grid_->setObjectName(QStringLiteral("grdResultado"));
    fillGrid(model_, RowTable{}, columns_);
    grid_->installEventFilter(this);
    root->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    for (NavMove m : {NavMove::First, NavMove::Prior, NavMove::Next, NavMove::Last}) {
        auto* b = makeNavButton(m, this);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, m] { move(m); });
    }
    buttons->addStretch();
    auto* btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOkPesquisa"));
    btnOk->setAutoDefault(false);
    auto* btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setAutoDefault(false);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnVoltar);
    root->addLayout(buttons);
    status_ = new QLabel(this);
    root->addWidget(status_);

    connect(btnPesquisar, &QPushButton::clicked, this, &PickWindow::pesquisar);
    connect(edPesquisa_, &QLineEdit::returnPressed, this, &PickWindow::pesquisar);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableView::doubleClicked, this, &QDialog::accept);
    resize(620, 440);
    updateStatus();
}

int PickWindow::option() const {
    for (int i = 0; i < 3; ++i)
        if (options_[i]->isChecked())
            return i;
    return 1;
}

void PickWindow::setOption(int option) { options_[qBound(0, option, 2)]->setChecked(true); }

void PickWindow::pesquisar() {
    bool inputError = false;
    RowTable rows = search(option(), edPesquisa_->text(), &inputError);
    if (!rows.ok()) {
        if (inputError)
            showMessage(rows.error, QStringLiteral("Atenção"), MsgIcon::Warning);
        else
            TRATA_ERRO(rows.error);
        edPesquisa_->setFocus();
        return;
    }
    rows_ = rows;
    fillGrid(model_, rows_, columns_);
    grid_->resizeColumnsToContents();
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PickWindow::updateStatus,
            Qt::UniqueConnection);
    if (model_->rowCount() > 0)
        selectRow(0);
    grid_->setFocus();
    updateStatus();
}

QVariantMap PickWindow::selectedRow() const {
    QVariantMap out;
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return out;
    for (int c = 0; c < columns_.size(); ++c)
        out.insert(columns_[c].column, model_->index(current.row(), c).data(Qt::UserRole));
    return out;
}

int PickWindow::rowCount() const { return model_->rowCount(); }

void PickWindow::selectRow(int row) {
    if (row < 0 || row >= model_->rowCount())
        return;
    grid_->setCurrentIndex(model_->index(row, 0));
    grid_->selectRow(row);
}

void PickWindow::move(NavMove m) {
    const int n = model_->rowCount();
    if (n == 0)
        return;
    const int at = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
    switch (m) {
    case NavMove::First:
        selectRow(0);
        break;
    case NavMove::Prior:
        selectRow(qMax(0, at - 1));
        break;
    case NavMove::Next:
        selectRow(qMin(n - 1, at + 1));
        break;
    case NavMove::Last:
        selectRow(n - 1);
        break;
    }
    updateStatus();
}

void PickWindow::updateStatus() {
    const int n = model_->rowCount();
    const int at = grid_->currentIndex().isValid() ? grid_->currentIndex().row() + 1 : 0;
    status_->setText(QStringLiteral(" Registro %1 de %2").arg(at).arg(n));
}

bool PickWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grid_->currentIndex().isValid()) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
