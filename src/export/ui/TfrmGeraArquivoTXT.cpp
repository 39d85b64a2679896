/*
 * Collects the month, output folder, unit, entity and options for a data export, then runs an
 * ExportRun inside gerarArquivos and shows what that run reports through its observer callbacks:
 * file rows, errors, progress, step captions and wait windows. A vertical splitter holds the file
 * list above the error list. m_share and m_errorListShown record how the height is divided, and
 * keepOnClose writes that share to the parameter file. m_running is true only while gerarArquivos
 * is in its run call; gerarArquivos refuses to start a second run, and closeEvent cancels the run
 * instead of closing. After a run, the summary label, "Imprimir Erros" and "Verificar Entrega"
 * reflect its ExportResult.
 */
#include "export/ui/TfrmGeraArquivoTXT.h"

#include "check/ui/FindingsWindow.h"
#include "export/ErrorReport.h"
#include "export/ExportSummary.h"
#include "export/preflight/CheckReportLayout.h"
#include "export/preflight/ExportPreflight.h"
#include "export/ui/CashAccountHelp.h"
#include "export/ui/ExportListViews.h"
#include "relations/RelationCodes.h"
#include "relations/ui/TFrmPesquisaEmpresa.h"
#include "report/ReportViewer.h"
#include "shell/TcepiParameters.h"
#include "shell/Tdm.h"
#include "shell/TextEditor.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ModalBackdrop.h"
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

// The pre-flight checks' lists, previewed at the page's width before their
// question, and the wait window while the long January check runs.
class PreviewCheckReports : public CheckReportViewer {
public:
    // The check report becomes a report document and is shown fitted to the page width.
    void show(const CheckReport& report) override {
        showReport(checkReportDocument(report), ReportZoom::PageWidth);
    }
    // The wait window has no parent. Assigning a new one destroys any earlier one, and
    // waitFinished destroys the current one.
    void waitStarted() override { m_wait = std::make_unique<WaitWindow>(); }
    void waitFinished() override { m_wait.reset(); }

private:
    std::unique_ptr<WaitWindow> m_wait;
};

// One function-local static viewer is shared by every run, so the pointer that gerarArquivos hands
// to exportPreflight stays valid for as long as the program runs.
PreviewCheckReports& checkReports() {
    static PreviewCheckReports viewer;
    return viewer;
}

// The second rule puts the widgets inside the box back at normal weight, so only the group's title
// is bold.
QGroupBox* group(const QString& title, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    g->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; } QGroupBox * { font-weight: normal; }"));
    return g;
}

// Auto-default is off, so none of these buttons becomes the default button when it has focus. Each
// button gets the given object name and is at least 30 pixels high.
QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumHeight(30);
    return b;
}

// Column indices of m_lstArquivos, in header order. ColPath holds the native full path that
// abrirArquivo and visualizarCampos open.
enum FileColumn { ColName, ColLines, ColDate, ColSize, ColPath };

} // namespace

// Delegates to the other constructor, using the shared connection from Tdm.
TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget* parent)
    : TfrmGeraArquivoTXT(Tdm::instance().connection(), parent) {
}

// build() must come first, because the following lines write into its widgets. The title, folder
// and unit come from the client record and the last saved parameters. The file list gets the whole
// height until a run logs an error.
TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QSqlDatabase db, QWidget* parent)
    : QWidget(parent), m_db(std::move(db)), m_parameterFile(TcepiParameters::filePath()) {
    setObjectName(QStringLiteral("frmGeraArquivoTXT"));
    setWindowTitle(QStringLiteral("Gera Arquivo TXT"));
    build();
    m_mexer = ErrorReportHeader::fromClientRecord(m_db).mexer;
    m_lblTitulo->setText(QStringLiteral("S A G R E S  -  ") + m_mexer);
    const TcepiParameters last = TcepiParameters::read(m_parameterFile);
    m_edCaminho->setText(last.outputFolder);
    m_edUnidade->setText(last.unit);
    setFileListShare(100);
}

// The main window may be closed with this window still inside it: what a
// close keeps is kept then too.
TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() {
    // Skipped when closeEvent has already kept the settings (m_kept) or while a run is in
    // progress.
    if (!m_kept && !m_running)
        keepOnClose();
}

