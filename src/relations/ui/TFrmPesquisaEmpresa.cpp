#include "relations/ui/TFrmPesquisaEmpresa.h"

#include "dataset/DatasetModel.h"
#include "relations/RelationCodes.h"
#include "relations/ui/RelationWindow.h"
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
    grid_ = makeSearchGrid(this, model, "grdEmpresas", [this] { accept(); });
    grid_->verticalHeader()->show();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (model->columnCount() > 1)
        grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    root->addWidget(grid_, 1);
    QHBoxLayout* buttons = okVoltarRow(this, QStringLiteral("&Ok"));
    findChild<QPushButton*>(QStringLiteral("btnOk"))->setDefault(true);
    root->addLayout(buttons);

    if (!data_.isEmpty())
        selectRow(0);
}

void TFrmPesquisaEmpresa::selectRow(int row) {
    grid_->selectRow(row);
    grid_->setCurrentIndex(grid_->model()->index(row, 0));
    data_.moveTo(row);
}
