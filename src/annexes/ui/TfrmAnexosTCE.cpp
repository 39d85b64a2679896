/*
 * Builds and drives the annex list: a month box, an entity box filled on first show, a
 * funding-link group hidden until an annex needs it, and one row per catalogue entry. A click on a
 * row passes the row, month and connection checks, then reads selection() from the controls. It
 * shows the annex's message, prints it at once behind a wait window, or opens its window through
 * runModal. After any of these it marks the row visited.
 */
#include "annexes/ui/TfrmAnexosTCE.h"

#include "annexes/FinancialStatement.h"
#include "annexes/ui/AnnexWindow.h"
#include "relations/ui/TFrmPesquisaVinculo.h"
#include "shell/Reconnect.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ModalBackdrop.h"
#include "shell/ui/WaitWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kAttention = QStringLiteral("Atenção");

// Only the title is bold; the stylesheet sets the group's children back to normal weight.
QGroupBox* group(const QString& title, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    g->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; } QGroupBox * { font-weight: normal; }"));
    return g;
}

} // namespace

TfrmAnexosTCE::TfrmAnexosTCE(QWidget* parent) : TfrmAnexosTCE(Tdm::instance().connection(), parent) {
}

TfrmAnexosTCE::TfrmAnexosTCE(QSqlDatabase db, QWidget* parent)
    : QWidget(parent), runModal(&EXIBE_MODAL), m_db(db) {
    setObjectName(QStringLiteral("frmAnexosTCE"));
    setWindowTitle(QStringLiteral("Anexos"));
    setHelpTopic(this, QStringLiteral("anexos.html"));
    // MEXER is read once here, and each selection() passes it to AnnexSelection::of.
    m_mexer = AnnexClient::read(m_db).MEXER;
    buildWindow();
}

void TfrmAnexosTCE::buildWindow() {
    auto* reference = group(QStringLiteral(" Selecione a Referência "), this);
    cboMes = new QComboBox(reference);
    cboMes->setObjectName(QStringLiteral("cboMes"));
    cboMes->addItems(annexMonthTexts());
    // With index -1 the placeholder shows, and selection() gets month 0 (-1 + 1).
    cboMes->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    cboMes->setCurrentIndex(-1);
    (new QVBoxLayout(reference))->addWidget(cboMes);

    auto* entity = group(QStringLiteral(" Selecione a Entidade(Opcional) "), this);
    cboEmpresa = new QComboBox(entity);
    cboEmpresa->setObjectName(QStringLiteral("cboEmpresa"));
    // The box holds only this item until the first show, when loadEntities clears it and fills it
    // from the database.
    cboEmpresa->addItem(QStringLiteral("00 - CONSOLIDADO"));
    (new QVBoxLayout(entity))->addWidget(cboEmpresa);

    gbVinculo = group(QStringLiteral(" Vinculo "), this);
    gbVinculo->setObjectName(QStringLiteral("gbVinculo"));
    auto* linkLabel = new QLabel(QStringLiteral("Vínculo"), gbVinculo);
    // One validator, owned by the window, serves both link fields: up to three digits, empty
    // allowed.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
    edVGrupo = new QLineEdit(gbVinculo);
    edVGrupo->setObjectName(QStringLiteral("VGRUPO"));
    edVCodigo = new QLineEdit(gbVinculo);
    edVCodigo->setObjectName(QStringLiteral("VCODIGO"));
    for (QLineEdit* e : {edVGrupo, edVCodigo}) {
        e->setValidator(digits);
        e->setMaxLength(3);
        e->setFixedWidth(48);
    }
    auto* btnVinculo = new QPushButton(gbVinculo);
    btnVinculo->setObjectName(QStringLiteral("btnVinculo"));
    btnVinculo->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnVinculo->setToolTip(QStringLiteral("Pesquisa de Vínculos"));
    auto* linkRow = new QHBoxLayout(gbVinculo);
    linkRow->addWidget(linkLabel);
    linkRow->addWidget(edVGrupo);
    linkRow->addWidget(edVCodigo);
    linkRow->addWidget(btnVinculo);
    linkRow->addStretch();
    // The group is shown only by clickRow for an annex with showsLink; every other valid click
    // hides it again.
    gbVinculo->setVisible(false);
    connect(btnVinculo, &QPushButton::clicked, this, &TfrmAnexosTCE::pesquisarVinculo);

    lstAnexos = new QTreeWidget(this);
    lstAnexos->setObjectName(QStringLiteral("lstAnexos"));
    lstAnexos->setRootIsDecorated(false);
    lstAnexos->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVOS")});
    lstAnexos->setAlternatingRowColors(true);
    lstAnexos->setIconSize(QSize(16, 16));
    const QIcon pending = style()->standardIcon(QStyle::SP_FileIcon);
    for (const AnnexEntry& a : annexCatalog()) {
        auto* item = new QTreeWidgetItem(lstAnexos, {a.name(), a.caption});
        item->setIcon(0, pending);
        // Rows that neither print nor show a message are greyed out, and clickRow also refuses
        // them through rowEnabled.
        if (!(a.printable() || a.opening == AnnexOpening::Message))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    lstAnexos->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lstAnexos->header()->setStretchLastSection(true);
    QFont bigger = lstAnexos->font();
    bigger.setPointSize(bigger.pointSize() + 1);
    lstAnexos->setFont(bigger);
    // Clicks and activation both reach clickRow with the item's top-level index.
    connect(lstAnexos, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { clickRow(lstAnexos->indexOfTopLevelItem(item)); });
    connect(lstAnexos, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { clickRow(lstAnexos->indexOfTopLevelItem(item)); });

    auto* top = new QHBoxLayout;
    top->addWidget(reference, 1);
    top->addWidget(entity, 2);
    top->addWidget(gbVinculo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lstAnexos, 1);
}

void TfrmAnexosTCE::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The entities are queried at the first show, not in the constructor.
    if (!m_loaded)
        loadEntities();
}

