#include "export/ui/TfrmGeraArquivoTXT.h"

#include "check/ui/FindingsWindow.h"
#include "export/ErrorReport.h"
#include "export/ExportSummary.h"
#include "export/preflight/CheckReportLayout.h"
#include "export/preflight/ExportPreflight.h"
#include "export/ui/CashAccountHelp.h"
#include "export/ui/ExportListViews.h"
#include "relations/RelationCodes.h"
#include "relations/TransferParameters.h"
#include "relations/ui/TFrmPesquisaEmpresa.h"
#include "report/ReportViewer.h"
#include "shell/IniFile.h"
#include "shell/Tdm.h"
#include "shell/TextEditor.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"
#include "shell/ui/ModalBackdrop.h"
#include "shell/ui/ProgramLauncher.h"
#include "shell/ui/WaitWindow.h"
#include "shell/ui/WidgetDialogs.h"
#include "viewer/ui/DeliveryViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString section = QStringLiteral("PCEPI");

// The pre-flight checks' lists, previewed at the page's width before their
// question, and the wait window while the long January check runs.
class PreviewCheckReports : public CheckReportViewer {
public:
    void show(const CheckReport& report) override { showReport(checkReportDocument(report), ReportZoom::PageWidth); }
    void waitStarted() override { wait_ = std::make_unique<WaitWindow>(); }
    void waitFinished() override { wait_.reset(); }

private:
    std::unique_ptr<WaitWindow> wait_;
};

PreviewCheckReports& checkReports() {
    static PreviewCheckReports viewer;
    return viewer;
}

QGroupBox* group(const QString& title, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    g->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; } QGroupBox * { font-weight: normal; }"));
    return g;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumHeight(30);
    return b;
}

enum FileColumn { ColName, ColLines, ColDate, ColSize, ColPath };

} // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget* parent) : TfrmGeraArquivoTXT(Tdm::instance().connection(), parent) {}

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QSqlDatabase db, QWidget* parent)
    : QWidget(parent), db_(std::move(db)), parameterFile_(parameterFilePath()) {
    setObjectName(QStringLiteral("frmGeraArquivoTXT"));
    setWindowTitle(QStringLiteral("Gera Arquivo TXT"));
    build();
    mexer_ = ErrorReportHeader::fromClientRecord(db_).mexer;
    lblTitulo_->setText(QStringLiteral("S A G R E S  -  ") + mexer_);
    const IniFile ini(parameterFile_);
    edCaminho_->setText(ini.value(section, QStringLiteral("CAMINHO")));
    edUnidade_->setText(ini.value(section, QStringLiteral("UNIDADE")));
    setFileListShare(100);
}

// The main window may be closed with this window still inside it: what a
// close keeps is kept then too.
TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() {
    if (!kept_ && !running_)
        keepOnClose();
}

void TfrmGeraArquivoTXT::build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    lblTitulo_ = new QLabel(this);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    lblTitulo_->setFont(f);
    lblTitulo_->setStyleSheet(QStringLiteral("QLabel { background: rgb(83, 83, 83); color: white; padding: 6px; }"));
    root->addWidget(lblTitulo_);
    root->addWidget(buildInputs());

    lblPasso_ = new QLabel(this);
    lblPasso_->setObjectName(QStringLiteral("lblPasso"));
    lblPasso_->setMinimumHeight(lblPasso_->fontMetrics().height() + 4);
    root->addWidget(lblPasso_);
    pbArquivo_ = new QProgressBar(this);
    pbArquivo_->setObjectName(QStringLiteral("pbArquivo"));
    pbTotal_ = new QProgressBar(this);
    pbTotal_->setObjectName(QStringLiteral("pbTotal"));
    for (QProgressBar* bar : {pbArquivo_, pbTotal_}) {
        bar->setRange(0, 1);
        bar->setValue(0);
        bar->setMaximumHeight(16);
        bar->setTextVisible(false);
        root->addWidget(bar);
    }
    lblResumo_ = new QLabel(this);
    lblResumo_->setObjectName(QStringLiteral("lblResumo"));
    lblResumo_->setWordWrap(true);
    lblResumo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(lblResumo_);
    root->addWidget(buildLists(), 1);
}

