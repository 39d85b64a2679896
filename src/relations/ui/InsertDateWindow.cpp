/*
 * Builds the two windows that set DT_INSERIR, the export month, of ledger accounts (CONPLA_VELD)
 * and bank accounts (DESCON). The base constructor records the fiscal year. The subclass
 * constructor then calls build, opens its dataset and calls showColumns. Enter in the search field
 * and "Filtrar" both run the subclass's filtrar. "Alterar Todas" writes the chosen reference's
 * first day into every shown row, and saving writes the grid back to the setup's table.
 */
#include "relations/ui/InsertDateWindow.h"

#include "relations/GridSave.h"
#include "relations/InsertDates.h"
#include "relations/RelationCodes.h"
#include "relations/ui/MarkedGrid.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"
#include "shell/ui/ProgramLauncher.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString dateField = QStringLiteral("DT_INSERIR");

// Yields the year as text, such as "2011", or an empty text when the client record holds no valid
// year.
QString fiscalYearOf(QSqlDatabase db) {
    const QDate start = fiscalYearStart(db);
    return start.isValid() ? QString::number(start.year()) : QString();
}
} // namespace

InsertDateWindow::InsertDateWindow(QSqlDatabase db, Setup setup, QWidget* parent)
    : RelationWindow(parent), m_db(std::move(db)), m_setup(std::move(setup)) {
    setWindowTitle(m_setup.title);
    resize(900, 600);
    // The layout is installed on the window here, and build later gets it back through layout()
    // with a cast.
    new QVBoxLayout(this);
    addHeading(m_setup.heading);
    // The year must be known before build fills the reference box.
    m_mexer = fiscalYearOf(m_db);
}

void InsertDateWindow::build(QWidget* extra) {
    auto* root = static_cast<QVBoxLayout*>(layout());
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Conta:"), this));
    m_edConta = new QLineEdit(this);
    m_edConta->setObjectName(QStringLiteral("edConta"));
    m_edConta->setMaximumWidth(180);
    connect(m_edConta, &QLineEdit::returnPressed, this, [this] { filtrar(); });
    search->addWidget(m_edConta);
    auto* filtrarBtn = button(QStringLiteral("Filtrar"), "btnFiltrar");
    connect(filtrarBtn, &QPushButton::clicked, this, [this] { filtrar(); });
    search->addWidget(filtrarBtn);
    // The bank window passes its entity group here; the ledger window passes nothing.
    if (extra)
        search->addWidget(extra);
    search->addStretch();
    root->addLayout(search);

    m_model = new MarkedModel(&m_data, this);
    m_model->markedField = dateField;
    // Rows whose date is null are marked in the date column.
    m_model->invalid = [this](int row) { return m_data.valueAt(row, dateField).isNull(); };
    m_grid = makeMarkedGrid(this, m_model, "grdContas");
    root->addWidget(m_grid, 1);

    auto* reference =
        new QGroupBox(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), this);
    auto* referenceRow = new QHBoxLayout(reference);
    m_cboReferencia = new QComboBox(reference);
    m_cboReferencia->setObjectName(QStringLiteral("cboReferencia"));
    // The blank first entry leaves no reference chosen. referenceDate gives an invalid date for
    // it, so "Alterar Todas" warns instead of writing.
    m_cboReferencia->addItem(QString());
    m_cboReferencia->addItems(fiscalReferences(m_mexer));
    referenceRow->addWidget(m_cboReferencia);
    auto* todas = button(QStringLiteral("Alterar Todas"), "btnAlterarTodas");
    connect(todas, &QPushButton::clicked, this, &InsertDateWindow::alterarTodas);
    referenceRow->addWidget(todas);
    referenceRow->addWidget(new QLabel(QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\n"
                                                      "Deseja que Conta seja Exportada para o SAGRES."),
                                       reference));
    referenceRow->addStretch();
    root->addWidget(reference);

    // The save row runs salvar, which writes to m_setup.table.
    addSaveRow(m_setup.helpTopic, [this] { salvar(); });
}

