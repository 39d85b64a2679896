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

QString fiscalYearOf(QSqlDatabase db) {
    const QDate start = fiscalYearStart(db);
    return start.isValid() ? QString::number(start.year()) : QString();
}
} // namespace

InsertDateWindow::InsertDateWindow(QSqlDatabase db, Setup setup, QWidget* parent)
    : RelationWindow(parent), db_(std::move(db)), setup_(std::move(setup)) {
    setWindowTitle(setup_.title);
    resize(900, 600);
    new QVBoxLayout(this);
    addHeading(setup_.heading);
    mexer_ = fiscalYearOf(db_);
}

void InsertDateWindow::build(QWidget* extra) {
    auto* root = static_cast<QVBoxLayout*>(layout());
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Conta:"), this));
    edConta_ = new QLineEdit(this);
    edConta_->setObjectName(QStringLiteral("edConta"));
    edConta_->setMaximumWidth(180);
    connect(edConta_, &QLineEdit::returnPressed, this, [this] { filtrar(); });
    search->addWidget(edConta_);
    auto* filtrarBtn = button(QStringLiteral("Filtrar"), "btnFiltrar");
    connect(filtrarBtn, &QPushButton::clicked, this, [this] { filtrar(); });
    search->addWidget(filtrarBtn);
    if (extra)
        search->addWidget(extra);
    search->addStretch();
    root->addLayout(search);

    model_ = new MarkedModel(&data_, this);
    model_->markedField = dateField;
    model_->invalid = [this](int row) { return data_.valueAt(row, dateField).isNull(); };
    grid_ = makeMarkedGrid(this, model_, "grdContas");
    root->addWidget(grid_, 1);

    auto* reference = new QGroupBox(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), this);
    auto* referenceRow = new QHBoxLayout(reference);
    cboReferencia_ = new QComboBox(reference);
    cboReferencia_->setObjectName(QStringLiteral("cboReferencia"));
    cboReferencia_->addItem(QString());
    cboReferencia_->addItems(fiscalReferences(mexer_));
    referenceRow->addWidget(cboReferencia_);
    auto* todas = button(QStringLiteral("Alterar Todas"), "btnAlterarTodas");
    connect(todas, &QPushButton::clicked, this, &InsertDateWindow::alterarTodas);
    referenceRow->addWidget(todas);
    referenceRow->addWidget(new QLabel(QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\n"
                                                      "Deseja que Conta seja Exportada para o SAGRES."),
                                       reference));
    referenceRow->addStretch();
    root->addWidget(reference);

    addSaveRow(setup_.helpTopic, [this] { salvar(); });
}

void InsertDateWindow::showColumns(const QList<QPair<QString, QString>>& columns) {
    QStringList names;
    for (const auto& [field, title] : columns) {
        data_.field(field).displayLabel = title;
        names << field;
    }
    model_->setColumns(names);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    data_.first();
    if (!data_.isEmpty())
        grid_->setCurrentIndex(model_->index(0, 0));
}

void InsertDateWindow::alterarTodas() {
    const QDate date = referenceDate(cboReferencia_->currentText(), mexer_);
    if (!date.isValid()) {
        showMessage(QStringLiteral("Data Inválida!"), QStringLiteral("Atenção"), MsgIcon::Warning);
        cboReferencia_->setFocus();
        return;
    }
    setInsertDateOfShownRows(data_, date);
}

bool InsertDateWindow::salvar() {
    grid_->setFocus();
    const bool saved = saveGrid(data_, db_, setup_.table, QStringLiteral("Informações Salvas Com Sucesso!"),
                                QStringLiteral("Atenção"));
    if (data_.recNo() >= 0)
        grid_->setCurrentIndex(model_->index(data_.recNo(), qMax(0, grid_->currentIndex().column())));
    return saved;
}

// ---- ledger accounts ---------------------------------------------------------------

TfrmContaContabilPI::TfrmContaContabilPI(QWidget* parent)
    : TfrmContaContabilPI(Tdm::instance().connection(), parent) {}

TfrmContaContabilPI::TfrmContaContabilPI(QSqlDatabase db, QWidget* parent)
    : InsertDateWindow(db,
                       {QStringLiteral("Acerta Elenco Contábil para Exportar para o  SAGRES"),
                        QStringLiteral("Elenco de Conta Contábil "), QStringLiteral("CONPLA_VELD"),
                        QStringLiteral("::/IDH_Topic2290.htm")},
                       parent) {
    setObjectName(QStringLiteral("frmContaContabilPI"));
    build(nullptr);
    if (!openLedgerAccounts(dataset(), this->db())) {
        TRATA_ERRO(dataset().lastError());
        return;
    }
    showColumns({{QStringLiteral("DT_INSERIR"), QStringLiteral("DATA")},
                 {QStringLiteral("CONTA"), QStringLiteral("CONTA")},
                 {QStringLiteral("TITCO"), QStringLiteral("TITCO")},
                 {QStringLiteral("D_C"), QStringLiteral("D_C")}});
    grid()->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void TfrmContaContabilPI::filtrar() {
    filterLedgerAccounts(dataset(), searchField()->text());
}

// ---- bank accounts ---------------------------------------------------------------

TfrmContaCorrentePI::TfrmContaCorrentePI(QWidget* parent)
    : TfrmContaCorrentePI(Tdm::instance().connection(), parent) {}

TfrmContaCorrentePI::TfrmContaCorrentePI(QSqlDatabase db, QWidget* parent)
    : InsertDateWindow(db,
                       {QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"),
                        QStringLiteral("Relação de Contas Corrente"), QStringLiteral("DESCON"),
                        QStringLiteral("::/IDH_Topic2300.htm")},
                       parent) {
    setObjectName(QStringLiteral("frmContaCorrentePI"));
    auto* entityGroup = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    auto* entityRow = new QHBoxLayout(entityGroup);
    cboEntidade_ = new QComboBox(entityGroup);
    cboEntidade_->setObjectName(QStringLiteral("cboEntidade"));
    cboEntidade_->setMinimumWidth(260);
    entityRow->addWidget(cboEntidade_);
    build(entityGroup);
    QStringList entities;
    QString error;
    if (!entityChoices(this->db(), &entities, &error))
        TRATA_ERRO(error);
    cboEntidade_->addItems(entities);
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
    grid()->horizontalHeader()->setSectionResizeMode(7, QHeaderView::Stretch);
}

void TfrmContaCorrentePI::filtrar() {
    if (!dropPendingEdits())
        return;
    if (!openBankAccounts(dataset(), db(), searchField()->text(), qMax(0, entityOfChoice(cboEntidade_->currentText())))) {
        TRATA_ERRO(dataset().lastError());
        return;
    }
    showBankColumns();
}
