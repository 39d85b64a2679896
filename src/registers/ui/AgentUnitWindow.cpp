/*
 * A register window for the agents linked to budget units, serving two kinds of register chosen by
 * UnitRegisterKind: expense authorisers and unit managers. The two thin subclasses fix the kind
 * and, by default, take the shared connection. The window copies field text into m_reg.record();
 * the agent and unit codes are looked up on focus loss, on "&Ok" through readFields, or through
 * the pick windows run by m_runPick. After changes the list grid is read again from m_reg.list().
 */
#include "registers/ui/AgentUnitWindow.h"

#include "registers/BudgetUnits.h"
#include "registers/ui/RegisterUi.h"
#include "registers/ui/TFrmPesqAgentePublico.h"
#include "registers/ui/TFrmPesqUnidadeOrc.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"
#include "shell/ui/ModalBackdrop.h"
#include "shell/ui/WindowHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

// Delegates to the overload below with the application-wide connection.
TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(QWidget* parent)
    : TFrmAgPoliticoOrdenador(Tdm::instance().connection(), parent) {
}
TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(QSqlDatabase db, QWidget* parent)
    : AgentUnitWindow(db, UnitRegisterKind::Authorisers, parent) {
}

TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(QWidget* parent)
    : TFrmAgPoliticoGestorUnidade(Tdm::instance().connection(), parent) {
}
TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(QSqlDatabase db, QWidget* parent)
    : AgentUnitWindow(db, UnitRegisterKind::Managers, parent) {
}

AgentUnitWindow::AgentUnitWindow(QSqlDatabase db, UnitRegisterKind kind, QWidget* parent)
    : RegisterWindow(parent), m_db(db), m_reg(db, kind), m_year(clientFiscalYear(db)),
      m_runPick([](PickWindow* w) { return EXIBE_MODAL(w); }) {
    // The widgets must exist before refreshList fills the grid model and setBrowse sets the mode.
    build();
    refreshList();
    setBrowse();
}

