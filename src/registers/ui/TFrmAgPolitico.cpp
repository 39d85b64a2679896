/*
 * The agent register window has a " Cadastro " page with the agent's fields and a " Visualizar "
 * page with the list and its search. RegisterWindow runs the actions over both. m_reg holds both
 * the record shown and the list, and showRecord and readFields copy values between the record's
 * columns and the fields. pesquisar stores the list condition in m_listCondition, and every later
 * refreshList lists with it, including the ones after a save or a delete.
 */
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

// Uses the application's shared connection.
TFrmAgPolitico::TFrmAgPolitico(QWidget* parent) : TFrmAgPolitico(Tdm::instance().connection(), parent) {
}

TFrmAgPolitico::TFrmAgPolitico(QSqlDatabase db, QWidget* parent) : RegisterWindow(parent), m_reg(db) {
    // build() must come first: refreshList and setBrowse use the widgets it creates.
    build();
    refreshList();
    setBrowse();
    // An empty form over a filled register looks like a lost register: open on the first agent.
    if (m_listModel->rowCount() > 0)
        navigate(NavMove::First);
}

void TFrmAgPolitico::build() {
    setObjectName(QStringLiteral("FrmAgPolitico"));
    setWindowTitle(QStringLiteral("Cadastro de Agente Político"));
    auto* root = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    root->addWidget(m_pages);

    // Record page.
    auto* record = new QWidget;
    auto* form = new QFormLayout;
    // Each field gets the record page as parent, its object name, a length limit and a captioned
    // row in the form.
    auto field = [&](const QString& caption, const char* name, int maxLength) {
        auto* e = new QLineEdit(record);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        form->addRow(caption, e);
        return e;
    };
    m_edCodigo = field(QStringLiteral("Código:"), "edCodigo", 10);
    m_edCodigo->setMaximumWidth(100);
    m_edCpf = field(QStringLiteral("CPF do Agente:"), "edCpf", 15);
    m_edCpf->setMaximumWidth(160);
    m_edRg = field(QStringLiteral("RG do Agente:"), "edRg", 10);
    m_edRg->setMaximumWidth(160);
    m_edOrgao = field(QStringLiteral("Órgão Expeditor:"), "edOrgao", 10);
    m_edOrgao->setMaximumWidth(160);
    m_edNome = field(QStringLiteral("Nome do Agente:"), "edNome", 60);
    m_edMunicipio = field(QStringLiteral("Cidade:"), "edMunicipio", 60);
    m_edUf = field(QStringLiteral("UF:"), "edUf", 2);
    m_edUf->setMaximumWidth(50);
    m_edEmail = field(QStringLiteral("e-mail:"), "edEmail", 50);
    m_cboTipo = new QComboBox(record);
    m_cboTipo->setObjectName(QStringLiteral("cboTipo"));
    for (const AgentKind& k : agentKinds())
        m_cboTipo->addItem(k.name, k.code);
    // No kind is chosen at start; an empty choice stores a null TIPO.
    m_cboTipo->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Tipo de Agente Político"), m_cboTipo);
    m_edData = makeDateField(record);
    m_edData->setObjectName(QStringLiteral("edData"));
    form->addRow(QStringLiteral("Data Cadastro:"), m_edData);

    auto* warning = new QLabel(
        QStringLiteral(
            "Atenção! A Data de Cadastro será Usada para que o sistema Exporte as Informações do "
            "\nCadastro do Agente Político portanto se quiser que os Cadastros sejam exportados em "
            "\njaneiro de 2010, preencha esse campo com uma Data dentro da mesma Referência "
            "\nex.: 01/01/2010."),
        record);
    warning->setStyleSheet(QStringLiteral("color: #a00000;"));
    auto* recordLayout = new QVBoxLayout(record);
    recordLayout->addLayout(form);
    recordLayout->addWidget(warning);
    recordLayout->addStretch();
    m_pages->addTab(record, QStringLiteral(" Cadastro "));

    auto* keys = new FieldKeys(this);
    // The list's order is the order Enter, Down and Up walk the fields.
    const QList<QWidget*> fields{m_edCodigo,    m_edCpf, m_edRg,    m_edOrgao, m_edNome,
                                 m_edMunicipio, m_edUf,  m_edEmail, m_cboTipo, m_edData};
    keys->setFields(fields);
    // Leaving the CPF by Enter, Down or Up runs checkCpf, and an invalid CPF keeps the focus
    // there.
    keys->setCheck(m_edCpf, [this] { return checkCpf(); });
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
    m_listModel = new QStandardItemModel(this);
    m_grid = makeGrid(m_listModel, listPage);
    m_grid->setObjectName(QStringLiteral("grdLista"));
    listLayout->addWidget(m_grid, 1);
    m_lblContador = new QLabel(QStringLiteral(".: 0 Registros encontrados."), listPage);
    listLayout->addWidget(m_lblContador);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Compo para Pesquisa:"), listPage));
    m_edPesquisa = new QLineEdit(listPage);
    m_edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    search->addWidget(m_edPesquisa, 1);
    m_rbCodigo = new QRadioButton(QStringLiteral("&Código"), listPage);
    m_rbDescricao = new QRadioButton(QStringLiteral("&Descrição"), listPage);
    m_rbDescricao->setChecked(true);
    search->addWidget(m_rbCodigo);
    search->addWidget(m_rbDescricao);
    auto* btnPesquisar = makeButton(QStringLiteral("&Pesquisar"), "btnPesquisar", listPage);
    search->addWidget(btnPesquisar);
    listLayout->addLayout(search);
    m_pages->addTab(listPage, QStringLiteral(" Visualizar "));

    root->addLayout(actionRow({}, QStringLiteral("::/IDH_Topic2200.htm")));

    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmAgPolitico::pesquisar);
    connect(m_edPesquisa, &QLineEdit::returnPressed, this, &TFrmAgPolitico::pesquisar);
    // The double click opens the row by the key fillGrid stored in each cell, so it finds the
    // right agent even after sorting.
    connect(m_grid, &QTableView::doubleClicked, this, [this] { openListRow(gridKey(m_grid)); });
    resize(720, 520);
}

