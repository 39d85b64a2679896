/*
 * Searches bank accounts of the entity m_codEmp. Six text fields and the checked account types are
 * gathered into an AccountSearchFilter, and procurar reopens m_data through openAccountSearch and
 * resets the grid columns. Enter in any field or a change in the type list runs the search again.
 * On leaving, the "Grupo" and "Codigo" fields are checked against the database, and an unknown
 * value opens TFrmPesquisaVinculo to pick a valid link. accept() keeps the chosen account in a
 * static, so the next search dialog opens on that account.
 */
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
    // Function-local static shared by every search dialog for the rest of the run; empty until the
    // first accept().
    static QString conta;
    return conta;
}

QLineEdit* searchField(const char* name, int maxLength, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // The length caps limit what can be typed, e.g. three characters for bank, group and code.
    e->setMaxLength(maxLength);
    return e;
}
} // namespace

TFrmpesqconta::TFrmpesqconta(const QString& codEmp, QWidget* parent)
    : TFrmpesqconta(Tdm::instance().connection(), codEmp, parent) {
}

TFrmpesqconta::TFrmpesqconta(QSqlDatabase db, const QString& codEmp, QWidget* parent)
    : QDialog(parent), m_db(std::move(db)), m_codEmp(codEmp) {
    setObjectName(QStringLiteral("Frmpesqconta"));
    setWindowTitle(QStringLiteral("Pesquisa de contas") + accountSearchTitle(m_codEmp));
    resize(900, 600);
    auto* root = new QVBoxLayout(this);

    auto* hint = new QLabel(
        QStringLiteral(
            "PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>"),
        this);
    hint->setObjectName(QStringLiteral("lblDica"));
    hint->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 128); font-weight: bold; }"));
    root->addWidget(hint);

    auto* top = new QHBoxLayout;
    auto* fields = new QGridLayout;
    m_edConta = searchField("edConta", 16, this);
    m_edRecurso = searchField("edRecurso", 20, this);
    m_edBanco = searchField("edBanco", 3, this);
    m_edBalco = searchField("edBalco", 6, this);
    m_edGrupo = searchField("edGrupo", 3, this);
    m_edCodigo = searchField("edCodigo", 3, this);
    fields->addWidget(new QLabel(QStringLiteral("N Conta"), this), 0, 0);
    fields->addWidget(m_edConta, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Recurso"), this), 0, 2);
    fields->addWidget(m_edRecurso, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("N Banco"), this), 1, 0);
    fields->addWidget(m_edBanco, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Cod Patrim."), this), 1, 2);
    fields->addWidget(m_edBalco, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Grupo"), this), 2, 0);
    auto* link = new QHBoxLayout;
    link->addWidget(m_edGrupo);
    m_lblGrupoNome = new QLabel(this);
    m_lblGrupoNome->setObjectName(QStringLiteral("lblGrupoNome"));
    link->addWidget(m_lblGrupoNome, 1);
    fields->addLayout(link, 2, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Codigo"), this), 3, 0);
    auto* code = new QHBoxLayout;
    code->addWidget(m_edCodigo);
    auto* pick = new QToolButton(this);
    pick->setObjectName(QStringLiteral("btnVinculo"));
    pick->setText(QStringLiteral("..."));
    pick->setToolTip(QStringLiteral("Pesquisa de Vínculos"));
    connect(pick, &QToolButton::clicked, this, &TFrmpesqconta::pickLink);
    code->addWidget(pick);
    m_lblCodigoNome = new QLabel(this);
    m_lblCodigoNome->setObjectName(QStringLiteral("lblCodigoNome"));
    code->addWidget(m_lblCodigoNome, 1);
    fields->addLayout(code, 3, 1, 1, 3);
    top->addLayout(fields, 3);

    auto* typeBox = new QVBoxLayout;
    typeBox->addWidget(new QLabel(QStringLiteral("Tipo"), this));
    m_lstTipos = new QListWidget(this);
    m_lstTipos->setObjectName(QStringLiteral("lstTipos"));
    m_lstTipos->setMaximumHeight(110);
    typeBox->addWidget(m_lstTipos);
    top->addLayout(typeBox, 1);
    root->addLayout(top);

    // Enter in any of the six fields runs the search with the current filter.
    for (QLineEdit* e : {m_edConta, m_edRecurso, m_edBanco, m_edBalco, m_edGrupo, m_edCodigo})
        connect(e, &QLineEdit::returnPressed, this, &TFrmpesqconta::procurar);
    // editingFinished also fires on Enter; checkGroup and checkCode tell that case apart from
    // leaving the field.
    connect(m_edGrupo, &QLineEdit::editingFinished, this, &TFrmpesqconta::checkGroup);
    connect(m_edCodigo, &QLineEdit::editingFinished, this, &TFrmpesqconta::checkCode);

    m_model = new DatasetModel(&m_data, this);
    // Double click or Enter in the grid calls the overridden accept(), so the row is remembered.
    m_grid = makeSearchGrid(this, m_model, "grdContas", [this] { accept(); });
    sortOnTitleClick(m_grid);
    root->addWidget(m_grid, 1);

    auto* buttons = okVoltarRow(this, QStringLiteral("&Ok"));
    auto* procurarBtn = new QPushButton(QStringLiteral("&Procurar"), this);
    procurarBtn->setObjectName(QStringLiteral("btnProcurar"));
    // Not auto-default, so taking focus does not make these buttons the Enter target.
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
    // On failure the error is reported, and the type list is built from whatever tipos holds.
    if (!accountTypes(m_db, m_codEmp, &tipos, &error))
        TRATA_ERRO(error);
    for (const QString& t : tipos) {
        auto* item = new QListWidgetItem(t, m_lstTipos);
        // Every type starts unchecked. filter() passes only checked ones, so with none checked
        // f.tipos is empty.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Connected only after the list is filled, so adding items and setting their check states runs
    // no search. From then on, each check toggle searches again.
    connect(m_lstTipos, &QListWidget::itemChanged, this, &TFrmpesqconta::procurar);

    // The first search runs with empty fields. The dataset is then moved to the account chosen
    // last time, if there is one.
    procurar();
    if (!lastChosenAccount().isEmpty())
        m_data.locate(QStringLiteral("CONTA"), lastChosenAccount());
}

AccountSearchFilter TFrmpesqconta::filter() const {
    // Field texts go in untrimmed. Checked types are added in list order, e.g. checking the first
    // and third of three types gives those two texts in that order.
    AccountSearchFilter f;
    f.codEmp = m_codEmp;
    f.conta = m_edConta->text();
    f.recurso = m_edRecurso->text();
    f.banco = m_edBanco->text();
    f.balco = m_edBalco->text();
    f.vinGrupo = m_edGrupo->text();
    f.vinCodigo = m_edCodigo->text();
    for (int i = 0; i < m_lstTipos->count(); ++i)
        if (m_lstTipos->item(i)->checkState() == Qt::Checked)
            f.tipos << m_lstTipos->item(i)->text();
    return f;
}

void TFrmpesqconta::procurar() {
    // On failure the error is reported and the grid keeps its former columns.
    if (!openAccountSearch(m_data, m_db, filter())) {
        TRATA_ERRO(m_data.lastError());
        return;
    }
    const QStringList columns{QStringLiteral("BANCO"),    QStringLiteral("CONTA"), QStringLiteral("RECUR"),
                              QStringLiteral("DEBIT"),    QStringLiteral("CREDI"), QStringLiteral("SALDO"),
                              QStringLiteral("BALCO"),    QStringLiteral("TIPO"),  QStringLiteral("VINGRUPO"),
                              QStringLiteral("VINCODIGO")};
    m_model->setColumns(columns);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // RECUR takes the spare width. Its index comes from the column list just set on the model.
    m_grid->horizontalHeader()->setSectionResizeMode(m_model->columnOf(QStringLiteral("RECUR")),
                                                     QHeaderView::Stretch);
    // After each search the first row becomes current in both the dataset and the grid.
    m_data.first();
    if (!m_data.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

QString TFrmpesqconta::conta() const {
    // An empty list gives an empty string, which accept() stores; on the next opening that skips
    // the locate.
    return m_data.isEmpty() ? QString() : m_data.text(QStringLiteral("CONTA")).trimmed();
}

void TFrmpesqconta::pickLink() {
    // The picker uses the same connection and lives only for this call. On anything but Ok, the
    // fields keep their text.
    TFrmPesquisaVinculo picker(m_db, this);
    if (EXIBE_MODAL(&picker) != mrOk)
        return;
    m_edGrupo->setText(picker.vinGrupo());
    m_edCodigo->setText(picker.vinCodigo());
    // Marked unmodified so the next editingFinished does not check the codes the picker just
    // supplied.
    m_edGrupo->setModified(false);
    m_edCodigo->setModified(false);
    m_lblGrupoNome->setText(picker.vinGrupoNome());
    m_lblCodigoNome->setText(picker.vinCodigoNome());
}

void TFrmpesqconta::checkGroup() {
    // Only when the user leaves the field after changing it, not on Enter.
    if (m_edGrupo->hasFocus() || !m_edGrupo->isModified())
        return;
    m_edGrupo->setModified(false);
    // The name shown belonged to the earlier value, so it is cleared even when the new group is
    // valid; names come back only through the picker.
    m_lblGrupoNome->clear();
    const QString grupo = m_edGrupo->text().trimmed();
    // An empty group is no filter and needs no check.
    if (grupo.isEmpty() || linkGroupExists(m_db, grupo))
        return;
    showMessage(missingLinkGroupText(grupo), QStringLiteral("Atenção"), MsgIcon::Warning);
    // Cancelling the picker leaves the unknown group in the field.
    pickLink();
}

void TFrmpesqconta::checkCode() {
    if (m_edCodigo->hasFocus() || !m_edCodigo->isModified())
        return;
    m_edCodigo->setModified(false);
    m_lblCodigoNome->clear();
    // The code is checked against the group as it stands in its field, which may be empty.
    const QString grupo = m_edGrupo->text().trimmed();
    const QString codigo = m_edCodigo->text().trimmed();
    if (codigo.isEmpty() || linkCodeExists(m_db, grupo, codigo))
        return;
    showMessage(missingLinkCodeText(grupo, codigo), QStringLiteral("Atenção"), MsgIcon::Warning);
    pickLink();
}

void TFrmpesqconta::accept() {
    // Stored before closing and only on Ok, so reject() leaves the remembered account as it was.
    lastChosenAccount() = conta();
    QDialog::accept();
}