void AgentUnitWindow::build() {
    const bool authorisers = m_reg.kind() == UnitRegisterKind::Authorisers;
    setObjectName(authorisers ? QStringLiteral("FrmAgPoliticoOrdenador")
                              : QStringLiteral("FrmAgPoliticoGestorUnidade"));
    setWindowTitle(authorisers ? QStringLiteral("Cadastro de Ordenador de Despesa")
                               : QStringLiteral("Cadastro de Gestores por Unidade Orçamentária "));
    auto* root = new QVBoxLayout(this);

    auto* record = new QGroupBox(this);
    auto* g = new QGridLayout(record);
    g->addWidget(new QLabel(QStringLiteral("Selecione o Agente Político:"), record), 0, 0, 1, 4);
    m_edCodigoAg = new QLineEdit(record);
    m_edCodigoAg->setObjectName(QStringLiteral("edCodigoAg"));
    m_edCodigoAg->setMaximumWidth(90);
    auto* btnAgente = makeButton(QStringLiteral("..."), "btnPesqAgente", record);
    btnAgente->setProperty("tag", kEditOnlyTag);
    btnAgente->setToolTip(QStringLiteral("Pesquisar Agente Político"));
    btnAgente->setMaximumWidth(32);
    m_edCpf = new QLineEdit(record);
    m_edCpf->setObjectName(QStringLiteral("edCpfAgente"));
    m_edCpf->setReadOnly(true);
    m_edCpf->setMaximumWidth(140);
    m_edNome = new QLineEdit(record);
    m_edNome->setObjectName(QStringLiteral("edNomeAgente"));
    m_edNome->setReadOnly(true);
    g->addWidget(m_edCodigoAg, 1, 0);
    g->addWidget(btnAgente, 1, 1);
    g->addWidget(m_edCpf, 1, 2);
    g->addWidget(m_edNome, 1, 3);

    g->addWidget(new QLabel(QStringLiteral("Selecione a Unidade Orçamentária:"), record), 2, 0, 1, 4);
    m_edUnidade = new QLineEdit(record);
    m_edUnidade->setObjectName(QStringLiteral("edUnidade"));
    // A unit code has at most 5 characters.
    m_edUnidade->setMaxLength(5);
    m_edUnidade->setMaximumWidth(90);
    auto* btnUnidade = makeButton(QStringLiteral("..."), "btnPesqUnidade", record);
    btnUnidade->setProperty("tag", kEditOnlyTag);
    btnUnidade->setToolTip(QStringLiteral("Pesquisar Unidade Orçamentária"));
    btnUnidade->setMaximumWidth(32);
    m_edNomeUnidade = new QLineEdit(record);
    m_edNomeUnidade->setObjectName(QStringLiteral("edNomeUnidade"));
    m_edNomeUnidade->setReadOnly(true);
    // Shown, never typed: Tab goes from code to code.
    for (QLineEdit* e : {m_edCpf, m_edNome, m_edNomeUnidade})
        e->setFocusPolicy(Qt::ClickFocus);
    g->addWidget(m_edUnidade, 3, 0);
    g->addWidget(btnUnidade, 3, 1);
    g->addWidget(m_edNomeUnidade, 3, 2, 1, 2);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Data Início:"), record));
    m_edDtIni = makeDateField(record);
    m_edDtIni->setObjectName(QStringLiteral("edDtIni"));
    dates->addWidget(m_edDtIni);
    dates->addSpacing(20);
    dates->addWidget(new QLabel(QStringLiteral("Data Final:"), record));
    m_edDtFim = makeDateField(record);
    m_edDtFim->setObjectName(QStringLiteral("edDtFim"));
    dates->addWidget(m_edDtFim);
    dates->addStretch();
    g->addLayout(dates, 4, 0, 1, 4);

    auto* btnTodas =
        makeButton(authorisers ? QStringLiteral("Cadastrar Ordenador para &todas as Unidade Orçamentárias")
                               : QStringLiteral("Cadastrar Gestores para &todas as Unidade Orçamentárias"),
                   "btnCadastrarTodas", record);
    btnTodas->setProperty("tag", kEditOnlyTag);
    auto* warning =
        new QLabel(authorisers ? QStringLiteral("Atenção! não cadastre o mesmo ordenador \npara a mesma "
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

    m_listModel = new QStandardItemModel(this);
    m_grid = makeGrid(m_listModel, this);
    m_grid->setObjectName(QStringLiteral("grdLista"));
    root->addWidget(m_grid, 1);

    auto* btnExcluirTodos = makeButton(QStringLiteral("E&xcluir Todos"), "btnExcluirTodos", this);
    root->addLayout(actionRow({btnExcluirTodos}, authorisers ? QStringLiteral("::/IDH_Topic2210.htm")
                                                             : QStringLiteral("::/IDH_Topic2220.htm")));

    auto* keys = new FieldKeys(this);
    keys->setFields({m_edCodigoAg, m_edUnidade, m_edDtIni, m_edDtFim});
    for (QWidget* w : {m_edCodigoAg, m_edUnidade, m_edDtIni})
        w->installEventFilter(keys);
    // The window also watches the two code fields, so losing focus runs their look-ups in
    // eventFilter.
    m_edCodigoAg->installEventFilter(this);
    m_edUnidade->installEventFilter(this);

    connect(btnExcluirTodos, &QPushButton::clicked, this, &AgentUnitWindow::excluirTodos);
    connect(btnAgente, &QPushButton::clicked, this, &AgentUnitWindow::pickAgent);
    connect(btnUnidade, &QPushButton::clicked, this, &AgentUnitWindow::pickUnit);
    connect(btnTodas, &QPushButton::clicked, this, &AgentUnitWindow::registerForEveryUnit);
    // A double click opens the row whose key the grid holds at that position.
    connect(m_grid, &QTableView::doubleClicked, this, [this] { openListRow(gridKey(m_grid)); });
    resize(960, 600);
}

bool AgentUnitWindow::eventFilter(QObject* watched, QEvent* event) {
    // Look-ups run only while a row is edited; in browse mode focus changes do nothing.
    if (event->type() == QEvent::FocusOut && m_reg.record().isEditing()) {
        if (watched == m_edCodigoAg)
            agentCodeLeft();
        else if (watched == m_edUnidade)
            unitCodeLeft();
    }
    // The event is always passed on, never consumed.
    return QDialog::eventFilter(watched, event);
}

void AgentUnitWindow::showRecord() {
    const RegisterRecord& r = m_reg.record();
    m_edCodigoAg->setText(r.value(QStringLiteral("CODIGO_AG")).toString());
    m_edCpf->setText(r.value(QStringLiteral("CPF")).toString());
    m_edNome->setText(r.value(QStringLiteral("NOME")).toString());
    m_edUnidade->setText(r.value(QStringLiteral("UNIDADE")).toString());
    m_edNomeUnidade->setText(r.value(QStringLiteral("NOME_UNIDADE")).toString());
    setDateField(m_edDtIni, r.value(QStringLiteral("DTINI")));
    setDateField(m_edDtFim, r.value(QStringLiteral("DTFIM")));
}

bool AgentUnitWindow::readFields() {
    // The unit check below is skipped by registerForEveryUnit, which calls readFieldsButUnit
    // directly.
    if (!readFieldsButUnit())
        return false;
    // The export finds the row by its unit's SAGRES code: a row without one is refused.
    const QString unitProblem = sagresUnitProblem(m_reg.record().value(QStringLiteral("UNIDADE")));
    if (unitProblem.isEmpty())
        return true;
    showMessage(unitProblem, QStringLiteral("Atenção"), MsgIcon::Warning);
    m_edUnidade->setFocus();
    return false;
}

bool AgentUnitWindow::readFieldsButUnit() {
    RegisterRecord& r = m_reg.record();
    // "&Ok" runs the look-ups of the code fields too: a code typed and not
    // left (Alt+O) would otherwise be stored without its agent or unit.
    const QString agent = m_edCodigoAg->text().trimmed();
    // Example: typing 12 and pressing Alt+O leaves CODIGO_AG on its old value, so the look-up runs
    // here before anything is stored.
    if (!agent.isEmpty() && agent != r.value(QStringLiteral("CODIGO_AG")).toString())
        agentCodeLeft();
    // A code that was not found leaves CODIGO_AG null; agentCodeLeft has already shown its
    // message, so focus just goes back.
    if (!agent.isEmpty() && r.value(QStringLiteral("CODIGO_AG")).isNull()) {
        m_edCodigoAg->setFocus();
        return false;
    }
    const QString unit = m_edUnidade->text().trimmed();
    if (!unit.isEmpty() && unit != r.value(QStringLiteral("UNIDADE")).toString())
        unitCodeLeft();
    if (!unit.isEmpty() && r.value(QStringLiteral("UNIDADE")).isNull()) {
        m_edUnidade->setFocus();
        return false;
    }
    bool ok = true;
    // ok comes back false for an invalid date; a null value is let through, and the order check
    // below skips it.
    const QVariant start = dateFieldValue(m_edDtIni, &ok);
    if (!ok) {
        showMessage(QStringLiteral("Data Início Inválida!"), QStringLiteral("Atenção"), MsgIcon::Warning);
        m_edDtIni->setFocus();
        return false;
    }
    const QVariant end = dateFieldValue(m_edDtFim, &ok);
    if (!ok) {
        showMessage(QStringLiteral("Data Final Inválida!"), QStringLiteral("Atenção"), MsgIcon::Warning);
        m_edDtFim->setFocus();
        return false;
    }
    // A period that ends before it starts would never match a month of the
    // export: the person would silently be missing from the files.
    if (!start.isNull() && !end.isNull() && end.toDate() < start.toDate()) {
        showMessage(QStringLiteral("A Data Final não pode ser anterior à Data Início!"),
                    QStringLiteral("Atenção"), MsgIcon::Warning);
        m_edDtFim->setFocus();
        return false;
    }
    // An emptied agent field clears the agent's code, CPF and name together.
    if (agent.isEmpty()) {
        for (const char* c : {"CODIGO_AG", "CPF", "NOME"})
            r.setValue(QString::fromLatin1(c), QVariant());
    }
    // The unit's code goes in from the field text; its name was set by the look-up.
    r.setValue(QStringLiteral("UNIDADE"), textValue(m_edUnidade->text()));
    r.setValue(QStringLiteral("DTINI"), start);
    r.setValue(QStringLiteral("DTFIM"), end);
    return true;
}

void AgentUnitWindow::refreshList() {
    const RowTable rows = m_reg.list();
    if (!rows.ok()) {
        TRATA_ERRO(rows.error);
        return;
    }
    // Titles as the user reads them; the record's code comes first, the
    // agent's code only in the managers' list.
    QList<GridColumn> columns{{"CODIGO", "Código"}};
    // Only the managers' list gets the agent's code column.
    if (m_reg.kind() == UnitRegisterKind::Managers)
        columns << GridColumn{"CODIGO_AG", "Agente"};
    columns << GridColumn{"CPF", "CPF"} << GridColumn{"NOME", "Nome do Agente"}
            << GridColumn{"UNIDADE", "Unidade"} << GridColumn{"NOME_UNIDADE", "Unidade Orçamentária"}
            << GridColumn{"DTINI", "Data Início"} << GridColumn{"DTFIM", "Data Final"};
    fillGrid(m_listModel, rows, columns);
    m_grid->resizeColumnsToContents();
    // Long names are cut to leave room for the dates; the whole name is in the cell's tooltip.
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].column.startsWith(QLatin1String("NOME")))
            m_grid->setColumnWidth(c, qMin(m_grid->columnWidth(c), 230));
}