bool TFrmAgPolitico::checkCpf() {
    // The text is trimmed first. On failure a warning is shown and the focus returns to the CPF,
    // and false makes FieldKeys swallow the key.
    if (isValidCpf(m_edCpf->text().trimmed()))
        return true;
    showMessage(QStringLiteral("CPF do Agente Político Inválido!"), QStringLiteral("Atenção"),
                MsgIcon::Warning);
    m_edCpf->setFocus();
    return false;
}

void TFrmAgPolitico::showRecord() {
    const RegisterRecord& r = m_reg.record();
    const QVariant codigo = r.value(QStringLiteral("CODIGO"));
    // While inserting, a code of 0 shows blank, the same value readFields stores for an empty
    // code; a null code shows blank in any state.
    m_edCodigo->setText(codigo.isNull() ||
                                (r.state() == RegisterRecord::State::Inserting && codigo.toInt() == 0)
                            ? QString()
                            : codigo.toString());
    m_edCpf->setText(r.value(QStringLiteral("CPF")).toString());
    m_edRg->setText(r.value(QStringLiteral("RG")).toString());
    m_edOrgao->setText(r.value(QStringLiteral("ORGAO")).toString());
    m_edNome->setText(r.value(QStringLiteral("NOME")).toString());
    m_edMunicipio->setText(r.value(QStringLiteral("MUNICIPIO")).toString());
    m_edUf->setText(r.value(QStringLiteral("UF")).toString());
    m_edEmail->setText(r.value(QStringLiteral("EMAIL")).toString());
    // findData looks the kind up by its code as text; an unknown or null kind gives -1, an empty
    // choice.
    m_cboTipo->setCurrentIndex(m_cboTipo->findData(r.value(QStringLiteral("TIPO")).toString()));
    // A null or invalid date leaves the field empty.
    setDateField(m_edData, r.value(QStringLiteral("DATA")));
}

