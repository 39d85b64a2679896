#include "registers/ui/AgentUnitWindow.h"

#include "registers/ui/RegisterUi.h"
#include "registers/ui/TFrmPesqAgentePublico.h"
#include "registers/ui/TFrmPesqUnidadeOrc.h"
#include "registers/BudgetUnits.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"
#include "shell/ui/ModalBackdrop.h"
#include "shell/ui/WindowHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Buttons usable only while a row is edited (MODO_EDICAO enables them).
constexpr int kEditOnlyTag = 55;

} // namespace

TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(QWidget* parent)
    : TFrmAgPoliticoOrdenador(Tdm::instance().connection(), parent) {}
TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(QSqlDatabase db, QWidget* parent)
    : AgentUnitWindow(db, UnitRegisterKind::Authorisers, parent) {}

TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(QWidget* parent)
    : TFrmAgPoliticoGestorUnidade(Tdm::instance().connection(), parent) {}
TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(QSqlDatabase db, QWidget* parent)
    : AgentUnitWindow(db, UnitRegisterKind::Managers, parent) {}

AgentUnitWindow::AgentUnitWindow(QSqlDatabase db, UnitRegisterKind kind, QWidget* parent)
    : RegisterWindow(parent), db_(db), reg_(db, kind), year_(clientFiscalYear(db)),
      runPick_([](PickWindow* w) { return EXIBE_MODAL(w); }) {
    build();
    refreshList();
    setBrowse();
}

void AgentUnitWindow::build() {
    const bool authorisers = reg_.kind() == UnitRegisterKind::Authorisers;
    setObjectName(authorisers ? QStringLiteral("FrmAgPoliticoOrdenador") : QStringLiteral("FrmAgPoliticoGestorUnidade"));
    setWindowTitle(authorisers ? QStringLiteral("Cadastro de Ordenador de Despesa")
                               : QStringLiteral("Cadastro de Gestores por Unidade Orçamentária "));
    auto* root = new QVBoxLayout(this);

    auto* record = new QGroupBox(this);
    auto* g = new QGridLayout(record);
    g->addWidget(new QLabel(QStringLiteral("Selecione o Agente Político:"), record), 0, 0, 1, 4);
    edCodigoAg_ = new QLineEdit(record);
    edCodigoAg_->setObjectName(QStringLiteral("edCodigoAg"));
    edCodigoAg_->setMaximumWidth(90);
    auto* btnAgente = makeButton(QStringLiteral("..."), "btnPesqAgente", record);
    btnAgente->setProperty("tag", kEditOnlyTag);
    btnAgente->setToolTip(QStringLiteral("Pesquisar Agente Político"));
    btnAgente->setMaximumWidth(32);
    edCpf_ = new QLineEdit(record);
    edCpf_->setObjectName(QStringLiteral("edCpfAgente"));
    edCpf_->setReadOnly(true);
    edCpf_->setMaximumWidth(140);
    edNome_ = new QLineEdit(record);
    edNome_->setObjectName(QStringLiteral("edNomeAgente"));
    edNome_->setReadOnly(true);
    g->addWidget(edCodigoAg_, 1, 0);
    g->addWidget(btnAgente, 1, 1);
    g->addWidget(edCpf_, 1, 2);
    g->addWidget(edNome_, 1, 3);

    g->addWidget(new QLabel(QStringLiteral("Selecione a Unidade Orçamentária:"), record), 2, 0, 1, 4);
    edUnidade_ = new QLineEdit(record);
    edUnidade_->setObjectName(QStringLiteral("edUnidade"));
    edUnidade_->setMaxLength(5);
    edUnidade_->setMaximumWidth(90);
    auto* btnUnidade = makeButton(QStringLiteral("..."), "btnPesqUnidade", record);
    btnUnidade->setProperty("tag", kEditOnlyTag);
    btnUnidade->setToolTip(QStringLiteral("Pesquisar Unidade Orçamentária"));
    btnUnidade->setMaximumWidth(32);
    edNomeUnidade_ = new QLineEdit(record);
    edNomeUnidade_->setObjectName(QStringLiteral("edNomeUnidade"));
    edNomeUnidade_->setReadOnly(true);
    // Shown, never typed: Tab goes from code to code.
    for (QLineEdit* e : {edCpf_, edNome_, edNomeUnidade_})
        e->setFocusPolicy(Qt::ClickFocus);
    g->addWidget(edUnidade_, 3, 0);
    g->addWidget(btnUnidade, 3, 1);
    g->addWidget(edNomeUnidade_, 3, 2, 1, 2);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Data Início:"), record));
    edDtIni_ = makeDateField(record);
    edDtIni_->setObjectName(QStringLiteral("edDtIni"));
    dates->addWidget(edDtIni_);
    dates->addSpacing(20);
    dates->addWidget(new QLabel(QStringLiteral("Data Final:"), record));
    edDtFim_ = makeDateField(record);
    edDtFim_->setObjectName(QStringLiteral("edDtFim"));
    dates->addWidget(edDtFim_);
    dates->addStretch();
    g->addLayout(dates, 4, 0, 1, 4);

    auto* btnTodas = makeButton(authorisers ? QStringLiteral("Cadastrar Ordenador para &todas as Unidade Orçamentárias")
                                              : QStringLiteral("Cadastrar Gestores para &todas as Unidade Orçamentárias"),
                                  "btnCadastrarTodas", record);
    btnTodas->setProperty("tag", kEditOnlyTag);
    auto* warning = new QLabel(authorisers ? QStringLiteral("Atenção! não cadastre o mesmo ordenador \npara a mesma "
                                                            "unidade no mesmo período!")
                                           : QStringLiteral("Atenção! não cadastre o mesmo gestor \npara a mesma "
                                                            "unidade no mesmo período!"),
                               record);
    warning->setStyleSheet(QStringLiteral("color: #a00000;"));
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(btnTodas);
    lastRow->addStretch();
    lastRow->addWidget(warning);
    g->addLayout(lastRow, 5, 0, 1, 4);
    g->setColumnStretch(3, 1);
    root->addWidget(record);

    listModel_ = new QStandardItemModel(this);
    grid_ = makeGrid(listModel_, this);
    grid_->setObjectName(QStringLiteral("grdLista"));
    root->addWidget(grid_, 1);

    auto* btnExcluirTodos = makeButton(QStringLiteral("E&xcluir Todos"), "btnExcluirTodos", this);
    root->addLayout(actionRow({btnExcluirTodos}, authorisers ? QStringLiteral("::/IDH_Topic2210.htm")
                                                            : QStringLiteral("::/IDH_Topic2220.htm")));

    auto* keys = new FieldKeys(this);
    keys->setFields({edCodigoAg_, edUnidade_, edDtIni_, edDtFim_});
    for (QWidget* w : {edCodigoAg_, edUnidade_, edDtIni_})
        w->installEventFilter(keys);
    edCodigoAg_->installEventFilter(this);
    edUnidade_->installEventFilter(this);

    connect(btnExcluirTodos, &QPushButton::clicked, this, &AgentUnitWindow::excluirTodos);
    connect(btnAgente, &QPushButton::clicked, this, &AgentUnitWindow::pickAgent);
    connect(btnUnidade, &QPushButton::clicked, this, &AgentUnitWindow::pickUnit);
    connect(btnTodas, &QPushButton::clicked, this, &AgentUnitWindow::registerForEveryUnit);
    connect(grid_, &QTableView::doubleClicked, this, [this] { openListRow(gridKey(grid_)); });
    resize(960, 600);
}