QWidget* AgentUnitWindow::firstField() const {
    return m_edCodigoAg;
}

void AgentUnitWindow::setEdit() {
    // The base class sets the edit mode first; the three shown fields then get the read-only look.
    RegisterWindow::setEdit();
    // The agent's CPF and name and the unit's name are shown, never typed.
    for (QLineEdit* e : {m_edCpf, m_edNome, m_edNomeUnidade})
        showAsReadOnly(e);
}

QString AgentUnitWindow::deleteQuestion() const {
    return m_reg.kind() == UnitRegisterKind::Authorisers
               ? QStringLiteral("Deseja Realmente Excluir este Ordenador de Despesa?")
               : QStringLiteral("Deseja Realmente Excluir este Gestor?");
}

void AgentUnitWindow::excluirTodos() {
    // No is the default button, so Enter does not delete.
    if (!askYesNo(m_reg.deleteAllQuestion(), QStringLiteral("TCE-PI"), MsgIcon::Question, BtnNo))
        return;
    const QString err = m_reg.deleteAll();
    if (!err.isEmpty()) {
        TRATA_ERRO(err);
        return;
    }
    // After the deletion the record is emptied and the empty fields shown, so no deleted row stays
    // on screen.
    m_reg.record().clear();
    showRecord();
    refreshList();
    showMessage(QStringLiteral("Operação Realizada com Sucesso!"), QStringLiteral("TCE-PI"),
                MsgIcon::Information);
}