void InsertDateWindow::showColumns(const QList<QPair<QString, QString>>& columns) {
    QStringList names;
    for (const auto& [field, title] : columns) {
        // Each title becomes the dataset field's display label, and the list order becomes the
        // grid's column order.
        m_data.field(field).displayLabel = title;
        names << field;
    }
    m_model->setColumns(names);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The current index is set only when there are rows, on row 0 and column 0.
    m_data.first();
    if (!m_data.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void InsertDateWindow::alterarTodas() {
    // With the year "2011", choosing "03.2011" gives 1 March 2011.
    const QDate date = referenceDate(m_cboReferencia->currentText(), m_mexer);
    if (!date.isValid()) {
        showMessage(QStringLiteral("Data Inválida!"), QStringLiteral("Atenção"), MsgIcon::Warning);
        m_cboReferencia->setFocus();
        return;
    }
    // The rows only change in memory; nothing reaches the database until Salvar.
    setInsertDateOfShownRows(m_data, date);
}

bool InsertDateWindow::salvar() {
    // Focusing the grid first makes an edit still open in a cell be committed before saveGrid
    // runs.
    m_grid->setFocus();
    const bool saved = saveGrid(m_data, m_db, m_setup.table,
                                QStringLiteral("Informações Salvas Com Sucesso!"), QStringLiteral("Atenção"));
    // The grid is put back on the row the dataset ended on after saving, keeping its column.
    if (m_data.recNo() >= 0)
        m_grid->setCurrentIndex(m_model->index(m_data.recNo(), qMax(0, m_grid->currentIndex().column())));
    return saved;
}

// ---- ledger accounts ---------------------------------------------------------------

TfrmContaContabilPI::TfrmContaContabilPI(QWidget* parent)
    : TfrmContaContabilPI(Tdm::instance().connection(), parent) {
}

TfrmContaContabilPI::TfrmContaContabilPI(QSqlDatabase db, QWidget* parent)
    : InsertDateWindow(db,
                       {QStringLiteral("Acerta Elenco Contábil para Exportar para o  SAGRES"),
                        QStringLiteral("Elenco de Conta Contábil "), QStringLiteral("CONPLA_VELD"),
                        QStringLiteral("::/IDH_Topic2290.htm")},
                       parent) {
    setObjectName(QStringLiteral("frmContaContabilPI"));
    // No extra widget is passed, so the search row holds only the account field and "Filtrar".
    build(nullptr);
    // When opening fails, the error is shown and the window stays with an empty grid and no
    // columns chosen.
    if (!openLedgerAccounts(dataset(), this->db())) {
        TRATA_ERRO(dataset().lastError());
        return;
    }
    showColumns({{QStringLiteral("DT_INSERIR"), QStringLiteral("DATA")},
                 {QStringLiteral("CONTA"), QStringLiteral("CONTA")},
                 {QStringLiteral("TITCO"), QStringLiteral("TITCO")},
                 {QStringLiteral("D_C"), QStringLiteral("D_C")}});
    // Column 2 is TITCO in the order passed to showColumns, and it takes the spare width.
    grid()->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void TfrmContaContabilPI::filtrar() {
    // filterLedgerAccounts is given no database, so it narrows the rows already loaded by their
    // CONTA prefix.
    filterLedgerAccounts(dataset(), searchField()->text());
}

// ---- bank accounts ---------------------------------------------------------------

TfrmContaCorrentePI::TfrmContaCorrentePI(QWidget* parent)
    : TfrmContaCorrentePI(Tdm::instance().connection(), parent) {
}

TfrmContaCorrentePI::TfrmContaCorrentePI(QSqlDatabase db, QWidget* parent)
    : InsertDateWindow(db,
                       {QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"),
                        QStringLiteral("Relação de Contas Corrente"), QStringLiteral("DESCON"),
                        QStringLiteral("::/IDH_Topic2300.htm")},
                       parent) {
    setObjectName(QStringLiteral("frmContaCorrentePI"));
    // The entity group is built before build so that it can be placed in the search row.
    auto* entityGroup = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    auto* entityRow = new QHBoxLayout(entityGroup);
    m_cboEntidade = new QComboBox(entityGroup);
    m_cboEntidade->setObjectName(QStringLiteral("cboEntidade"));
    m_cboEntidade->setMinimumWidth(260);
    entityRow->addWidget(m_cboEntidade);
    build(entityGroup);
    QStringList entities;
    QString error;
    // A failure is reported, but the window still opens with the bank accounts and whatever
    // entries were gathered.
    if (!entityChoices(this->db(), &entities, &error))
        TRATA_ERRO(error);
    m_cboEntidade->addItems(entities);
    // No text and entity 0 load every bank account.
    if (!openBankAccounts(dataset(), this->db())) {
        TRATA_ERRO(dataset().lastError());
        return;
    }
    showBankColumns();
}

void TfrmContaCorrentePI::showBankColumns() {
    showColumns({{QStringLiteral("DT_INSERIR"), QStringLiteral("DATA")},
                 {QStringLiteral("CONTA"), QStringLiteral("CONTA")},
                 {QStringLiteral("BANCO"), QStringLiteral("BC")},
                 {QStringLiteral("AGENCIA"), QStringLiteral("AG")},
                 {QStringLiteral("RECUR"), QStringLiteral("TITULO")},
                 {QStringLiteral("BALCO"), QStringLiteral("PLANO")},
                 {QStringLiteral("EMPRESA"), QStringLiteral("EP")},
                 {QStringLiteral("NOME"), QStringLiteral("ENTIDADE")}});
    // Column 7 is NOME, the entity's name, and it takes the spare width.
    grid()->horizontalHeader()->setSectionResizeMode(7, QHeaderView::Stretch);
}

void TfrmContaCorrentePI::filtrar() {
    // Reopening replaces the rows, so the filter stops when dropPendingEdits returns false and
    // leaves the dataset and its edits unchanged.
    if (!dropPendingEdits())
        return;
    if (!openBankAccounts(dataset(), db(), searchField()->text(),
                          qMax(0, entityOfChoice(m_cboEntidade->currentText())))) {
        TRATA_ERRO(dataset().lastError());
        return;
    }
    // The columns and labels are set again for the reopened rows.
    showBankColumns();
}
