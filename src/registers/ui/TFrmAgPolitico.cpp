#include "registers/ui/TFrmAgPolitico.h"

#include "registers/CpfCheck.h"
#include "registers/ui/RegisterUi.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"
#include "shell/ui/ProgramLauncher.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/WindowRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const WindowRegistration registration{"mnuAgentePolitico", [](QWidget* p) { return new TFrmAgPolitico(p); }};

} // namespace

TFrmAgPolitico::TFrmAgPolitico(QWidget* parent) : TFrmAgPolitico(Tdm::instance().connection(), parent) {}

TFrmAgPolitico::TFrmAgPolitico(QSqlDatabase db, QWidget* parent) : QDialog(parent), reg_(db) {
    build();
    refreshList();
    setBrowse();
}

void TFrmAgPolitico::build() {
    setObjectName(QStringLiteral("FrmAgPolitico"));
    setWindowTitle(QStringLiteral("Cadastro de Agente Político"));
    auto* root = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    root->addWidget(pages_);

    // Record page.
    auto* record = new QWidget;
    auto* form = new QFormLayout;
    auto field = [&](const QString& caption, const char* name, int maxLength) {
        auto* e = new QLineEdit(record);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        form->addRow(caption, e);
        return e;
    };
    edCodigo_ = field(QStringLiteral("Código:"), "edCodigo", 10);
    edCodigo_->setMaximumWidth(100);
    edCpf_ = field(QStringLiteral("CPF do Agente:"), "edCpf", 15);
    edCpf_->setMaximumWidth(160);
    edRg_ = field(QStringLiteral("RG do Agente:"), "edRg", 10);
    edRg_->setMaximumWidth(160);
    edOrgao_ = field(QStringLiteral("Órgão Expeditor:"), "edOrgao", 10);
    edOrgao_->setMaximumWidth(160);
    edNome_ = field(QStringLiteral("Nome do Agente:"), "edNome", 60);
    edMunicipio_ = field(QStringLiteral("Cidade:"), "edMunicipio", 60);
    edUf_ = field(QStringLiteral("UF:"), "edUf", 2);
    edUf_->setMaximumWidth(50);
    edEmail_ = field(QStringLiteral("e-mail:"), "edEmail", 50);
    cboTipo_ = new QComboBox(record);
    cboTipo_->setObjectName(QStringLiteral("cboTipo"));
    for (const AgentKind& k : agentKinds())
        cboTipo_->addItem(k.name, k.code);
    cboTipo_->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Tipo de Agente Político"), cboTipo_);
    edData_ = makeDateField(record);
    edData_->setObjectName(QStringLiteral("edData"));
    form->addRow(QStringLiteral("Data Cadastro:"), edData_);

    auto* warning =
        new QLabel(QStringLiteral("Atenção! A Data de Cadastro será Usada para que o sistema Exporte as Informações do "
                                  "\nCadastro do Agente Político portanto se quiser que os Cadastros sejam exportados em "
                                  "\njaneiro de 2010, preencha esse campo com uma Data dentro da mesma Referência "
                                  "\nex.: 01/01/2010."),
                   record);
    warning->setStyleSheet(QStringLiteral("color: #a00000;"));
    auto* recordLayout = new QVBoxLayout(record);
    recordLayout->addLayout(form);
    recordLayout->addWidget(warning);
    recordLayout->addStretch();
    pages_->addTab(record, QStringLiteral(" Cadastro "));

    keys_ = new FieldKeys(this);
    const QList<QWidget*> fields{edCodigo_, edCpf_, edRg_,    edOrgao_, edNome_,
                                 edMunicipio_, edUf_, edEmail_, cboTipo_, edData_};
    keys_->setFields(fields);
    keys_->setCheck(edCpf_, [this] { return checkCpf(); });
    for (QWidget* w : fields)
        w->installEventFilter(keys_);

    // List page.
    auto* listPage = new QWidget;
    auto* listLayout = new QVBoxLayout(listPage);
    auto* title = new QLabel(QStringLiteral("Visualizar Cadastros"), listPage);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    listLayout->addWidget(title);
    listLayout->addWidget(new QLabel(QStringLiteral("Clique no título da coluna para ordenar"), listPage));
    listModel_ = new QStandardItemModel(this);
    grid_ = makeGrid(listModel_, listPage);
    grid_->setObjectName(QStringLiteral("grdLista"));
    listLayout->addWidget(grid_, 1);
    lblContador_ = new QLabel(QStringLiteral(".: 0 Registros encontrados."), listPage);
    listLayout->addWidget(lblContador_);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Compo para Pesquisa:"), listPage));
    edPesquisa_ = new QLineEdit(listPage);
    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    search->addWidget(edPesquisa_, 1);
    rbCodigo_ = new QRadioButton(QStringLiteral("&Código"), listPage);
    rbDescricao_ = new QRadioButton(QStringLiteral("&Descrição"), listPage);
    rbDescricao_->setChecked(true);
    search->addWidget(rbCodigo_);
    search->addWidget(rbDescricao_);
    btnPesquisar_ = makeButton(QStringLiteral("Pesquisar"), "btnPesquisar", listPage);
    search->addWidget(btnPesquisar_);
    listLayout->addLayout(search);
    pages_->addTab(listPage, QStringLiteral(" Visualizar "));

    // Buttons.
    auto* buttons = new QHBoxLayout;
    auto* btnInserir = makeButton(QStringLiteral("&Inserir"), "btnInserir", this);
    auto* btnAlterar = makeButton(QStringLiteral("&Alterar"), "btnAlterar", this);
    auto* btnExcluir = makeButton(QStringLiteral("&Excluir"), "btnExcluir", this);
    auto* btnOk = makeButton(QStringLiteral("&Ok"), "btnOk", this);
    auto* btnCancelar = makeButton(QStringLiteral("&Cancelar"), "btnCancelar", this);
    auto* btnVoltar = makeButton(QStringLiteral("&Voltar"), "btnVoltar", this);
    for (auto* b : {btnInserir, btnAlterar, btnExcluir, btnOk, btnCancelar, btnVoltar})
        buttons->addWidget(b);
    buttons->addStretch();
    for (NavMove m : {NavMove::First, NavMove::Prior, NavMove::Next, NavMove::Last}) {
        auto* b = makeNavButton(m, this);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, m] { navigate(m); });
    }
    btnAjuda_ = makeButton(QStringLiteral("?"), "btnAjuda", this);
    btnAjuda_->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    btnAjuda_->setMaximumWidth(40);
    connect(btnAjuda_, &QPushButton::clicked, this, [] { ABRE_AJUDA(QStringLiteral("::/IDH_Topic2200.htm")); });
    buttons->addWidget(btnAjuda_);
    root->addLayout(buttons);

    connect(btnInserir, &QPushButton::clicked, this, &TFrmAgPolitico::inserir);
    connect(btnAlterar, &QPushButton::clicked, this, &TFrmAgPolitico::alterar);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmAgPolitico::excluir);
    connect(btnOk, &QPushButton::clicked, this, &TFrmAgPolitico::ok);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmAgPolitico::cancelar);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPesquisar_, &QPushButton::clicked, this, &TFrmAgPolitico::pesquisar);
    connect(edPesquisa_, &QLineEdit::returnPressed, this, &TFrmAgPolitico::pesquisar);
    connect(grid_, &QTableView::doubleClicked, this, [this] { openListRow(gridKey(grid_)); });
    resize(720, 520);
}