void AgentUnitWindow::agentCodeLeft() {
    const QString text = m_edCodigoAg->text().trimmed();
    if (text.isEmpty())
        return;
    RegisterRecord& r = m_reg.record();
    // A code already in the record whose name is filled has been looked up; a null name means it
    // still needs the look-up.
    if (text == r.value(QStringLiteral("CODIGO_AG")).toString() && !r.value(QStringLiteral("NOME")).isNull())
        return;
    const AgentLookup a = m_reg.lookupAgent(text);
    if (!a.error.isEmpty()) {
        TRATA_ERRO(a.error);
        return;
    }
    // Not found: the three agent columns are nulled and the code field emptied; found: the code is
    // shown as the look-up returns it.
    r.setValue(QStringLiteral("CODIGO_AG"), a.found ? a.codigo : QVariant());
    r.setValue(QStringLiteral("CPF"), a.found ? QVariant(a.cpf) : QVariant());
    r.setValue(QStringLiteral("NOME"), a.found ? QVariant(a.nome) : QVariant());
    m_edCodigoAg->setText(a.found ? a.codigo.toString() : QString());
    m_edCpf->setText(a.cpf);
    m_edNome->setText(a.nome);
    if (!a.found)
        showMessage(a.message, QStringLiteral("Atenção"), MsgIcon::Warning);
}