QWidget* TfrmGeraArquivoTXT::buildInputs() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* ref = group(QStringLiteral(" Selecione a Referência "), box);
    cboMesSAGRES_ = new QComboBox(ref);
    cboMesSAGRES_->setObjectName(QStringLiteral("cboMesSAGRES"));
    cboMesSAGRES_->addItems({QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"),
                             QStringLiteral("03 - Março"), QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"),
                             QStringLiteral("06 - Junho"), QStringLiteral("07 - Julho"),
                             QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"),
                             QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),
                             QStringLiteral("12 - Dezembro")});
    cboMesSAGRES_->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    cboMesSAGRES_->setCurrentIndex(-1);
    cboMesSAGRES_->setMinimumContentsLength(14);
    connect(cboMesSAGRES_, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXT::chooseMonth);
    (new QVBoxLayout(ref))->addWidget(cboMesSAGRES_);
    grid->addWidget(ref, 0, 0);

    auto* folder = group(QStringLiteral(" Salvo Arquivos em: "), box);
    auto* folderRow = new QHBoxLayout(folder);
    edCaminho_ = new QLineEdit(folder);
    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    auto* btnPasta = button(QStringLiteral("..."), "btnPasta", folder);
    btnPasta->setToolTip(QStringLiteral("Selecione o Diretório"));
    btnPasta->setMaximumWidth(36);
    connect(btnPasta, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::escolherPasta);
    folderRow->addWidget(edCaminho_, 1);
    folderRow->addWidget(btnPasta);
    grid->addWidget(folder, 1, 0, 1, 2);

    auto* unit = group(QStringLiteral(" Unidade Gestora: "), box);
    edUnidade_ = new QLineEdit(unit);
    edUnidade_->setObjectName(QStringLiteral("edUnidade"));
    edUnidade_->setMaximumWidth(140);
    (new QVBoxLayout(unit))->addWidget(edUnidade_);
    grid->addWidget(unit, 0, 1);

    auto* entity = group(QStringLiteral(" Entidade Contábil: "), box);
    auto* entityRow = new QHBoxLayout(entity);
    edEmpresa_ = new QLineEdit(entity);
    edEmpresa_->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa_->setMaximumWidth(70);
    auto* btnEmpresa = button(QStringLiteral("..."), "btnEmpresa", entity);
    btnEmpresa->setToolTip(QStringLiteral("Pesquisa de Empresas"));
    btnEmpresa->setMaximumWidth(36);
    connect(btnEmpresa, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::escolherEmpresa);
    connect(edEmpresa_, &QLineEdit::editingFinished, this, [this] { entityTyped(); });
    lblEmpresa_ = new QLabel(entity);
    lblEmpresa_->setObjectName(QStringLiteral("lblEmpresa"));
    entityRow->addWidget(edEmpresa_);
    entityRow->addWidget(btnEmpresa);
    entityRow->addWidget(lblEmpresa_, 1);
    grid->addWidget(entity, 2, 0, 1, 2);

    auto* options = group(QStringLiteral(" Opções "), box);
    auto* optionRows = new QVBoxLayout(options);
    chINICIAL_ = new QCheckBox(QStringLiteral("Não Exportar Arquivos Iniciais"), options);
    chINICIAL_->setObjectName(QStringLiteral("chINICIAL"));
    chINICIAL_->setToolTip(displayText(QStringLiteral("01. ORÇAMENTO\r24. RESTOS INSCRITOS\r29. SALDO INICIAL")));
    chConsolidado_ = new QCheckBox(QStringLiteral("Exportar Dados Consolidados"), options);
    chConsolidado_->setObjectName(QStringLiteral("chConsolidado"));
    chConsolidado_->setChecked(true);
    chElenco_ = new QCheckBox(QStringLiteral("Exportar Elenco Contábil"), options);
    chElenco_->setObjectName(QStringLiteral("chElenco"));
    for (QCheckBox* c : {chINICIAL_, chConsolidado_, chElenco_})
        optionRows->addWidget(c);
    grid->addWidget(options, 0, 2, 3, 1);

    auto* actions = new QVBoxLayout;
    // Alt letters of their own: G, A, H and R belong to the main window's buttons.
    btnGeraArq_ = button(QStringLiteral("G&erar Arquivos"), "btnGeraArq", box);
    btnGeraArq_->setMinimumWidth(130);
    connect(btnGeraArq_, &QPushButton::clicked, this, [this] { gerarArquivos(); });
    bitParar_ = button(QStringLiteral("Ca&ncelar"), "BitParar", box);
    bitParar_->setEnabled(false);
    bitParar_->setToolTip(QStringLiteral("Interrompe a exportação depois do arquivo que está sendo gerado"));
    connect(bitParar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::cancelar);
    btnVisualizar_ = button(QStringLiteral("&Imprimir Erros"), "btnVisualizar", box);
    // The end-of-run message says "Visualizar Erros": this is that button.
    btnVisualizar_->setToolTip(QStringLiteral("Visualizar Erros: abre o relatório dos erros desta exportação, para "
                                              "imprimir ou salvar em PDF"));
    btnVisualizar_->setVisible(false);
    connect(btnVisualizar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::imprimirErros);
    btnVerificar_ = button(QStringLiteral("Verificar Entrega"), "btnVerificar", box);
    btnVerificar_->setVisible(false);
    connect(btnVerificar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::verificarEntrega);
    auto* help = button(QStringLiteral("A&juda"), "btnAjuda", box);
    help->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    connect(help, &QPushButton::clicked, this, [] { ABRE_AJUDA(QStringLiteral("::/IDH_Topic2310.htm")); });
    for (QPushButton* b : {btnGeraArq_, bitParar_, btnVisualizar_, btnVerificar_, help})
        actions->addWidget(b);
    actions->addStretch();
    grid->addLayout(actions, 0, 3, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Tab follows the screen: the inputs from the top left, then the options, then the buttons.
    const QList<QWidget*> order{cboMesSAGRES_, edUnidade_,     edCaminho_, btnPasta,    edEmpresa_,
                                btnEmpresa,    chINICIAL_,     chConsolidado_, chElenco_, btnGeraArq_,
                                bitParar_,     btnVisualizar_, btnVerificar_,  help};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    return box;
}

