#include "relations/ui/TFrmRelacionarFonte.h"

#include "relations/FundingLinks.h"
#include "relations/GridSave.h"
#include "relations/ui/MarkedGrid.h"
#include "relations/ui/TFLista.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/ui/ModalBackdrop.h"
#include "shell/ui/ProgramLauncher.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString codeField = QStringLiteral("VINCODIGO_TCE");
} // namespace

TFrmRelacionarFonte::TFrmRelacionarFonte(QWidget* parent)
    : TFrmRelacionarFonte(Tdm::instance().connection(), parent) {}

TFrmRelacionarFonte::TFrmRelacionarFonte(QSqlDatabase db, QWidget* parent, const QString& listFolder)
    : CodeGridWindow(std::move(db), listFolder, codeField, false, parent) {
    setObjectName(QStringLiteral("FrmRelacionarFonte"));
    setWindowTitle(QStringLiteral("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"));
    resize(760, 560);
    auto* root = new QVBoxLayout(this);
    addHeading(QStringLiteral("   Relação de Vinculos de Aplicação"));

    makeCodeGrid(this, "grdVinculos");
    connect(grid_, &QTableView::clicked, this, &TFrmRelacionarFonte::updateDescription);
    connect(&data_, &ClientDataset::currentChanged, this, &TFrmRelacionarFonte::updateDescription);
    connect(&data_, &ClientDataset::rowChanged, this, &TFrmRelacionarFonte::updateDescription);
    root->addWidget(grid_, 1);

    lblDescricao_ = addDescriptionLine();
    QHBoxLayout* buttons = addSaveRow(QStringLiteral("::/IDH_Topic2250.htm"), [this] { salvar(); });
    buttons->insertWidget(1, new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    buttons->insertWidget(2, new QLabel(QStringLiteral("F2 - para Localizar Vinculo"), this));

    if (!openFundingLinks(data_, db_)) {
        TRATA_ERRO(data_.lastError());
        return;
    }
    list_.loadIfPresent(QStringLiteral("01"), listFolder_);
    data_.field(codeField).displayLabel = QStringLiteral(" SAGRES ");
    data_.field(QStringLiteral("CODIGO")).displayLabel = QStringLiteral(" Código");
    data_.field(QStringLiteral("DESCRICAO")).displayLabel = QStringLiteral(" Descrição");
    model_->setColumns({codeField, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    data_.first();
    if (!data_.isEmpty())
        grid_->setCurrentIndex(model_->index(0, 0));
    updateDescription();
}

bool TFrmRelacionarFonte::salvar() {
    return saveFromGrid([this] { return saveGrid(data_, db_, QStringLiteral("VINCODIGO")); });
}

void TFrmRelacionarFonte::escolherFonte() {
    if (data_.isEmpty())
        return;
    const std::optional<QString> code =
        escolherCodigoSagres(this, QStringLiteral("01"),
                             data_.text(QStringLiteral("CODIGO")).trimmed() + QStringLiteral(" - ") +
                                 data_.text(QStringLiteral("DESCRICAO")).trimmed());
    // A default list built by the picker is the one to check against from now on.
    if (!list_.isLoaded())
        list_.loadIfPresent(QStringLiteral("01"), listFolder_);
    if (code)
        setCurrentCode(*code);
}

bool TFrmRelacionarFonte::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyRelease)
        updateDescription();
    return CodeGridWindow::eventFilter(watched, event);
}
