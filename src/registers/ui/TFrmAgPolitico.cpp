#include "registers/ui/TFrmAgPolitico.h"

#include "registers/ui/RegisterUi.h"
#include "shell/CpfCheck.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"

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

TFrmAgPolitico::TFrmAgPolitico(QWidget* parent) : TFrmAgPolitico(Tdm::instance().connection(), parent) {}

TFrmAgPolitico::TFrmAgPolitico(QSqlDatabase db, QWidget* parent) : RegisterWindow(parent), reg_(db) {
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

    auto* keys = new FieldKeys(this);
    const QList<QWidget*> fields{edCodigo_, edCpf_, edRg_,    edOrgao_, edNome_,
                                 edMunicipio_, edUf_, edEmail_, cboTipo_, edData_};
    keys->setFields(fields);
    keys->setCheck(edCpf_, [this] { return checkCpf(); });
    for (QWidget* w : fields)
        w->installEventFilter(keys);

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
    auto* btnPesquisar = makeButton(QStringLiteral("&Pesquisar"), "btnPesquisar", listPage);
    search->addWidget(btnPesquisar);
    listLayout->addLayout(search);
    pages_->addTab(listPage, QStringLiteral(" Visualizar "));

    root->addLayout(actionRow({}, QStringLiteral("::/IDH_Topic2200.htm")));

    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmAgPolitico::pesquisar);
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
    // "&Ok" runs the CPF check too: the field may have been left with Tab or
    // the mouse, which do not run it.
    if (!checkCpf()) {
        showRecordPage();
        return false;
    }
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

void TFrmAgPolitico::refreshList() {
    const RowTable rows = reg_.list(listCondition_);
    if (!rows.ok()) {
        TRATA_ERRO(rows.error);
        return;
    }
    fillGrid(listModel_, rows,
             {{"CODIGO", "Código"}, {"CPF", "CPF"}, {"NOME", "Nome do Agente"}, {"TIPO", "Tipo de Agente"}});
    grid_->resizeColumnsToContents();
    lblContador_->setText(QStringLiteral(".: %1 Registros encontrados.").arg(rows.rows.size()));
}

void TFrmAgPolitico::setBrowse() {
    RegisterWindow::setBrowse();
    // The list search stays usable while browsing: it is what "Pesquisar" reads.
    edPesquisa_->setEnabled(true);
    edPesquisa_->setReadOnly(false);
    edPesquisa_->setPalette(QPalette());
    for (QWidget* w : {static_cast<QWidget*>(rbCodigo_), static_cast<QWidget*>(rbDescricao_)})
        w->setEnabled(true);
}

void TFrmAgPolitico::setEdit() {
    RegisterWindow::setEdit();
    // The list search waits for the edit to end (and "&Código" would share
    // Alt+C with "&Cancelar" meanwhile).
    for (QWidget* w : {static_cast<QWidget*>(edPesquisa_), static_cast<QWidget*>(rbCodigo_),
                       static_cast<QWidget*>(rbDescricao_)})
        w->setEnabled(false);
}

QString TFrmAgPolitico::deleteQuestion() const {
    const QString nome = reg_.record().value(QStringLiteral("NOME")).toString().trimmed();
    return nome.isEmpty() ? RegisterWindow::deleteQuestion()
                          : QStringLiteral("Deseja Realmente Excluir o Agente Político %1?").arg(nome);
}

QWidget* TFrmAgPolitico::firstField() const { return edCpf_; }

void TFrmAgPolitico::showRecordPage() { pages_->setCurrentIndex(0); }

void TFrmAgPolitico::pesquisar() {
    const SearchCondition cond = AgentRegister::listCondition(rbCodigo_->isChecked(), edPesquisa_->text());
    if (!cond.ok()) {
        showMessage(cond.error, QStringLiteral("Atenção"), MsgIcon::Warning);
        edPesquisa_->setFocus();
        return;
    }
    listCondition_ = cond;
    refreshList();
}