QWidget* TfrmGeraArquivoTXT::buildLists() {
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("splitter"));
    splitter_->setChildrenCollapsible(true);

    auto* files = new QWidget(splitter_);
    auto* filesLayout = new QVBoxLayout(files);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    lstArquivos_ = new QTreeWidget(files);
    lstArquivos_->setObjectName(QStringLiteral("lstArquivos"));
    lstArquivos_->setRootIsDecorated(false);
    lstArquivos_->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                                   QStringLiteral("Tamanho"), QStringLiteral("Arquivo Gerado em...")});
    lstArquivos_->setColumnWidth(ColName, 375);
    lstArquivos_->setColumnWidth(ColLines, 55);
    lstArquivos_->setColumnWidth(ColDate, 85);
    lstArquivos_->setColumnWidth(ColSize, 75);
    connect(lstArquivos_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { abrirArquivo(lstArquivos_->indexOfTopLevelItem(item)); });
    filesLayout->addWidget(lstArquivos_, 1);
    // The delivery viewer beside the editor: the double click stays with the editor.
    auto* visualizar = new QAction(QStringLiteral("Visualizar Campos"), lstArquivos_);
    lstArquivos_->addAction(visualizar);
    lstArquivos_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(visualizar, &QAction::triggered, this, [this] { visualizarCampos(); });
    auto* btnVisualizarCampos = button(QStringLiteral("Visualizar Campos"), "btnVisualizarCampos", files);
    connect(btnVisualizarCampos, &QPushButton::clicked, this, [this] { visualizarCampos(); });
    auto* legendRow = new QHBoxLayout;
    legendRow->addWidget(new StatusLegend(files), 1);
    legendRow->addWidget(btnVisualizarCampos, 0, Qt::AlignTop);
    filesLayout->addLayout(legendRow);

    errorModel_ = new ExportErrorModel(this);
    grdErros_ = new QTableView(splitter_);
    grdErros_->setObjectName(QStringLiteral("grdErros"));
    grdErros_->setModel(errorModel_);
    grdErros_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdErros_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdErros_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdErros_->setWordWrap(false);
    const QColor sel = ExportErrorModel::selectedRowColor();
    grdErros_->setStyleSheet(QStringLiteral("QTableView { selection-background-color: %1; selection-color: black; }")
                                 .arg(sel.name()));
    grdErros_->verticalHeader()->setVisible(false);
    grdErros_->verticalHeader()->setDefaultSectionSize(grdErros_->fontMetrics().height() + 6);
    grdErros_->setColumnWidth(0, 30);
    grdErros_->setColumnWidth(1, 40);
    grdErros_->setColumnWidth(2, 170);
    grdErros_->setColumnWidth(3, 90);
    // ERRO and SOLUÇÃO share what the window gives; the whole texts are in the tooltips.
    grdErros_->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    grdErros_->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    grdErros_->setMinimumHeight(grdErros_->verticalHeader()->defaultSectionSize() * 6);

    splitter_->addWidget(files);
    splitter_->addWidget(grdErros_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = splitter_->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        if (total <= 0)
            return;
        errorListShown_ = sizes.value(1) > 0;
        share_ = qRound(100.0 * sizes.value(0) / total);
    });
    return splitter_;
}