bool TFrmAgPolitico::readFields() {
    RegisterRecord& r = m_reg.record();
    // "&Ok" runs the CPF check too: the field may have been left with Tab or
    // the mouse, which do not run it.
    if (!checkCpf()) {
        showRecordPage();
        return false;
    }
    const QString code = m_edCodigo->text().trimmed();
    // An empty code stores 0 and "12" stores 12. "abc", "-3" or a number too large for int shows
    // the number warning and keeps the focus on the code.
    if (code.isEmpty()) {
        r.setValue(QStringLiteral("CODIGO"), 0);
    } else {
        bool ok = false;
        const int n = code.toInt(&ok);
        if (!ok || n < 0) {
            showMessage(notANumberMessage(), QStringLiteral("Atenção"), MsgIcon::Warning);
            m_edCodigo->setFocus();
            return false;
        }
        r.setValue(QStringLiteral("CODIGO"), n);
    }
    // The checks run in the order CPF, code, date, and the first failure returns; when the date
    // fails, CODIGO is already in the record.
    bool dateOk = true;
    const QVariant data = dateFieldValue(m_edData, &dateOk);
    if (!dateOk) {
        showMessage(QStringLiteral("Data Cadastro Inválida!"), QStringLiteral("Atenção"), MsgIcon::Warning);
        m_edData->setFocus();
        return false;
    }
    // Each text goes through textValue, so it is trimmed and a blank text is stored as null.
    r.setValue(QStringLiteral("CPF"), textValue(m_edCpf->text()));
    r.setValue(QStringLiteral("RG"), textValue(m_edRg->text()));
    r.setValue(QStringLiteral("ORGAO"), textValue(m_edOrgao->text()));
    r.setValue(QStringLiteral("NOME"), textValue(m_edNome->text()));
    r.setValue(QStringLiteral("MUNICIPIO"), textValue(m_edMunicipio->text()));
    r.setValue(QStringLiteral("UF"), textValue(m_edUf->text()));
    r.setValue(QStringLiteral("EMAIL"), textValue(m_edEmail->text()));
    // An empty combo gives invalid data, whose empty string is stored as null.
    r.setValue(QStringLiteral("TIPO"), textValue(m_cboTipo->currentData().toString()));
    r.setValue(QStringLiteral("DATA"), data);
    return true;
}

void TFrmAgPolitico::refreshList() {
    const RowTable rows = m_reg.list(m_listCondition);
    // On an error the grid and the counter keep the previous list.
    if (!rows.ok()) {
        TRATA_ERRO(rows.error);
        return;
    }
    // Double clicks use the row table's first column as the key, whichever columns are shown.
    fillGrid(m_listModel, rows,
             {{"CODIGO", "Código"}, {"CPF", "CPF"}, {"NOME", "Nome do Agente"}, {"TIPO", "Tipo de Agente"}});
    m_grid->resizeColumnsToContents();
    // Three rows, for example, read ".: 3 Registros encontrados.".
    m_lblContador->setText(QStringLiteral(".: %1 Registros encontrados.").arg(rows.rows.size()));
}

void TFrmAgPolitico::setBrowse() {
    RegisterWindow::setBrowse();
    // The list search stays usable while browsing: it is what "Pesquisar" reads.
    m_edPesquisa->setEnabled(true);
    m_edPesquisa->setReadOnly(false);
    // The default palette replaces whatever look the browse mode gave the text.
    m_edPesquisa->setPalette(QPalette());
    for (QWidget* w : {static_cast<QWidget*>(m_rbCodigo), static_cast<QWidget*>(m_rbDescricao)})
        w->setEnabled(true);
}

void TFrmAgPolitico::setEdit() {
    RegisterWindow::setEdit();
    // The list search waits for the edit to end (and "&Código" would share
    // Alt+C with "&Cancelar" meanwhile).
    for (QWidget* w : {static_cast<QWidget*>(m_edPesquisa), static_cast<QWidget*>(m_rbCodigo),
                       static_cast<QWidget*>(m_rbDescricao)})
        w->setEnabled(false);
}

QString TFrmAgPolitico::deleteQuestion() const {
    const QString nome = m_reg.record().value(QStringLiteral("NOME")).toString().trimmed();
    // The question names the agent when NOME is not blank; otherwise it is the base class's
    // question.
    return nome.isEmpty() ? RegisterWindow::deleteQuestion()
                          : QStringLiteral("Deseja Realmente Excluir o Agente Político %1?").arg(nome);
}

QWidget* TFrmAgPolitico::firstField() const {
    // Editing starts on the CPF, so the code field above it is reached with Up or the mouse.
    return m_edCpf;
}

void TFrmAgPolitico::showRecordPage() {
    // Index 0 is the " Cadastro " page.
    m_pages->setCurrentIndex(0);
}

void TFrmAgPolitico::pesquisar() {
    const SearchCondition cond = AgentRegister::listCondition(m_rbCodigo->isChecked(), m_edPesquisa->text());
    // A bad condition keeps the previous condition and list, and returns the focus to the text.
    if (!cond.ok()) {
        showMessage(cond.error, QStringLiteral("Atenção"), MsgIcon::Warning);
        m_edPesquisa->setFocus();
        return;
    }
    // Kept so the refreshes after a save or a delete keep listing with the same filter.
    m_listCondition = cond;
    refreshList();
}