bool AgentUnitWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && reg_.record().isEditing()) {
        if (watched == edCodigoAg_)
            agentCodeLeft();
        else if (watched == edUnidade_)
            unitCodeLeft();
    }
    return QDialog::eventFilter(watched, event);
}

void AgentUnitWindow::showRecord() {
    const RegisterRecord& r = reg_.record();
    edCodigoAg_->setText(r.value(QStringLiteral("CODIGO_AG")).toString());
    edCpf_->setText(r.value(QStringLiteral("CPF")).toString());
    edNome_->setText(r.value(QStringLiteral("NOME")).toString());
    edUnidade_->setText(r.value(QStringLiteral("UNIDADE")).toString());
    edNomeUnidade_->setText(r.value(QStringLiteral("NOME_UNIDADE")).toString());
    setDateField(edDtIni_, r.value(QStringLiteral("DTINI")));
    setDateField(edDtFim_, r.value(QStringLiteral("DTFIM")));
}

bool AgentUnitWindow::readFields() {
    if (!readFieldsButUnit())
        return false;
    // The export finds the row by its unit's SAGRES code: a row without one is refused.
    const QString unitProblem = sagresUnitProblem(reg_.record().value(QStringLiteral("UNIDADE")));
    if (unitProblem.isEmpty())
        return true;
    showMessage(unitProblem, QStringLiteral("Atenção"), MsgIcon::Warning);
    edUnidade_->setFocus();
    return false;
}