void TfrmAnexosTCE::loadEntities() {
    // The flag is set first, so neither chooseEntity nor a later show loads the list a second
    // time.
    m_loaded = true;
    cboEmpresa->clear();
    cboEmpresa->addItems(annexEntityTexts(m_db));
    cboEmpresa->setCurrentIndex(0);
}

AnnexSelection TfrmAnexosTCE::selection() const {
    // Month index 0..11 becomes 1..12; an unchosen month gives 0.
    AnnexSelection s = AnnexSelection::of(cboMes->currentIndex() + 1, m_mexer);
    s.setEntity(cboEmpresa->currentText());
    s.VGRUPO = edVGrupo->text().trimmed();
    s.VCODIGO = edVCodigo->text().trimmed();
    return s;
}

void TfrmAnexosTCE::chooseMonth(int month) {
    cboMes->setCurrentIndex(month - 1);
}

void TfrmAnexosTCE::chooseEntity(int index) {
    // When called before the first show, it loads the entities first, so the index refers to the
    // real entity list.
    if (!m_loaded)
        loadEntities();
    cboEmpresa->setCurrentIndex(index);
}

void TfrmAnexosTCE::setLink(const QString& group, const QString& code) {
    edVGrupo->setText(group);
    edVCodigo->setText(code);
}

void TfrmAnexosTCE::pesquisarVinculo() {
    TFrmPesquisaVinculo picker(m_db, this);
    // A cancelled picker leaves both fields unchanged.
    if (runModal(&picker) == mrOk)
        setLink(picker.vinGrupo(), picker.vinCodigo());
}

bool TfrmAnexosTCE::rowEnabled(int row) const {
    const QTreeWidgetItem* item = lstAnexos->topLevelItem(row);
    return item && (item->flags() & Qt::ItemIsEnabled);
}

bool TfrmAnexosTCE::linkVisible() const {
    // isVisibleTo(this) answers for the group itself, so it is true even while the list window is
    // hidden.
    return gbVinculo->isVisibleTo(this);
}

void TfrmAnexosTCE::markVisited(int row) {
    m_visited.insert(row);
    // The file icon set in buildWindow becomes the apply icon. visited() answers from m_visited.
    lstAnexos->topLevelItem(row)->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
}

void TfrmAnexosTCE::clickRow(int row) {
    // Out-of-range and greyed rows are ignored without a message.
    if (row < 0 || row >= annexCatalog().size() || !rowEnabled(row))
        return;
    // This is checked before the connection, so with no month chosen nothing touches the database.
    if (cboMes->currentIndex() < 0) {
        showMessage(QStringLiteral("Escolha o Mês de Referência !"), kAttention, MsgIcon::Warning);
        cboMes->setFocus();
        return;
    }
    // A connection lost since the last annex (a server restarted) is opened
    // again; when it cannot be, the message says the connection was lost.
    QString unreachable;
    if (!ensureConnection(m_db, &unreachable)) {
        TRATA_ERRO(unreachable);
        return;
    }
    // The link group belongs to the previous annex and is hidden before the new one decides.
    gbVinculo->setVisible(false);
    const AnnexEntry& annex = annexCatalog().at(row);
    // The selection is read once here, so the whole run uses the controls as they stood at the
    // click.
    const AnnexSelection s = selection();
    switch (annex.opening) {
    case AnnexOpening::Message:
        showMessage(annex.message, QStringLiteral("Relatórios"), MsgIcon::Information);
        break;
    case AnnexOpening::Direct: {
        // The run starts from the catalogue defaults, and the questions below only add to them.
        AnnexOptions options = annex.defaults();
        if (annex.code == QLatin1String("IV")) // asked before it is built, kept for the run
            options.insert(QStringLiteral("expense"), expenseBasisOption(askExpenseBasis()));
        // A yes sets the entry's questionOption to "1"; a no leaves the defaults.
        if (!annex.question.isEmpty() && askYesNo(annex.question, annex.questionCaption))
            options.insert(annex.questionOption, QStringLiteral("1"));
        auto wait = std::make_unique<WaitWindow>(this);
        // The callback given to printAnnex resets the wait window. If the callback is never
        // called, the window goes when this case ends.
        printAnnex(annex, m_db, s, options, [&wait] { wait.reset(); });
        break;
    }
    case AnnexOpening::Window: {
        std::unique_ptr<WaitWindow> wait;
        // An annex with showsLink shows the link group and no wait window. Any other keeps a wait
        // window until its modal run returns.
        if (annex.showsLink)
            gbVinculo->setVisible(true);
        else
            wait = std::make_unique<WaitWindow>(this);
        // Example: with consolidatedUntil 2010, a single entity in fiscal year 2009 gets the
        // warning, and the window still opens.
        if (annex.consolidatedUntil && !s.isConsolidated() && s.fiscalYear() < annex.consolidatedUntil)
            showMessage(QStringLiteral("Este Anexo será Emitido apenas Consolidado!"), kAttention,
                        MsgIcon::Warning);
        std::unique_ptr<AnnexWindow> window(createAnnexWindow(annex, m_db, s, this));
        // A null window skips the modal run, but the row is still marked below.
        if (window)
            runModal(window.get());
        break;
    }
    }
    // Every kind of opening reaches this line, whatever the print or window returned.
    markVisited(row);
}