ExportRequest TfrmGeraArquivoTXT::request() const {
    ExportRequest r;
    r.month = cboMesSAGRES_->currentIndex() + 1;
    r.outputFolder = edCaminho_->text();
    r.unit = edUnidade_->text().trimmed();
    r.entity = edEmpresa_->text().trimmed();
    r.noInitialFiles = chINICIAL_->isChecked();
    r.consolidated = chConsolidado_->isChecked();
    r.chart = chElenco_->isChecked();
    return r;
}

void TfrmGeraArquivoTXT::chooseMonth(int index) {
    if (cboMesSAGRES_->currentIndex() != index)
        cboMesSAGRES_->setCurrentIndex(index);
    if (index < 0)
        return;
    const int month = index + 1;
    period_ = ExportPeriod::of(month, mexer_);
    chINICIAL_->setChecked(month != 1);
    chElenco_->setChecked(month == 1);
}

void TfrmGeraArquivoTXT::escolherPasta() {
    const QString folder = dialogs().pickFolder(QStringLiteral("Selecione o Diretório"), edCaminho_->text());
    if (!folder.isEmpty() && QDir(folder).exists())
        edCaminho_->setText(folder);
}

void TfrmGeraArquivoTXT::escolherEmpresa() {
    TFrmPesquisaEmpresa picker(db_, this);
    if (EXIBE_MODAL(&picker) == mrOk)
        setEntity(picker.empresa(), picker.nome(), picker.codAudesp());
}

void TfrmGeraArquivoTXT::setEntity(const QVariant& empresa, const QString& nome, const QVariant& codAudesp) {
    edEmpresa_->setText(empresa.toString());
    shownEntity_ = edEmpresa_->text().trimmed();
    lblEmpresa_->setText(nome);
    if (codAudesp.isNull() || codAudesp.toString().trimmed().isEmpty()) {
        // The previous entity's code would name the files for the wrong unit.
        edUnidade_->clear();
        showMessage(QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade "
                                   "Gestora\"\rEstão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara "
                                   "isso Utilize o Menu:\r   >Relacionamento das Tabelas\r   >    >Relacionamento "
                                   "das Entidades Contábeis (VELD - SAGRES)"),
                    QStringLiteral("Atenção"), MsgIcon::Warning);
    } else {
        edUnidade_->setText(codAudesp.toString().trimmed());
    }
    edEmpresa_->setFocus();
}

bool TfrmGeraArquivoTXT::entityTyped() {
    const QString text = edEmpresa_->text().trimmed();
    if (lookingUp_ || text == shownEntity_)
        return true;
    if (text.isEmpty()) {
        shownEntity_.clear();
        lblEmpresa_->clear();
        return true;
    }
    // The message box takes the focus, which ends the editing once more.
    lookingUp_ = true;
    ClientDataset entities;
    bool found = false;
    if (!openEntityList(entities, db_)) {
        TRATA_ERRO(entities.lastError());
    } else {
        bool isNumber = false;
        const int number = text.toInt(&isNumber);
        found = isNumber && entities.locate(QStringLiteral("EMPRESA"), number);
        if (found) {
            setEntity(entities.value(QStringLiteral("EMPRESA")), entities.value(QStringLiteral("NOME")).toString(),
                      entities.value(QStringLiteral("CODAUDESP")));
        } else {
            shownEntity_.clear();
            lblEmpresa_->clear();
            showMessage(QStringLiteral("Entidade Contábil %1 não Encontrada!").arg(text), QStringLiteral("Atenção"),
                        MsgIcon::Warning);
            edEmpresa_->setFocus();
            edEmpresa_->selectAll();
        }
    }
    lookingUp_ = false;
    return found;
}

