/*
 * Lists the entities with their SAGRES code in a search grid and ends with accept() on Ok or when
 * a row is activated. The first row starts selected, so the dataset cursor and the grid agree from
 * the start.
 */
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
    : TFrmPesquisaEmpresa(Tdm::instance().connection(), parent) {
}

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QSqlDatabase db, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    resize(640, 420);
    auto* root = new QVBoxLayout(this);
    // A failed open is reported, but the dialog is still built; the labels are set only on an
    // active dataset.
    if (!openEntityList(m_data, db))
        TRATA_ERRO(m_data.lastError());
    if (m_data.isActive()) {
        m_data.field(QStringLiteral("EMPRESA")).displayLabel = QStringLiteral("Empresa");
        m_data.field(QStringLiteral("NOME")).displayLabel = QStringLiteral("Nome");
        m_data.field(QStringLiteral("CODAUDESP")).displayLabel = QStringLiteral("SAGRES");
    }
    auto* model = new DatasetModel(&m_data, this);
    m_grid = makeSearchGrid(this, model, "grdEmpresas", [this] { accept(); });
    m_grid->verticalHeader()->show();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The name column stretches only when the model has at least two columns.
    if (model->columnCount() > 1)
        m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    root->addWidget(m_grid, 1);
    QHBoxLayout* buttons = okVoltarRow(this, QStringLiteral("&Ok"));
    // Ok becomes the default button, so Enter accepts the dialog.
    findChild<QPushButton*>(QStringLiteral("btnOk"))->setDefault(true);
    root->addLayout(buttons);

    if (!m_data.isEmpty())
        selectRow(0);
}

// Moves the grid selection, its current index and the dataset cursor together, so the selected row
// is the one the caller reads.
void TFrmPesquisaEmpresa::selectRow(int row) {
    m_grid->selectRow(row);
    m_grid->setCurrentIndex(m_grid->model()->index(row, 0));
    m_data.moveTo(row);
}