// Stacks the title, the inputs, the step label, the file bar, the total bar, the summary and then
// the lists. The lists get stretch 1, so they take whatever height is left.
void TfrmGeraArquivoTXT::build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    m_lblTitulo = new QLabel(this);
    m_lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = m_lblTitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    m_lblTitulo->setFont(f);
    m_lblTitulo->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(83, 83, 83); color: white; padding: 6px; }"));
    root->addWidget(m_lblTitulo);
    root->addWidget(buildInputs());

    m_lblPasso = new QLabel(this);
    m_lblPasso->setObjectName(QStringLiteral("lblPasso"));
    // Reserves one text line of height, so clearing the caption does not make the layout below it
    // jump.
    m_lblPasso->setMinimumHeight(m_lblPasso->fontMetrics().height() + 4);
    root->addWidget(m_lblPasso);
    m_pbArquivo = new QProgressBar(this);
    m_pbArquivo->setObjectName(QStringLiteral("pbArquivo"));
    m_pbTotal = new QProgressBar(this);
    m_pbTotal->setObjectName(QStringLiteral("pbTotal"));
    for (QProgressBar* bar : {m_pbArquivo, m_pbTotal}) {
        // A range of 0..1 with value 0 shows an empty bar. fileProgress uses 0..0 to switch to the
        // busy indicator.
        bar->setRange(0, 1);
        bar->setValue(0);
        bar->setMaximumHeight(16);
        bar->setTextVisible(false);
        root->addWidget(bar);
    }
    m_lblResumo = new QLabel(this);
    m_lblResumo->setObjectName(QStringLiteral("lblResumo"));
    m_lblResumo->setWordWrap(true);
    // Lets the user select and copy the summary text.
    m_lblResumo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(m_lblResumo);
    root->addWidget(buildLists(), 1);
}