ExportResult TfrmGeraArquivoTXT::gerarArquivos() {
    if (running_)
        return {};
    // A number typed and not left yet: its name and unit must be on screen
    // before files are named after them.
    if (!edEmpresa_->text().trimmed().isEmpty() && !entityTyped()) {
        ExportResult refused;
        refused.end = ExportEnd::InputRejected;
        refused.input = ExportInput::Entity;
        return refused;
    }
    run_ = std::make_unique<ExportRun>(db_, mexer_);
    run_->setObserver(this);
    run_->setParameterFile(parameterFile_);
    run_->setPreflight(exportPreflight(&checkReports()));
    if (runSetup_)
        runSetup_(*run_);
    errorModel_->setLog(&run_->errorLog());
    errorListShown_ = false;
    setFileListShare(100);

    running_ = true;
    btnGeraArq_->setEnabled(false);
    btnVisualizar_->setEnabled(false);
    bitParar_->setEnabled(true);
    lblResumo_->clear();
    const ExportRequest req = request();
    QElapsedTimer clock;
    clock.start();
    const ExportResult result = run_->run(req);
    running_ = false;
    bitParar_->setEnabled(false);
    btnVisualizar_->setVisible(result.end == ExportEnd::Finished && result.errorsLogged);
    lblResumo_->setText(exportSummary(result, run_->statusList(), req.outputFolder,
                                      req.unit + period_.monthYear(), clock.elapsed()));
    // The delivery just written can be checked as the court would.
    delivered_ = {};
    if (result.end == ExportEnd::Finished)
        delivered_ = {req.outputFolder, req.unit + period_.monthYear()};
    btnVerificar_->setVisible(result.end == ExportEnd::Finished);
    focusInput(result.input);
    return result;
}

void TfrmGeraArquivoTXT::focusInput(ExportInput input) {
    switch (input) {
    case ExportInput::Month:
    case ExportInput::Year:
        cboMesSAGRES_->setFocus();
        break;
    case ExportInput::Entity:
        edEmpresa_->setFocus();
        break;
    case ExportInput::Folder:
        edCaminho_->setFocus();
        break;
    case ExportInput::Unit:
        edUnidade_->setFocus();
        break;
    case ExportInput::None:
        break;
    }
}

QString TfrmGeraArquivoTXT::summary() const { return lblResumo_->text(); }

void TfrmGeraArquivoTXT::cancelar() {
    if (run_)
        run_->cancel();
    dialogs().processEvents();
}

void TfrmGeraArquivoTXT::imprimirErros() {
    if (!run_)
        return;
    ReportDocument doc;
    {
        WaitWindow wait(this);
        doc = errorReportDocument(run_->errorLog(), ErrorReportHeader::fromClientRecord(db_));
    }
    // Saved beside the files it is about.
    doc.saveFolder = edCaminho_->text();
    showReport(doc, ReportZoom::PageWidth);
}

void TfrmGeraArquivoTXT::verificarEntrega() {
    if (!delivered_.second.isEmpty())
        showDeliveryCheck(this, delivered_.first, delivered_.second);
}

bool TfrmGeraArquivoTXT::abrirArquivo(int row) {
    QTreeWidgetItem* item = lstArquivos_->topLevelItem(row);
    if (!item)
        return false;
    return openInTextEditor(item->text(ColPath));
}

bool TfrmGeraArquivoTXT::visualizarCampos(int row) {
    QTreeWidgetItem* item = row < 0 ? lstArquivos_->currentItem() : lstArquivos_->topLevelItem(row);
    const QString path = item ? item->text(ColPath) : QString();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        showMessage(QStringLiteral("Selecione na lista um arquivo já gerado."), QStringLiteral("Atenção"),
                    MsgIcon::Warning);
        return false;
    }
    showDeliveryViewer(this, path);
    return true;
}

int TfrmGeraArquivoTXT::fileListShare() const {
    return errorListShown_ ? share_ : 100;
}

bool TfrmGeraArquivoTXT::errorListVisible() const {
    return errorListShown_ && share_ < 100;
}

void TfrmGeraArquivoTXT::setFileListShare(int percent) {
    const int total = qMax(splitter_->height(), 100);
    const int files = total * qBound(0, percent, 100) / 100;
    splitter_->setSizes({files, total - files});
}