bool TFrmAgPolitico::checkCpf() {
    if (isValidCpf(edCpf_->text().trimmed()))
        return true;
    showMessage(QStringLiteral("CPF do Agente Político Inválido!"), QStringLiteral("Atenção"), MsgIcon::Warning);
    edCpf_->setFocus();
    return false;
}

void TFrmAgPolitico::showRecord() {
    const RegisterRecord& r = reg_.record();
    const QVariant codigo = r.value(QStringLiteral("CODIGO"));
    edCodigo_->setText(codigo.isNull() || (r.state() == RegisterRecord::State::Inserting && codigo.toInt() == 0)
                           ? QString()
                           : codigo.toString());
    edCpf_->setText(r.value(QStringLiteral("CPF")).toString());
    edRg_->setText(r.value(QStringLiteral("RG")).toString());
    edOrgao_->setText(r.value(QStringLiteral("ORGAO")).toString());
    edNome_->setText(r.value(QStringLiteral("NOME")).toString());
    edMunicipio_->setText(r.value(QStringLiteral("MUNICIPIO")).toString());
    edUf_->setText(r.value(QStringLiteral("UF")).toString());
    edEmail_->setText(r.value(QStringLiteral("EMAIL")).toString());
    cboTipo_->setCurrentIndex(cboTipo_->findData(r.value(QStringLiteral("TIPO")).toString()));
    setDateField(edData_, r.value(QStringLiteral("DATA")));
}