// Grid layout: row 0 holds the month (column 0) and the unit (column 1). Rows 1 and 2 hold the
// folder and the entity, each spanning columns 0–1. The options fill column 2 and the buttons fill
// column 3, both spanning all three rows.
QWidget* TfrmGeraArquivoTXT::buildInputs() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* ref = group(QStringLiteral(" Selecione a Referência "), box);
    m_cboMesSAGRES = new QComboBox(ref);
    m_cboMesSAGRES->setObjectName(QStringLiteral("cboMesSAGRES"));
    m_cboMesSAGRES->addItems(
        {QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
         QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"), QStringLiteral("06 - Junho"),
         QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"),
         QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro")});
    m_cboMesSAGRES->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    // No month is chosen at the start. Until one is, request() gives month 0 and m_period keeps
    // its default.
    m_cboMesSAGRES->setCurrentIndex(-1);
    m_cboMesSAGRES->setMinimumContentsLength(14);
    connect(m_cboMesSAGRES, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXT::chooseMonth);
    (new QVBoxLayout(ref))->addWidget(m_cboMesSAGRES);
    grid->addWidget(ref, 0, 0);

    auto* folder = group(QStringLiteral(" Salvo Arquivos em: "), box);
    auto* folderRow = new QHBoxLayout(folder);
    m_edCaminho = new QLineEdit(folder);
    m_edCaminho->setObjectName(QStringLiteral("edCaminho"));
    auto* btnPasta = button(QStringLiteral("..."), "btnPasta", folder);
    btnPasta->setToolTip(QStringLiteral("Selecione o Diretório"));
    btnPasta->setMaximumWidth(36);
    connect(btnPasta, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::escolherPasta);
    folderRow->addWidget(m_edCaminho, 1);
    folderRow->addWidget(btnPasta);
    grid->addWidget(folder, 1, 0, 1, 2);

    auto* unit = group(QStringLiteral(" Unidade Gestora: "), box);
    m_edUnidade = new QLineEdit(unit);
    m_edUnidade->setObjectName(QStringLiteral("edUnidade"));
    m_edUnidade->setMaximumWidth(140);
    (new QVBoxLayout(unit))->addWidget(m_edUnidade);
    grid->addWidget(unit, 0, 1);

    auto* entity = group(QStringLiteral(" Entidade Contábil: "), box);
    auto* entityRow = new QHBoxLayout(entity);
    m_edEmpresa = new QLineEdit(entity);
    m_edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    m_edEmpresa->setMaximumWidth(70);
    auto* btnEmpresa = button(QStringLiteral("..."), "btnEmpresa", entity);
    btnEmpresa->setToolTip(QStringLiteral("Pesquisa de Empresas"));
    btnEmpresa->setMaximumWidth(36);
    connect(btnEmpresa, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::escolherEmpresa);
    // The return value of entityTyped is dropped here. gerarArquivos calls it again and uses the
    // result.
    connect(m_edEmpresa, &QLineEdit::editingFinished, this, [this] { entityTyped(); });
    m_lblEmpresa = new QLabel(entity);
    m_lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    entityRow->addWidget(m_edEmpresa);
    entityRow->addWidget(btnEmpresa);
    entityRow->addWidget(m_lblEmpresa, 1);
    grid->addWidget(entity, 2, 0, 1, 2);

    auto* options = group(QStringLiteral(" Opções "), box);
    auto* optionRows = new QVBoxLayout(options);
    m_chINICIAL = new QCheckBox(QStringLiteral("Não Exportar Arquivos Iniciais"), options);
    m_chINICIAL->setObjectName(QStringLiteral("chINICIAL"));
    m_chINICIAL->setToolTip(
        displayText(QStringLiteral("01. ORÇAMENTO\r24. RESTOS INSCRITOS\r29. SALDO INICIAL")));
    m_chConsolidado = new QCheckBox(QStringLiteral("Exportar Dados Consolidados"), options);
    m_chConsolidado->setObjectName(QStringLiteral("chConsolidado"));
    // Consolidated data is exported by default. chooseMonth changes only the other two boxes.
    m_chConsolidado->setChecked(true);
    m_chElenco = new QCheckBox(QStringLiteral("Exportar Elenco Contábil"), options);
    m_chElenco->setObjectName(QStringLiteral("chElenco"));
    for (QCheckBox* c : {m_chINICIAL, m_chConsolidado, m_chElenco})
        optionRows->addWidget(c);
    grid->addWidget(options, 0, 2, 3, 1);

    auto* actions = new QVBoxLayout;
    // Alt letters of their own: G, A, H and R belong to the main window's buttons.
    m_btnGeraArq = button(QStringLiteral("G&erar Arquivos"), "btnGeraArq", box);
    m_btnGeraArq->setMinimumWidth(130);
    connect(m_btnGeraArq, &QPushButton::clicked, this, [this] { gerarArquivos(); });
    // Stays disabled until gerarArquivos starts a run.
    m_bitParar = button(QStringLiteral("Ca&ncelar"), "BitParar", box);
    m_bitParar->setEnabled(false);
    m_bitParar->setToolTip(QStringLiteral("Interrompe a exportação depois do arquivo que está sendo gerado"));
    connect(m_bitParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::cancelar);
    m_btnVisualizar = button(QStringLiteral("&Imprimir Erros"), "btnVisualizar", box);
    // The end-of-run message says "Visualizar Erros": this is that button.
    m_btnVisualizar->setToolTip(
        QStringLiteral("Visualizar Erros: abre o relatório dos erros desta exportação, para "
                       "imprimir ou salvar em PDF"));
    // Both result buttons stay hidden until gerarArquivos shows them for a suitable result.
    m_btnVisualizar->setVisible(false);
    connect(m_btnVisualizar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::imprimirErros);
    m_btnVerificar = button(QStringLiteral("Verificar Entrega"), "btnVerificar", box);
    m_btnVerificar->setVisible(false);
    connect(m_btnVerificar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::verificarEntrega);
    auto* help = button(QStringLiteral("A&juda"), "btnAjuda", box);
    help->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    // The button and the window's own help topic point to the same page.
    connect(help, &QPushButton::clicked, this, [] { ABRE_AJUDA(QStringLiteral("::/IDH_Topic2310.htm")); });
    setHelpTopic(this, QStringLiteral("::/IDH_Topic2310.htm"));
    for (QPushButton* b : {m_btnGeraArq, m_bitParar, m_btnVisualizar, m_btnVerificar, help})
        actions->addWidget(b);
    actions->addStretch();
    grid->addLayout(actions, 0, 3, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Tab follows the screen: the inputs from the top left, then the options, then the buttons.
    const QList<QWidget*> order{m_cboMesSAGRES, m_edUnidade,     m_edCaminho,     btnPasta,   m_edEmpresa,
                                btnEmpresa,     m_chINICIAL,     m_chConsolidado, m_chElenco, m_btnGeraArq,
                                m_bitParar,     m_btnVisualizar, m_btnVerificar,  help};
    // Links each widget to the next, so the 14 widgets give 13 setTabOrder calls.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    return box;
}

QWidget* TfrmGeraArquivoTXT::buildLists() {
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    // Collapsible panes let the divider hide the error list entirely. splitterMoved then records
    // it as not shown.
    m_splitter->setChildrenCollapsible(true);

    auto* files = new QWidget(m_splitter);
    auto* filesLayout = new QVBoxLayout(files);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    m_lstArquivos = new QTreeWidget(files);
    m_lstArquivos->setObjectName(QStringLiteral("lstArquivos"));
    m_lstArquivos->setRootIsDecorated(false);
    m_lstArquivos->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"),
                                    QStringLiteral("Data"), QStringLiteral("Tamanho"),
                                    QStringLiteral("Arquivo Gerado em...")});
    m_lstArquivos->setColumnWidth(ColName, 375);
    m_lstArquivos->setColumnWidth(ColLines, 55);
    m_lstArquivos->setColumnWidth(ColDate, 85);
    m_lstArquivos->setColumnWidth(ColSize, 75);
    // A double click opens the row's ColPath in the text editor.
    connect(m_lstArquivos, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { abrirArquivo(m_lstArquivos->indexOfTopLevelItem(item)); });
    filesLayout->addWidget(m_lstArquivos, 1);
    // The delivery viewer beside the editor: the double click stays with the editor.
    auto* visualizar = new QAction(QStringLiteral("Visualizar Campos"), m_lstArquivos);
    m_lstArquivos->addAction(visualizar);
    // With ActionsContextMenu, a right click lists the actions added to the tree, here only
    // "Visualizar Campos".
    m_lstArquivos->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(visualizar, &QAction::triggered, this, [this] { visualizarCampos(); });
    auto* btnVisualizarCampos = button(QStringLiteral("Visualizar Campos"), "btnVisualizarCampos", files);
    connect(btnVisualizarCampos, &QPushButton::clicked, this, [this] { visualizarCampos(); });
    auto* legendRow = new QHBoxLayout;
    legendRow->addWidget(new StatusLegend(files), 1);
    legendRow->addWidget(btnVisualizarCampos, 0, Qt::AlignTop);
    filesLayout->addLayout(legendRow);

    // The model starts without a log. gerarArquivos gives it each new run's log.
    m_errorModel = new ExportErrorModel(this);
    m_grdErros = new QTableView(m_splitter);
    m_grdErros->setObjectName(QStringLiteral("grdErros"));
    m_grdErros->setModel(m_errorModel);
    m_grdErros->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdErros->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdErros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdErros->setWordWrap(false);
    const QColor sel = ExportErrorModel::selectedRowColor();
    // QColor::name() gives the #rrggbb form that the style sheet accepts. Selected rows keep black
    // text like the other rows.
    m_grdErros->setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: %1; selection-color: black; }")
            .arg(sel.name()));
    m_grdErros->verticalHeader()->setVisible(false);
    // Row height is the font height plus 6 pixels. The minimum height below fits six such rows.
    m_grdErros->verticalHeader()->setDefaultSectionSize(m_grdErros->fontMetrics().height() + 6);
    // Columns 0–3 have fixed widths. Columns 4 and 5 share the rest.
    m_grdErros->setColumnWidth(0, 30);
    m_grdErros->setColumnWidth(1, 40);
    m_grdErros->setColumnWidth(2, 170);
    m_grdErros->setColumnWidth(3, 90);
    // ERRO and SOLUÇÃO share what the window gives; the whole texts are in the tooltips.
    m_grdErros->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    m_grdErros->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    m_grdErros->setMinimumHeight(m_grdErros->verticalHeader()->defaultSectionSize() * 6);

    m_splitter->addWidget(files);
    m_splitter->addWidget(m_grdErros);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);
    // Records the file pane's percentage of the height. Example: sizes 300 and 100 give a total of
    // 400, so m_share becomes 75 and the list counts as shown. A bottom size of 0 marks it hidden.
    // A total of 0 returns early, which avoids dividing by zero.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = m_splitter->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        if (total <= 0)
            return;
        m_errorListShown = sizes.value(1) > 0;
        m_share = qRound(100.0 * sizes.value(0) / total);
    });
    return m_splitter;
}

