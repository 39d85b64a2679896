/*
 * Lists every funding link from openFundingLinks in the grid that CodeGridWindow provides: the
 * SAGRES code column first, then the link's code and description. The base class is built with
 * VINCODIGO_TCE as its code column and calls pickCode for F2, which opens the code picker on list
 * "01" and writes the choice into the current row. The description line is refreshed on clicks,
 * row moves, row changes and key releases, and salvar saves the grid keyed on VINCODIGO.
 */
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
    : TFrmRelacionarFonte(Tdm::instance().connection(), parent) {
}

TFrmRelacionarFonte::TFrmRelacionarFonte(QSqlDatabase db, QWidget* parent, const QString& listFolder)
    : CodeGridWindow(std::move(db), listFolder, codeField, false, parent) {
    setObjectName(QStringLiteral("FrmRelacionarFonte"));
    setWindowTitle(QStringLiteral("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"));
    resize(760, 560);
    auto* root = new QVBoxLayout(this);
    addHeading(QStringLiteral("   Relação de Vinculos de Aplicação"));

    makeCodeGrid(this, "grdVinculos");
    // Mouse clicks, moves of the current row and changes to a row all refresh the description
    // line.
    connect(m_grid, &QTableView::clicked, this, &TFrmRelacionarFonte::updateDescription);
    connect(&m_data, &ClientDataset::currentChanged, this, &TFrmRelacionarFonte::updateDescription);
    connect(&m_data, &ClientDataset::rowChanged, this, &TFrmRelacionarFonte::updateDescription);
    root->addWidget(m_grid, 1);

    m_lblDescricao = addDescriptionLine();
    QHBoxLayout* buttons = addSaveRow(QStringLiteral("::/IDH_Topic2250.htm"), [this] { salvar(); });
    buttons->insertWidget(1, new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    buttons->insertWidget(2, new QLabel(QStringLiteral("F2 - para Localizar Vinculo"), this));

    // On failure the error is reported, and the window stays up with an empty grid whose columns
    // were never set.
    if (!openFundingLinks(m_data, m_db)) {
        TRATA_ERRO(m_data.lastError());
        return;
    }
    // The list may be absent here; escolherFonte tries to load it again after the picker runs.
    m_list.loadIfPresent(QStringLiteral("01"), m_listFolder);
    m_data.field(codeField).displayLabel = QStringLiteral(" SAGRES ");
    m_data.field(QStringLiteral("CODIGO")).displayLabel = QStringLiteral(" Código");
    m_data.field(QStringLiteral("DESCRICAO")).displayLabel = QStringLiteral(" Descrição");
    m_model->setColumns({codeField, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_data.first();
    // Making the first row current shows its description as soon as the window opens.
    if (!m_data.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, 0));
    updateDescription();
}

bool TFrmRelacionarFonte::salvar() {
    return saveFromGrid([this] { return saveGrid(m_data, m_db, QStringLiteral("VINCODIGO")); });
}

void TFrmRelacionarFonte::escolherFonte() {
    if (m_data.isEmpty())
        return;
    // The caption joins the trimmed code and description, e.g. "110" and "Geral" give "110 -
    // Geral", and the current code is passed in as well. An empty optional means no choice, and
    // the row is left as it was.
    const std::optional<QString> code =
        escolherCodigoSagres(this, QStringLiteral("01"),
                             m_data.text(QStringLiteral("CODIGO")).trimmed() + QStringLiteral(" - ") +
                                 m_data.text(QStringLiteral("DESCRICAO")).trimmed(),
                             {}, currentCode());
    // A default list built by the picker is the one to check against from now on.
    if (!m_list.isLoaded())
        m_list.loadIfPresent(QStringLiteral("01"), m_listFolder);
    if (code)
        setCurrentCode(*code);
}

bool TFrmRelacionarFonte::eventFilter(QObject* watched, QEvent* event) {
    // Key releases in the grid refresh the description too; the base filter still receives every
    // event.
    if (watched == m_grid && event->type() == QEvent::KeyRelease)
        updateDescription();
    return CodeGridWindow::eventFilter(watched, event);
}