void TfrmGeraArquivoTXT::showErrorList() {
    const QString stored = IniFile(parameterFile_).value(section, QStringLiteral("PNLERRO"));
    bool ok = false;
    const int value = stored.toInt(&ok);
    // Without a share of the user's own, the error list gets half the height:
    // at 30 % it showed about four rows.
    share_ = (ok && stored != QLatin1String("99") && value >= 0 && value <= 100) ? value : 50;
    errorListShown_ = true;
    setFileListShare(share_);
}

void TfrmGeraArquivoTXT::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setFileListShare(fileListShare());
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent* event) {
    if (running_) {
        // The run is inside this window's call stack: it stops after the
        // current file, and the window can be closed then.
        cancelar();
        event->ignore();
        return;
    }
    keepOnClose();
    event->accept();
}

void TfrmGeraArquivoTXT::keepOnClose() {
    kept_ = true;
    IniFile::write(parameterFile_, section, QStringLiteral("PNLERRO"), QString::number(fileListShare()));
    if (run_) {
        QString error;
        if (!run_->saveErrorLog(&error))
            showMessage(error, QStringLiteral("Erro"), MsgIcon::Error);
    }
}

// ---- what the run reports ------------------------------------------------------

void TfrmGeraArquivoTXT::runStarted() {
    lstArquivos_->clear();
    pbArquivo_->setRange(0, 1);
    pbArquivo_->setValue(0);
    pbTotal_->setValue(0);
    lblPasso_->clear();
    btnVisualizar_->setVisible(false);
    btnVerificar_->setVisible(false);
    btnGeraArq_->setEnabled(false);
    btnVisualizar_->setEnabled(false);
}

void TfrmGeraArquivoTXT::statusChanged(const ExportStatusList& list, int row) {
    const ExportStatusRow& r = list.rows().at(row);
    QTreeWidgetItem* item = lstArquivos_->topLevelItem(row);
    if (!item) {
        item = new QTreeWidgetItem(lstArquivos_);
        item->setText(ColName, r.displayName);
    }
    item->setIcon(ColName, statusIcon(r.status));
    item->setToolTip(ColName, ExportStatusList::legend(r.status));
    if (r.lines > 0) {
        item->setText(ColLines, QString::number(r.lines));
        item->setText(ColDate, r.date);
        item->setText(ColSize, r.size);
        item->setText(ColPath, QDir::toNativeSeparators(r.path));
        item->setTextAlignment(ColLines, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(ColSize, Qt::AlignRight | Qt::AlignVCenter);
    }
    lstArquivos_->scrollToItem(item);
    lstArquivos_->setCurrentItem(item);
}

void TfrmGeraArquivoTXT::errorLogged(const ExportError&) {
    errorModel_->entryAppended();
    if (!errorListShown_)
        showErrorList();
}

void TfrmGeraArquivoTXT::overallProgress(int done, int total) {
    pbTotal_->setRange(0, qMax(total, 1));
    pbTotal_->setValue(done);
}

void TfrmGeraArquivoTXT::fileProgress(qint64 done, qint64 total) {
    if (total > 0) {
        pbArquivo_->setRange(0, int(qMin<qint64>(total, INT_MAX)));
        pbArquivo_->setValue(int(qMin(done, total)));
    } else if (done > 0) {
        pbArquivo_->setRange(0, 0); // rows read as a stream: how many is not known
    } else {
        pbArquivo_->setRange(0, 1);
        pbArquivo_->setValue(0);
    }
}

void TfrmGeraArquivoTXT::stepCaption(const QString& caption) {
    lblPasso_->setText(caption);
}

void TfrmGeraArquivoTXT::waitStarted() {
    wait_ = std::make_unique<WaitWindow>(this);
}

void TfrmGeraArquivoTXT::waitFinished() {
    wait_.reset();
}

void TfrmGeraArquivoTXT::runEnded() {
    pbArquivo_->setRange(0, 1);
    pbArquivo_->setValue(0);
    pbTotal_->setValue(0);
    lblPasso_->clear();
    btnGeraArq_->setEnabled(true);
    // "Cancelar" is for a run in progress only.
    bitParar_->setEnabled(running_);
    btnVisualizar_->setEnabled(true);
}

void TfrmGeraArquivoTXT::showCashAccountHelp() {
    openCashAccountHelp();
}

void TfrmGeraArquivoTXT::openCashAccountHelp() {
    CashAccountHelp help(this);
    EXIBE_MODAL(&help);
}