// The month is the combo index plus one, so no choice gives 0. The unit and entity are trimmed;
// the folder is taken as typed.
ExportRequest TfrmGeraArquivoTXT::request() const {
    ExportRequest r;
    r.month = m_cboMesSAGRES->currentIndex() + 1;
    r.outputFolder = m_edCaminho->text();
    r.unit = m_edUnidade->text().trimmed();
    r.entity = m_edEmpresa->text().trimmed();
    r.noInitialFiles = m_chINICIAL->isChecked();
    r.consolidated = m_chConsolidado->isChecked();
    r.chart = m_chElenco->isChecked();
    return r;
}

// When called directly, setting the combo emits currentIndexChanged again. The nested call finds
// the indices equal, so there is no loop.
void TfrmGeraArquivoTXT::chooseMonth(int index) {
    if (m_cboMesSAGRES->currentIndex() != index)
        m_cboMesSAGRES->setCurrentIndex(index);
    // A negative index (no month) leaves m_period and the option boxes as they were.
    if (index < 0)
        return;
    const int month = index + 1;
    m_period = ExportPeriod::of(month, m_mexer);
    // January exports the initial files and the chart; every other month skips both.
    m_chINICIAL->setChecked(month != 1);
    m_chElenco->setChecked(month == 1);
}