void AgentUnitWindow::unitCodeLeft() {
    const QString text = m_edUnidade->text().trimmed();
    if (text.isEmpty())
        return;
    RegisterRecord& r = m_reg.record();
    if (text == r.value(QStringLiteral("UNIDADE")).toString() &&
        !r.value(QStringLiteral("NOME_UNIDADE")).isNull())
        return;
    // Same pattern as agentCodeLeft, but the unit is looked up straight on the connection rather
    // than through m_reg.
    const UnitLookup u = lookupUnit(m_db, text);
    if (!u.error.isEmpty()) {
        TRATA_ERRO(u.error);
        return;
    }
    r.setValue(QStringLiteral("UNIDADE"), u.found ? QVariant(u.unidade) : QVariant());
    r.setValue(QStringLiteral("NOME_UNIDADE"), u.found ? QVariant(u.nome) : QVariant());
    m_edUnidade->setText(u.unidade);
    m_edNomeUnidade->setText(u.nome);
    if (!u.found)
        showMessage(QStringLiteral("Unidade Orçamentária não Encontrada!"), QStringLiteral("Atenção"),
                    MsgIcon::Warning);
}

void AgentUnitWindow::pickAgent() {
    // Outside edit mode the pick window is not opened.
    if (!m_reg.record().isEditing())
        return;
    TFrmPesqAgentePublico w(m_db, this);
    const bool chosen = m_runPick(&w) == 1;
    // A cancelled pick gives an empty map, so the lines below clear the agent's code, CPF and name
    // rather than keep them.
    const QVariantMap row = chosen ? w.selectedRow() : QVariantMap();
    RegisterRecord& r = m_reg.record();
    r.setValue(QStringLiteral("CODIGO_AG"), row.value(QStringLiteral("CODIGO")));
    r.setValue(QStringLiteral("CPF"), row.value(QStringLiteral("CPF")));
    r.setValue(QStringLiteral("NOME"), row.value(QStringLiteral("NOME")));
    m_edCodigoAg->setText(row.value(QStringLiteral("CODIGO")).toString());
    m_edCpf->setText(row.value(QStringLiteral("CPF")).toString());
    m_edNome->setText(row.value(QStringLiteral("NOME")).toString());
    m_edCodigoAg->setFocus();
}

void AgentUnitWindow::pickUnit() {
    if (!m_reg.record().isEditing())
        return;
    TFrmPesqUnidadeOrc w(m_db, m_year, this);
    const bool chosen = m_runPick(&w) == 1;
    // As in pickAgent, cancelling clears the unit's code and name.
    const QVariantMap row = chosen ? w.selectedRow() : QVariantMap();
    RegisterRecord& r = m_reg.record();
    r.setValue(QStringLiteral("UNIDADE"), row.value(QStringLiteral("UNIDADE")));
    r.setValue(QStringLiteral("NOME_UNIDADE"), row.value(QStringLiteral("NOME")));
    m_edUnidade->setText(row.value(QStringLiteral("UNIDADE")).toString());
    m_edNomeUnidade->setText(row.value(QStringLiteral("NOME")).toString());
    // Focus returns to the agent's code field, not the unit's.
    m_edCodigoAg->setFocus();
}

void AgentUnitWindow::registerForEveryUnit() {
    // Each unit comes from the list: the unit field may be empty.
    if (!m_reg.record().isEditing() || !readFieldsButUnit())
        return;
    QString dbError;
    // On success the record is reloaded by its CODIGO, so the window shows the stored row.
    if (m_reg.registerForEveryUnit(m_year, &dbError)) {
        // Every row is stored: the window ends the edit as "&Ok" does.
        m_reg.load(m_reg.record().value(QStringLiteral("CODIGO")));
        showRecord();
        refreshList();
        setBrowse();
        return;
    }
    // A false return with no database text shows no error here; the fields are redrawn from the
    // record either way.
    if (!dbError.isEmpty())
        TRATA_ERRO(dbError);
    showRecord();
}