bool AgentUnitWindow::readFieldsButUnit() {
    RegisterRecord& r = reg_.record();
    // "&Ok" runs the look-ups of the code fields too: a code typed and not
    // left (Alt+O) would otherwise be stored without its agent or unit.
    const QString agent = edCodigoAg_->text().trimmed();
    if (!agent.isEmpty() && agent != r.value(QStringLiteral("CODIGO_AG")).toString())
        agentCodeLeft();
    if (!agent.isEmpty() && r.value(QStringLiteral("CODIGO_AG")).isNull()) {
        edCodigoAg_->setFocus();
        return false;
    }
    const QString unit = edUnidade_->text().trimmed();
    if (!unit.isEmpty() && unit != r.value(QStringLiteral("UNIDADE")).toString())
        unitCodeLeft();
    if (!unit.isEmpty() && r.value(QStringLiteral("UNIDADE")).isNull()) {
        edUnidade_->setFocus();
        return false;
    }
    bool ok = true;
    const QVariant start = dateFieldValue(edDtIni_, &ok);
    if (!ok) {
        showMessage(QStringLiteral("Data Início Inválida!"), QStringLiteral("Atenção"), MsgIcon::Warning);
        edDtIni_->setFocus();
        return false;
    }
    const QVariant end = dateFieldValue(edDtFim_, &ok);
    if (!ok) {
        showMessage(QStringLiteral("Data Final Inválida!"), QStringLiteral("Atenção"), MsgIcon::Warning);
        edDtFim_->setFocus();
        return false;
    }
    // A period that ends before it starts would never match a month of the
    // export: the person would silently be missing from the files.
    if (!start.isNull() && !end.isNull() && end.toDate() < start.toDate()) {
        showMessage(QStringLiteral("A Data Final não pode ser anterior à Data Início!"), QStringLiteral("Atenção"),
                    MsgIcon::Warning);
        edDtFim_->setFocus();
        return false;
    }
    if (agent.isEmpty()) {
        for (const char* c : {"CODIGO_AG", "CPF", "NOME"})
            r.setValue(QString::fromLatin1(c), QVariant());
    }
    r.setValue(QStringLiteral("UNIDADE"), textValue(edUnidade_->text()));
    r.setValue(QStringLiteral("DTINI"), start);
    r.setValue(QStringLiteral("DTFIM"), end);
    return true;
}

void AgentUnitWindow::refreshList() {
    const RowTable rows = reg_.list();
    if (!rows.ok()) {
        TRATA_ERRO(rows.error);
        return;
    }
    // Titles as the user reads them; the record's code comes first, the
    // agent's code only in the managers' list.
    QList<GridColumn> columns{{"CODIGO", "Código"}};
    if (reg_.kind() == UnitRegisterKind::Managers)
        columns << GridColumn{"CODIGO_AG", "Agente"};
    columns << GridColumn{"CPF", "CPF"} << GridColumn{"NOME", "Nome do Agente"} << GridColumn{"UNIDADE", "Unidade"}
            << GridColumn{"NOME_UNIDADE", "Unidade Orçamentária"} << GridColumn{"DTINI", "Data Início"}
            << GridColumn{"DTFIM", "Data Final"};
    fillGrid(listModel_, rows, columns);
    grid_->resizeColumnsToContents();
    // Long names are cut to leave room for the dates; the whole name is in the cell's tooltip.
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].column.startsWith(QLatin1String("NOME")))
            grid_->setColumnWidth(c, qMin(grid_->columnWidth(c), 230));
}

QWidget* AgentUnitWindow::firstField() const { return edCodigoAg_; }

void AgentUnitWindow::setEdit() {
    RegisterWindow::setEdit();
    // The agent's CPF and name and the unit's name are shown, never typed.
    for (QLineEdit* e : {edCpf_, edNome_, edNomeUnidade_})
        showAsReadOnly(e);
}

QString AgentUnitWindow::deleteQuestion() const {
    return reg_.kind() == UnitRegisterKind::Authorisers
               ? QStringLiteral("Deseja Realmente Excluir este Ordenador de Despesa?")
               : QStringLiteral("Deseja Realmente Excluir este Gestor?");
}

void AgentUnitWindow::excluirTodos() {
    if (!askYesNo(reg_.deleteAllQuestion(), QStringLiteral("TCE-PI"), MsgIcon::Question, BtnNo))
        return;
    const QString err = reg_.deleteAll();
    if (!err.isEmpty()) {
        TRATA_ERRO(err);
        return;
    }
    reg_.record().clear();
    showRecord();
    refreshList();
    showMessage(QStringLiteral("Operação Realizada com Sucesso!"), QStringLiteral("TCE-PI"), MsgIcon::Information);
}