// A cancelled dialog (empty result) or a folder that does not exist leaves the field unchanged.
void TfrmGeraArquivoTXT::escolherPasta() {
    const QString folder = dialogs().pickFolder(QStringLiteral("Selecione o Diretório"), m_edCaminho->text());
    if (!folder.isEmpty() && QDir(folder).exists())
        m_edCaminho->setText(folder);
}

// The picker lives on the stack. Only an OK result changes the entity.
void TfrmGeraArquivoTXT::escolherEmpresa() {
    TFrmPesquisaEmpresa picker(m_db, this);
    if (EXIBE_MODAL(&picker) == mrOk)
        setEntity(picker.empresa(), picker.nome(), picker.codAudesp());
}

// m_shownEntity holds the trimmed number now on screen. entityTyped compares against it and skips
// the lookup when the text has not changed.
void TfrmGeraArquivoTXT::setEntity(const QVariant& empresa, const QString& nome, const QVariant& codAudesp) {
    m_edEmpresa->setText(empresa.toString());
    m_shownEntity = m_edEmpresa->text().trimmed();
    m_lblEmpresa->setText(nome);
    if (codAudesp.isNull() || codAudesp.toString().trimmed().isEmpty()) {
        // The previous entity's code would name the files for the wrong unit.
        m_edUnidade->clear();
        showMessage(
            QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade "
                           "Gestora\"\rEstão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara "
                           "isso Utilize o Menu:\r   >Relacionamento das Tabelas\r   >    >Relacionamento "
                           "das Entidades Contábeis (VELD - SAGRES)"),
            QStringLiteral("Atenção"), MsgIcon::Warning);
    } else {
        // The unit field takes the trimmed code of the chosen entity.
        m_edUnidade->setText(codAudesp.toString().trimmed());
    }
    // Focus goes back to the entity field, including after the warning.
    m_edEmpresa->setFocus();
}

