#include "relations/ui/TFrmPesquisaEmpresa.h"

#include "dataset/DatasetModel.h"
#include "relations/RelationCodes.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget* parent)
    : TFrmPesquisaEmpresa(Tdm::instance().connection(), parent) {}

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QSqlDatabase db, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    resize(640, 420);
    auto* root = new QVBoxLayout(this);
    if (!openEntityList(data_, db))
        TRATA_ERRO(data_.lastError());
    if (data_.isActive()) {
        data_.field(QStringLiteral("EMPRESA")).displayLabel = QStringLiteral("Empresa");
        data_.field(QStringLiteral("NOME")).displayLabel = QStringLiteral("Nome");
        data_.field(QStringLiteral("CODAUDESP")).displayLabel = QStringLiteral("SAGRES");
    }
    auto* model = new DatasetModel(&data_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdEmpresas"));
    grid_->setModel(model);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAlternatingRowColors(true);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (model->columnCount() > 1)
        grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, model](const QModelIndex& current) {
                if (current.isValid() && current.row() != data_.recNo())
                    model->setCurrentRow(current.row());
            });
    connect(grid_, &QTableView::doubleClicked, this, &QDialog::accept);
    root->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* voltar = new QPushButton(QStringLiteral("&Voltar"), this);
    voltar->setObjectName(QStringLiteral("btnVoltar"));
    voltar->setAutoDefault(false);
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(voltar);
    root->addLayout(buttons);

    if (!data_.isEmpty())
        selectRow(0);
}

void TFrmPesquisaEmpresa::selectRow(int row) {
    grid_->selectRow(row);
    grid_->setCurrentIndex(grid_->model()->index(row, 0));
    data_.moveTo(row);
}
