#include "relations/ui/TFrmpesqconta.h"

#include "dataset/DatasetModel.h"
#include "relations/ui/RelationWindow.h"
#include "relations/ui/TFrmPesquisaVinculo.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"
#include "shell/ui/ModalBackdrop.h"
#include "shell/ui/WindowHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The account chosen the last time the search closed with "&Ok".
QString& lastChosenAccount() {
    static QString conta;
    return conta;
}

QLineEdit* searchField(const char* name, int maxLength, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}
} // namespace

TFrmpesqconta::TFrmpesqconta(const QString& codEmp, QWidget* parent)
    : TFrmpesqconta(Tdm::instance().connection(), codEmp, parent) {}

TFrmpesqconta::TFrmpesqconta(QSqlDatabase db, const QString& codEmp, QWidget* parent)
    : QDialog(parent), db_(std::move(db)), codEmp_(codEmp) {
    setObjectName(QStringLiteral("Frmpesqconta"));
    setWindowTitle(QStringLiteral("Pesquisa de contas") + accountSearchTitle(codEmp_));
    resize(900, 600);
    auto* root = new QVBoxLayout(this);

    auto* hint = new QLabel(
        QStringLiteral("PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>"),
        this);
    hint->setObjectName(QStringLiteral("lblDica"));
    hint->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 128); font-weight: bold; }"));
    root->addWidget(hint);

    auto* top = new QHBoxLayout;
    auto* fields = new QGridLayout;
    edConta_ = searchField("edConta", 16, this);
    edRecurso_ = searchField("edRecurso", 20, this);
    edBanco_ = searchField("edBanco", 3, this);
    edBalco_ = searchField("edBalco", 6, this);
    edGrupo_ = searchField("edGrupo", 3, this);
    edCodigo_ = searchField("edCodigo", 3, this);
    fields->addWidget(new QLabel(QStringLiteral("N Conta"), this), 0, 0);
    fields->addWidget(edConta_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Recurso"), this), 0, 2);
    fields->addWidget(edRecurso_, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("N Banco"), this), 1, 0);
    fields->addWidget(edBanco_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Cod Patrim."), this), 1, 2);
    fields->addWidget(edBalco_, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Grupo"), this), 2, 0);
    auto* link = new QHBoxLayout;
    link->addWidget(edGrupo_);
    lblGrupoNome_ = new QLabel(this);
    lblGrupoNome_->setObjectName(QStringLiteral("lblGrupoNome"));
    link->addWidget(lblGrupoNome_, 1);
    fields->addLayout(link, 2, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Codigo"), this), 3, 0);
    auto* code = new QHBoxLayout;
    code->addWidget(edCodigo_);
    auto* pick = new QToolButton(this);
    pick->setObjectName(QStringLiteral("btnVinculo"));
    pick->setText(QStringLiteral("..."));
    pick->setToolTip(QStringLiteral("Pesquisa de Vínculos"));
    connect(pick, &QToolButton::clicked, this, &TFrmpesqconta::pickLink);
    code->addWidget(pick);
    lblCodigoNome_ = new QLabel(this);
    lblCodigoNome_->setObjectName(QStringLiteral("lblCodigoNome"));
    code->addWidget(lblCodigoNome_, 1);
    fields->addLayout(code, 3, 1, 1, 3);
    top->addLayout(fields, 3);

    auto* typeBox = new QVBoxLayout;
    typeBox->addWidget(new QLabel(QStringLiteral("Tipo"), this));
    lstTipos_ = new QListWidget(this);
    lstTipos_->setObjectName(QStringLiteral("lstTipos"));
    lstTipos_->setMaximumHeight(110);
    typeBox->addWidget(lstTipos_);
    top->addLayout(typeBox, 1);
    root->addLayout(top);

    for (QLineEdit* e : {edConta_, edRecurso_, edBanco_, edBalco_, edGrupo_, edCodigo_})
        connect(e, &QLineEdit::returnPressed, this, &TFrmpesqconta::procurar);
    connect(edGrupo_, &QLineEdit::editingFinished, this, &TFrmpesqconta::checkGroup);
    connect(edCodigo_, &QLineEdit::editingFinished, this, &TFrmpesqconta::checkCode);

    model_ = new DatasetModel(&data_, this);
    grid_ = makeSearchGrid(this, model_, "grdContas", [this] { accept(); });
    sortOnTitleClick(grid_);
    root->addWidget(grid_, 1);

    auto* buttons = okVoltarRow(this, QStringLiteral("&Ok"));
    auto* procurarBtn = new QPushButton(QStringLiteral("&Procurar"), this);
    procurarBtn->setObjectName(QStringLiteral("btnProcurar"));
    procurarBtn->setAutoDefault(false);
    connect(procurarBtn, &QPushButton::clicked, this, &TFrmpesqconta::procurar);
    auto* novo = new QPushButton(QStringLiteral("&Novo"), this);
    novo->setObjectName(QStringLiteral("btnNovo"));
    novo->setAutoDefault(false);
    buttons->insertWidget(0, novo);
    buttons->insertWidget(0, procurarBtn);
    root->addLayout(buttons);

    QStringList tipos;
    QString error;
    if (!accountTypes(db_, codEmp_, &tipos, &error))
        TRATA_ERRO(error);
    for (const QString& t : tipos) {
        auto* item = new QListWidgetItem(t, lstTipos_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    connect(lstTipos_, &QListWidget::itemChanged, this, &TFrmpesqconta::procurar);

    procurar();
    if (!lastChosenAccount().isEmpty())
        data_.locate(QStringLiteral("CONTA"), lastChosenAccount());
}

AccountSearchFilter TFrmpesqconta::filter() const {
    AccountSearchFilter f;
    f.codEmp = codEmp_;
    f.conta = edConta_->text();
    f.recurso = edRecurso_->text();
    f.banco = edBanco_->text();
    f.balco = edBalco_->text();
    f.vinGrupo = edGrupo_->text();
    f.vinCodigo = edCodigo_->text();
    for (int i = 0; i < lstTipos_->count(); ++i)
        if (lstTipos_->item(i)->checkState() == Qt::Checked)
            f.tipos << lstTipos_->item(i)->text();
    return f;
}

void TFrmpesqconta::procurar() {
    if (!openAccountSearch(data_, db_, filter())) {
        TRATA_ERRO(data_.lastError());
        return;
    }
    const QStringList columns{QStringLiteral("BANCO"), QStringLiteral("CONTA"),  QStringLiteral("RECUR"),
                              QStringLiteral("DEBIT"), QStringLiteral("CREDI"),  QStringLiteral("SALDO"),
                              QStringLiteral("BALCO"), QStringLiteral("TIPO"),   QStringLiteral("VINGRUPO"),
                              QStringLiteral("VINCODIGO")};
    model_->setColumns(columns);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(model_->columnOf(QStringLiteral("RECUR")), QHeaderView::Stretch);
    data_.first();
    if (!data_.isEmpty())
        grid_->setCurrentIndex(model_->index(0, 0));
}

QString TFrmpesqconta::conta() const {
    return data_.isEmpty() ? QString() : data_.text(QStringLiteral("CONTA")).trimmed();
}

void TFrmpesqconta::pickLink() {
    TFrmPesquisaVinculo picker(db_, this);
    if (EXIBE_MODAL(&picker) != mrOk)
        return;
    edGrupo_->setText(picker.vinGrupo());
    edCodigo_->setText(picker.vinCodigo());
    edGrupo_->setModified(false);
    edCodigo_->setModified(false);
    lblGrupoNome_->setText(picker.vinGrupoNome());
    lblCodigoNome_->setText(picker.vinCodigoNome());
}

void TFrmpesqconta::checkGroup() {
    // Only when the user leaves the field after changing it, not on Enter.
    if (edGrupo_->hasFocus() || !edGrupo_->isModified())
        return;
    edGrupo_->setModified(false);
    lblGrupoNome_->clear();
    const QString grupo = edGrupo_->text().trimmed();
    if (grupo.isEmpty() || linkGroupExists(db_, grupo))
        return;
    showMessage(missingLinkGroupText(grupo), QStringLiteral("Atenção"), MsgIcon::Warning);
    pickLink();
}

void TFrmpesqconta::checkCode() {
    if (edCodigo_->hasFocus() || !edCodigo_->isModified())
        return;
    edCodigo_->setModified(false);
    lblCodigoNome_->clear();
    const QString grupo = edGrupo_->text().trimmed();
    const QString codigo = edCodigo_->text().trimmed();
    if (codigo.isEmpty() || linkCodeExists(db_, grupo, codigo))
        return;
    showMessage(missingLinkCodeText(grupo, codigo), QStringLiteral("Atenção"), MsgIcon::Warning);
    pickLink();
}

void TFrmpesqconta::accept() {
    lastChosenAccount() = conta();
    QDialog::accept();
}

std::optional<QString> pesquisarConta(QWidget* parent, const QString& codEmp) {
    TFrmpesqconta search(codEmp, parent);
    if (EXIBE_MODAL(&search) != mrOk)
        return std::nullopt;
    return search.conta();
}