// Returns true when there is nothing to check: a lookup is already running, the text is unchanged,
// or the field is empty. Returns false when the list cannot be opened or the number is not found.
// Non-numeric text such as "12a" fails toInt and counts as not found.
bool TfrmGeraArquivoTXT::entityTyped() {
    const QString text = m_edEmpresa->text().trimmed();
    if (m_lookingUp || text == m_shownEntity)
        return true;
    if (text.isEmpty()) {
        m_shownEntity.clear();
        m_lblEmpresa->clear();
        return true;
    }
    // The message box takes the focus, which ends the editing once more.
    m_lookingUp = true;
    ClientDataset entities;
    bool found = false;
    // On this error path, found stays false, and the shown name and m_shownEntity are left
    // untouched.
    if (!openEntityList(entities, m_db)) {
        TRATA_ERRO(entities.lastError());
    } else {
        bool isNumber = false;
        const int number = text.toInt(&isNumber);
        found = isNumber && entities.locate(QStringLiteral("EMPRESA"), number);
        if (found) {
            setEntity(entities.value(QStringLiteral("EMPRESA")),
                      entities.value(QStringLiteral("NOME")).toString(),
                      entities.value(QStringLiteral("CODAUDESP")));
        } else {
            // Forgetting the shown entity makes the next editingFinished look the number up again.
            m_shownEntity.clear();
            m_lblEmpresa->clear();
            showMessage(QStringLiteral("Entidade Contábil %1 não Encontrada!").arg(text),
                        QStringLiteral("Atenção"), MsgIcon::Warning);
            m_edEmpresa->setFocus();
            // Selecting the text lets the user type over the rejected number.
            m_edEmpresa->selectAll();
        }
    }
    // No branch returns early, so the guard is always cleared here.
    m_lookingUp = false;
    return found;
}

// Returns a default ExportResult when a run is already going. Returns an InputRejected result
// naming the entity when the typed entity cannot be confirmed.
ExportResult TfrmGeraArquivoTXT::gerarArquivos() {
    if (m_running)
        return {};
    // A number typed and not left yet: its name and unit must be on screen
    // before files are named after them.
    if (!m_edEmpresa->text().trimmed().isEmpty() && !entityTyped()) {
        ExportResult refused;
        refused.end = ExportEnd::InputRejected;
        refused.input = ExportInput::Entity;
        return refused;
    }
    // Each call builds a new ExportRun, which replaces the previous run and its error log.
    m_run = std::make_unique<ExportRun>(m_db, m_mexer);
    m_run->setObserver(this);
    m_run->setParameterFile(m_parameterFile);
    m_run->setPreflight(exportPreflight(&checkReports()));
    // m_runSetup is an optional hook that gets the run before it starts.
    if (m_runSetup)
        m_runSetup(*m_run);
    m_errorModel->setLog(&m_run->errorLog());
    // The error list stays collapsed until errorLogged reports the first error of this run.
    m_errorListShown = false;
    setFileListShare(100);

    m_running = true;
    m_btnGeraArq->setEnabled(false);
    m_btnVisualizar->setEnabled(false);
    m_bitParar->setEnabled(true);
    m_lblResumo->clear();
    const ExportRequest req = request();
    QElapsedTimer clock;
    clock.start();
    // The whole export happens inside this call. The observer methods below are called while it is
    // on the stack.
    const ExportResult result = m_run->run(req);
    m_running = false;
    m_bitParar->setEnabled(false);
    // "Imprimir Erros" is shown only for a finished run that logged errors.
    m_btnVisualizar->setVisible(result.end == ExportEnd::Finished && result.errorsLogged);
    // The summary gets the status rows, the folder, the delivery name (unit followed by the
    // period's month and year) and the elapsed milliseconds.
    m_lblResumo->setText(exportSummary(result, m_run->statusList(), req.outputFolder,
                                       req.unit + m_period.monthYear(), clock.elapsed()));
    // The delivery just written can be checked as the court would.
    m_delivered = {};
    if (result.end == ExportEnd::Finished)
        m_delivered = {req.outputFolder, req.unit + m_period.monthYear()};
    m_btnVerificar->setVisible(result.end == ExportEnd::Finished);
    // Moves focus to the input the result names. ExportInput::None leaves focus where it is.
    focusInput(result.input);
    return result;
}

void TfrmGeraArquivoTXT::focusInput(ExportInput input) {
    switch (input) {
    // This window has no year field, so a year problem also sends focus to the month combo.
    case ExportInput::Month:
    case ExportInput::Year:
        m_cboMesSAGRES->setFocus();
        break;
    case ExportInput::Entity:
        m_edEmpresa->setFocus();
        break;
    case ExportInput::Folder:
        m_edCaminho->setFocus();
        break;
    case ExportInput::Unit:
        m_edUnidade->setFocus();
        break;
    case ExportInput::None:
        break;
    }
}

// The text of the last run's summary, or empty before any run.
QString TfrmGeraArquivoTXT::summary() const {
    return m_lblResumo->text();
}