void AgentUnitWindow::agentCodeLeft() {
    const QString text = edCodigoAg_->text().trimmed();
    if (text.isEmpty())
        return;
    RegisterRecord& r = reg_.record();
    if (text == r.value(QStringLiteral("CODIGO_AG")).toString() && !r.value(QStringLiteral("NOME")).isNull())
        return;
    const AgentLookup a = reg_.lookupAgent(text);
    if (!a.error.isEmpty()) {
        TRATA_ERRO(a.error);
        return;
    }
    r.setValue(QStringLiteral("CODIGO_AG"), a.found ? a.codigo : QVariant());
    r.setValue(QStringLiteral("CPF"), a.found ? QVariant(a.cpf) : QVariant());
    r.setValue(QStringLiteral("NOME"), a.found ? QVariant(a.nome) : QVariant());
    edCodigoAg_->setText(a.found ? a.codigo.toString() : QString());
    edCpf_->setText(a.cpf);
    edNome_->setText(a.nome);
    if (!a.found)
        showMessage(a.message, QStringLiteral("Atenção"), MsgIcon::Warning);
}

void AgentUnitWindow::unitCodeLeft() {
    const QString text = edUnidade_->text().trimmed();
    if (text.isEmpty())
        return;
    RegisterRecord& r = reg_.record();
    if (text == r.value(QStringLiteral("UNIDADE")).toString() && !r.value(QStringLiteral("NOME_UNIDADE")).isNull())
        return;
    const UnitLookup u = lookupUnit(db_, text);
    if (!u.error.isEmpty()) {
        TRATA_ERRO(u.error);
        return;
    }
    r.setValue(QStringLiteral("UNIDADE"), u.found ? QVariant(u.unidade) : QVariant());
    r.setValue(QStringLiteral("NOME_UNIDADE"), u.found ? QVariant(u.nome) : QVariant());
    edUnidade_->setText(u.unidade);
    edNomeUnidade_->setText(u.nome);
    if (!u.found)
        showMessage(QStringLiteral("Unidade Orçamentária não Encontrada!"), QStringLiteral("Atenção"),
                    MsgIcon::Warning);
}

void AgentUnitWindow::pickAgent() {
    if (!reg_.record().isEditing())
        return;
    TFrmPesqAgentePublico w(db_, this);
    const bool chosen = runPick_(&w) == 1;
    const QVariantMap row = chosen ? w.selectedRow() : QVariantMap();
    RegisterRecord& r = reg_.record();
    r.setValue(QStringLiteral("CODIGO_AG"), row.value(QStringLiteral("CODIGO")));
    r.setValue(QStringLiteral("CPF"), row.value(QStringLiteral("CPF")));
    r.setValue(QStringLiteral("NOME"), row.value(QStringLiteral("NOME")));
    edCodigoAg_->setText(row.value(QStringLiteral("CODIGO")).toString());
    edCpf_->setText(row.value(QStringLiteral("CPF")).toString());
    edNome_->setText(row.value(QStringLiteral("NOME")).toString());
    edCodigoAg_->setFocus();
}

void AgentUnitWindow::pickUnit() {
    if (!reg_.record().isEditing())
        return;
    TFrmPesqUnidadeOrc w(db_, year_, this);
    const bool chosen = runPick_(&w) == 1;
    const QVariantMap row = chosen ? w.selectedRow() : QVariantMap();
    RegisterRecord& r = reg_.record();
    r.setValue(QStringLiteral("UNIDADE"), row.value(QStringLiteral("UNIDADE")));
    r.setValue(QStringLiteral("NOME_UNIDADE"), row.value(QStringLiteral("NOME")));
    edUnidade_->setText(row.value(QStringLiteral("UNIDADE")).toString());
    edNomeUnidade_->setText(row.value(QStringLiteral("NOME")).toString());
    edCodigoAg_->setFocus();
}

void AgentUnitWindow::registerForEveryUnit() {
    // Each unit comes from the list: the unit field may be empty.
    if (!reg_.record().isEditing() || !readFieldsButUnit())
        return;
    QString dbError;
    if (reg_.registerForEveryUnit(year_, &dbError)) {
        // Every row is stored: the window ends the edit as "&Ok" does.
        reg_.load(reg_.record().value(QStringLiteral("CODIGO")));
        showRecord();
        refreshList();
        setBrowse();
        return;
    }
    if (!dbError.isEmpty())
        TRATA_ERRO(dbError);
    showRecord();
}