bool TFrmAgPolitico::readFields() {
    RegisterRecord& r = reg_.record();
    const QString code = edCodigo_->text().trimmed();
    if (code.isEmpty()) {
        r.setValue(QStringLiteral("CODIGO"), 0);
    } else {
        bool ok = false;
        const int n = code.toInt(&ok);
        if (!ok || n < 0) {
            showMessage(notANumberMessage(), QStringLiteral("Atenção"), MsgIcon::Warning);
            edCodigo_->setFocus();
            return false;
        }
        r.setValue(QStringLiteral("CODIGO"), n);
    }
    bool dateOk = true;
    const QVariant data = dateFieldValue(edData_, &dateOk);
    if (!dateOk) {
        showMessage(QStringLiteral("Data Cadastro Inválida!"), QStringLiteral("Atenção"), MsgIcon::Warning);
        edData_->setFocus();
        return false;
    }
    r.setValue(QStringLiteral("CPF"), textValue(edCpf_->text()));
    r.setValue(QStringLiteral("RG"), textValue(edRg_->text()));
    r.setValue(QStringLiteral("ORGAO"), textValue(edOrgao_->text()));
    r.setValue(QStringLiteral("NOME"), textValue(edNome_->text()));
    r.setValue(QStringLiteral("MUNICIPIO"), textValue(edMunicipio_->text()));
    r.setValue(QStringLiteral("UF"), textValue(edUf_->text()));
    r.setValue(QStringLiteral("EMAIL"), textValue(edEmail_->text()));
    r.setValue(QStringLiteral("TIPO"), textValue(cboTipo_->currentData().toString()));
    r.setValue(QStringLiteral("DATA"), data);
    return true;
}

void TFrmAgPolitico::refreshList(const SearchCondition& cond) {
    const RowTable rows = reg_.list(cond);
    if (!rows.ok()) {
        TRATA_ERRO(rows.error);
        return;
    }
    fillGrid(listModel_, rows,
             {{"CODIGO", "CODIGO"}, {"CPF", "CPF"}, {"NOME", "NOME"}, {"TIPO", "TIPO"}});
    grid_->resizeColumnsToContents();
    lblContador_->setText(QStringLiteral(".: %1 Registros encontrados.").arg(rows.rows.size()));
}

void TFrmAgPolitico::setBrowse() {
    MODO_CONSULTA(this);
    // The list search stays usable while browsing: it is what "Pesquisar" reads.
    edPesquisa_->setEnabled(true);
    edPesquisa_->setPalette(QPalette());
    btnAjuda_->setEnabled(true);
}

void TFrmAgPolitico::setEdit() {
    MODO_EDICAO(this);
    edPesquisa_->setEnabled(false);
    btnAjuda_->setEnabled(true);
}

void TFrmAgPolitico::inserir() {
    reg_.startInsert();
    showRecord();
    setEdit();
    pages_->setCurrentIndex(0);
    edCpf_->setFocus();
}

void TFrmAgPolitico::alterar() {
    if (!reg_.record().edit())
        return;
    setEdit();
    pages_->setCurrentIndex(0);
    edCpf_->setFocus();
}

void TFrmAgPolitico::excluir() {
    if (reg_.record().state() != RegisterRecord::State::Shown)
        return;
    const QString err = reg_.record().remove();
    if (!err.isEmpty())
        TRATA_ERRO(err);
    showRecord();
    refreshList();
    setBrowse();
}

void TFrmAgPolitico::ok() {
    if (!reg_.record().isEditing())
        return;
    if (!readFields())
        return;
    const QString err = reg_.record().save();
    if (!err.isEmpty()) {
        // The record stays in edit with what the user typed.
        TRATA_ERRO(err);
        return;
    }
    showRecord();
    refreshList();
    setBrowse();
}

void TFrmAgPolitico::cancelar() {
    reg_.record().cancel();
    showRecord();
    setBrowse();
}

void TFrmAgPolitico::navigate(NavMove move) {
    const RowTable list = reg_.list();
    const QVariant shown = reg_.record().hasRecord() ? reg_.record().value(QStringLiteral("CODIGO")) : QVariant();
    const int row = list.ok() ? navigationRow(list, move, QStringLiteral("CODIGO"), shown, navRow_) : -1;
    if (!list.ok() || (row >= 0 && !reg_.load(list.value(row, QStringLiteral("CODIGO"))))) {
        showMessage(QStringLiteral("Erro ao Abrir o Registro!"), QStringLiteral("Erro"), MsgIcon::Error);
        return;
    }
    if (row >= 0)
        navRow_ = row;
    showRecord();
    setBrowse();
}

void TFrmAgPolitico::pesquisar() {
    const SearchCondition cond = AgentRegister::listCondition(rbCodigo_->isChecked(), edPesquisa_->text());
    if (!cond.ok()) {
        showMessage(cond.error, QStringLiteral("Atenção"), MsgIcon::Warning);
        edPesquisa_->setFocus();
        return;
    }
    refreshList(cond);
}

void TFrmAgPolitico::openListRow(const QVariant& codigo) {
    // A record being typed is not thrown away by a click in the list.
    if (codigo.isNull() || reg_.record().isEditing())
        return;
    if (!reg_.load(codigo)) {
        showMessage(QStringLiteral("Erro ao Abrir o Registro!"), QStringLiteral("Erro"), MsgIcon::Error);
        return;
    }
    showRecord();
    setBrowse();
    pages_->setCurrentIndex(0);
}

void TFrmAgPolitico::reject() {
    if (reg_.record().isEditing())
        return;
    QDialog::reject();
}