// Asks the run to stop, then processes pending events so the window reacts while the run is still
// on the stack.
void TfrmGeraArquivoTXT::cancelar() {
    if (m_run)
        m_run->cancel();
    dialogs().processEvents();
}

// Does nothing before the first run. The wait window is scoped so that it closes before the report
// appears.
void TfrmGeraArquivoTXT::imprimirErros() {
    if (!m_run)
        return;
    ReportDocument doc;
    {
        WaitWindow wait(this);
        doc = errorReportDocument(m_run->errorLog(), ErrorReportHeader::fromClientRecord(m_db));
    }
    // Saved beside the files it is about.
    doc.saveFolder = m_edCaminho->text();
    showReport(doc, ReportZoom::PageWidth);
}

// Acts only after a finished run has set m_delivered.
void TfrmGeraArquivoTXT::verificarEntrega() {
    if (!m_delivered.second.isEmpty())
        showDeliveryCheck(this, m_delivered.first, m_delivered.second);
}

// Returns false for a row outside the list. Rows whose status had no lines have an empty ColPath.
bool TfrmGeraArquivoTXT::abrirArquivo(int row) {
    QTreeWidgetItem* item = m_lstArquivos->topLevelItem(row);
    if (!item)
        return false;
    return openInTextEditor(item->text(ColPath));
}

// A negative row uses the current item. With no item, an empty path or a file that no longer
// exists, the user gets a warning and the method returns false.
bool TfrmGeraArquivoTXT::visualizarCampos(int row) {
    QTreeWidgetItem* item = row < 0 ? m_lstArquivos->currentItem() : m_lstArquivos->topLevelItem(row);
    const QString path = item ? item->text(ColPath) : QString();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        showMessage(QStringLiteral("Selecione na lista um arquivo já gerado."), QStringLiteral("Atenção"),
                    MsgIcon::Warning);
        return false;
    }
    showDeliveryViewer(this, path);
    return true;
}

// Stays at 100 while the error list is not shown, whatever m_share holds.
int TfrmGeraArquivoTXT::fileListShare() const {
    return m_errorListShown ? m_share : 100;
}

bool TfrmGeraArquivoTXT::errorListVisible() const {
    return m_errorListShown && m_share < 100;
}

// The height is at least 100, so the split works even before the widget is laid out. Example:
// height 400 and 75 % give 300 pixels for the files and 100 for the errors. The percent is clamped
// to 0..100.
void TfrmGeraArquivoTXT::setFileListShare(int percent) {
    const int total = qMax(m_splitter->height(), 100);
    const int files = total * qBound(0, percent, 100) / 100;
    m_splitter->setSizes({files, total - files});
}

void TfrmGeraArquivoTXT::showErrorList() {
    // Without a share of the user's own, the error list gets half the height:
    // at 30 % it showed about four rows.
    m_share = TcepiParameters::read(m_parameterFile).fileListShare.value_or(50);
    m_errorListShown = true;
    setFileListShare(m_share);
}

void TfrmGeraArquivoTXT::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Reapplies the share, so the proportion holds when the window is resized.
    setFileListShare(fileListShare());
}

// Closing is refused while m_running is true. Otherwise the settings are kept and the window
// closes.
void TfrmGeraArquivoTXT::closeEvent(QCloseEvent* event) {
    if (m_running) {
        // The run is inside this window's call stack: it stops after the
        // current file, and the window can be closed then.
        cancelar();
        event->ignore();
        return;
    }
    keepOnClose();
    event->accept();
}

// m_kept stops the destructor from repeating this. Only the Divider key is written, holding
// fileListShare(): 100 when the error list is hidden. The last run's error log is saved, and a
// failure is shown as an error.
void TfrmGeraArquivoTXT::keepOnClose() {
    m_kept = true;
    TcepiParameters divider;
    divider.fileListShare = fileListShare();
    divider.write(m_parameterFile, TcepiParameters::Keys::Divider);
    if (m_run) {
        QString error;
        if (!m_run->saveErrorLog(&error))
            showMessage(error, QStringLiteral("Erro"), MsgIcon::Error);
    }
}

// ---- what the run reports ------------------------------------------------------

void TfrmGeraArquivoTXT::runStarted() {
    // Clears what the previous run showed: the file rows, both bars, the step caption and the two
    // result buttons.
    m_lstArquivos->clear();
    m_pbArquivo->setRange(0, 1);
    m_pbArquivo->setValue(0);
    m_pbTotal->setValue(0);
    m_lblPasso->clear();
    m_btnVisualizar->setVisible(false);
    m_btnVerificar->setVisible(false);
    m_btnGeraArq->setEnabled(false);
    m_btnVisualizar->setEnabled(false);
}

void TfrmGeraArquivoTXT::statusChanged(const ExportStatusList& list, int row) {
    // The row index in the list and the tree's top-level index refer to the same file.
    const ExportStatusRow& r = list.rows().at(row);
    QTreeWidgetItem* item = m_lstArquivos->topLevelItem(row);
    // With no item at that index, a new item is appended to the end of the tree. The name is set
    // only when the item is created.
    if (!item) {
        item = new QTreeWidgetItem(m_lstArquivos);
        item->setText(ColName, r.displayName);
    }
    item->setIcon(ColName, statusIcon(r.status));
    item->setToolTip(ColName, ExportStatusList::legend(r.status));
    // Lines, date, size and path are filled only for rows with at least one line. Other rows keep
    // an empty ColPath.
    if (r.lines > 0) {
        item->setText(ColLines, QString::number(r.lines));
        item->setText(ColDate, r.date);
        item->setText(ColSize, r.size);
        item->setText(ColPath, QDir::toNativeSeparators(r.path));
        item->setTextAlignment(ColLines, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(ColSize, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Keeps the file being reported visible and selected.
    m_lstArquivos->scrollToItem(item);
    m_lstArquivos->setCurrentItem(item);
}

void TfrmGeraArquivoTXT::errorLogged(const ExportError&) {
    // The model adds one row for the new entry. The first error of a run opens the error list at
    // the saved share.
    m_errorModel->entryAppended();
    if (!m_errorListShown)
        showErrorList();
}

void TfrmGeraArquivoTXT::overallProgress(int done, int total) {
    // A total of 0 would make the range 0..0, which is the busy indicator, so the maximum is at
    // least 1.
    m_pbTotal->setRange(0, qMax(total, 1));
    m_pbTotal->setValue(done);
}

void TfrmGeraArquivoTXT::fileProgress(qint64 done, qint64 total) {
    // Example: total 200 and done 250 give a range of 0..200 and a value of 200. Totals above
    // INT_MAX are capped to fit the bar's int range.
    if (total > 0) {
        m_pbArquivo->setRange(0, int(qMin<qint64>(total, INT_MAX)));
        m_pbArquivo->setValue(int(qMin(done, total)));
    } else if (done > 0) {
        m_pbArquivo->setRange(0, 0); // rows read as a stream: how many is not known
    } else {
        // No total and no progress: the bar is shown empty.
        m_pbArquivo->setRange(0, 1);
        m_pbArquivo->setValue(0);
    }
}

void TfrmGeraArquivoTXT::stepCaption(const QString& caption) {
    m_lblPasso->setText(caption);
}

void TfrmGeraArquivoTXT::waitStarted() {
    // Parented to this window. waitFinished destroys it.
    m_wait = std::make_unique<WaitWindow>(this);
}

void TfrmGeraArquivoTXT::waitFinished() {
    m_wait.reset();
}

// Resets the bars and the caption and re-enables "Gerar Arquivos" and "Imprimir Erros". Whether
// "Imprimir Erros" is visible is decided separately in gerarArquivos.
void TfrmGeraArquivoTXT::runEnded() {
    m_pbArquivo->setRange(0, 1);
    m_pbArquivo->setValue(0);
    m_pbTotal->setValue(0);
    m_lblPasso->clear();
    m_btnGeraArq->setEnabled(true);
    // "Cancelar" is for a run in progress only.
    m_bitParar->setEnabled(m_running);
    m_btnVisualizar->setEnabled(true);
}

void TfrmGeraArquivoTXT::showCashAccountHelp() {
    // The help dialog is built on the stack and shown modally, so this call returns only after the
    // dialog closes.
    openCashAccountHelp();
}

void TfrmGeraArquivoTXT::openCashAccountHelp() {
    CashAccountHelp help(this);
    EXIBE_MODAL(&help);
}
