/*
 * TfrmAcerto builds three alike group boxes, one for each RegisterItem used (program, action and
 * budget unit). Each box has a code field, a search button, a reference combo and an "Executar"
 * button, and its widgets are kept in m_groups under int(item). executar checks the reference,
 * then the code, then calls setItemInsertDate and reports which of its three outcomes came back.
 * pesquisar opens TfrmCosulta, a list filled by openItemSearch, and copies the chosen code back
 * into the group. m_mexer holds the fiscal year from fiscalYearStart and is used both to list and
 * to read references.
 */
#include "relations/ui/TfrmAcerto.h"

#include "dataset/DatasetModel.h"
#include "relations/RelationCodes.h"
#include "relations/ui/RelationWindow.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ModalBackdrop.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Every button here is built without auto-default, so focus alone never makes one the Enter
// target.
QPushButton* plainButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Indexed by int(item), like m_groups, so the three RegisterItem values used must convert to 0, 1
// and 2.
const char* const itemNames[] = {"Programa", "Acao", "Unidade"};
} // namespace

TfrmAcerto::TfrmAcerto(QWidget* parent) : TfrmAcerto(Tdm::instance().connection(), parent) {
}

TfrmAcerto::TfrmAcerto(QSqlDatabase db, QWidget* parent) : QDialog(parent), m_db(std::move(db)) {
    setObjectName(QStringLiteral("frmAcerto"));
    setWindowTitle(QStringLiteral("Acerta Informações Gerais para Importação"));
    resize(760, 480);
    const QDate start = fiscalYearStart(m_db);
    // The fiscal year as text, or empty when fiscalYearStart gives an invalid date; it feeds both
    // fiscalReferences and referenceDate.
    m_mexer = start.isValid() ? QString::number(start.year()) : QString();
    auto* root = new QVBoxLayout(this);
    root->addWidget(headingLabel(QStringLiteral("  Acerta Informações Gerais para Importação"), this));

    // Each box takes its captions and messages from registerItemSpec, and its object names from
    // the suffix, e.g. edPrograma or btnPesquisaAcao.
    for (RegisterItem item : {RegisterItem::Program, RegisterItem::Action, RegisterItem::BudgetUnit}) {
        const RegisterItemSpec& spec = registerItemSpec(item);
        const QString name = QString::fromLatin1(itemNames[int(item)]);
        auto* box = new QGroupBox(spec.group, this);
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel(spec.fieldCaption, box), 0, 0);
        grid->addWidget(
            new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), box), 0, 2);
        Group& g = m_groups[int(item)];
        g.code = new QLineEdit(box);
        g.code->setObjectName(QStringLiteral("ed") + name);
        // Budget-unit codes take up to eight characters, program and action codes four.
        g.code->setMaxLength(item == RegisterItem::BudgetUnit ? 8 : 4);
        auto* search = plainButton(QStringLiteral("..."), QStringLiteral("btnPesquisa") + name, box);
        search->setToolTip(QStringLiteral("Pesquisar"));
        // item is captured by value, so each button acts on its own group.
        connect(search, &QPushButton::clicked, this, [this, item] { pesquisar(item); });
        auto* codeRow = new QHBoxLayout;
        codeRow->addWidget(g.code);
        codeRow->addWidget(search);
        grid->addLayout(codeRow, 1, 0);
        // Only the months of the fiscal year can be chosen, never typed.
        g.reference = new QComboBox(box);
        g.reference->setObjectName(QStringLiteral("cboReferencia") + name);
        // A blank entry ahead of the fiscal references is the starting selection.
        g.reference->addItem(QString());
        g.reference->addItems(fiscalReferences(m_mexer));
        grid->addWidget(g.reference, 1, 2);
        auto* run = plainButton(QStringLiteral("Executar"), QStringLiteral("btnExecutar") + name, box);
        connect(run, &QPushButton::clicked, this, [this, item] { executar(item); });
        grid->addWidget(run, 1, 3);
        // Column 1 holds nothing and takes the spare width between the code and the reference.
        grid->setColumnStretch(1, 1);
        root->addWidget(box);
    }
    root->addStretch();

    auto* buttons = new QHBoxLayout;
    auto* help = plainButton(QStringLiteral("Ajuda"), QStringLiteral("btnAjuda"), this);
    help->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    connect(help, &QPushButton::clicked, this, [] { ABRE_AJUDA(QStringLiteral("::/IDH_Topic2320.htm")); });
    setHelpTopic(this, QStringLiteral("::/IDH_Topic2320.htm"));
    buttons->addWidget(help);
    buttons->addStretch();
    auto* voltar = plainButton(QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"), this);
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(voltar);
    root->addLayout(buttons);
}

void TfrmAcerto::executar(RegisterItem item) {
    const RegisterItemSpec& spec = registerItemSpec(item);
    Group& g = m_groups[int(item)];
    const QString title = QStringLiteral("ATENÇÃO");
    // The reference is checked before the code. With both missing, only the reference warning
    // shows and focus goes to the combo.
    const QDate date = referenceDate(g.reference->currentText(), m_mexer);
    if (!date.isValid()) {
        showMessage(QStringLiteral("Selecione um Referência Antes de Executar ..."), title, MsgIcon::Warning);
        g.reference->setFocus();
        return;
    }
    const QString code = g.code->text().trimmed();
    if (code.isEmpty()) {
        showMessage(spec.missingCode, title, MsgIcon::Warning);
        g.code->setFocus();
        return;
    }
    // Each outcome only shows a message; the fields keep their values in every case.
    switch (setItemInsertDate(m_db, item, code, date)) {
    case InsertDateOutcome::NotFound:
        showMessage(spec.notFound, title, MsgIcon::Warning);
        break;
    case InsertDateOutcome::Done:
        showMessage(QStringLiteral("Operação Efetuada Com Sucesso!"), title, MsgIcon::Information);
        break;
    case InsertDateOutcome::Failed:
        showMessage(QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada"), title, MsgIcon::Error);
        break;
    }
}

void TfrmAcerto::pesquisar(RegisterItem item) {
    // The search is built for this group's item and lives only for this call.
    TfrmCosulta search(m_db, item, this);
    if (EXIBE_MODAL(&search) != mrOk)
        return;
    const QString code = search.codigo();
    // An empty code, when no row is current, leaves the field as it was.
    if (!code.isEmpty())
        m_groups[int(item)].code->setText(code);
}

// ---- Cosulta ---------------------------------------------------------------------

TfrmCosulta::TfrmCosulta(QSqlDatabase db, RegisterItem item, QWidget* parent)
    : QDialog(parent), m_db(std::move(db)), m_item(item) {
    setObjectName(QStringLiteral("frmCosulta"));
    setWindowTitle(QStringLiteral("Cosulta ..."));
    resize(900, 480);
    auto* root = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    m_edPesquisa = new QLineEdit(this);
    m_edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    // Enter in the field or a click on the button runs the search again with the trimmed text.
    connect(m_edPesquisa, &QLineEdit::returnPressed, this, &TfrmCosulta::pesquisar);
    searchRow->addWidget(m_edPesquisa, 1);
    auto* pesquisarBtn = plainButton(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), this);
    connect(pesquisarBtn, &QPushButton::clicked, this, &TfrmCosulta::pesquisar);
    searchRow->addWidget(pesquisarBtn);
    root->addLayout(searchRow);

    auto* model = new DatasetModel(&m_data, this);
    // Double click or Enter in the grid accepts.
    m_grid = makeSearchGrid(this, model, "grdConsulta", [this] { accept(); });
    root->addWidget(m_grid, 1);
    root->addLayout(okVoltarRow(this, QStringLiteral("&OK")));
    // The dialog opens with the search already run on an empty text.
    pesquisar();
}

void TfrmCosulta::pesquisar() {
    if (!openItemSearch(m_data, m_db, m_item, m_edPesquisa->text().trimmed())) {
        TRATA_ERRO(m_data.lastError());
        return;
    }
    // Names in full on one line; a program's long objectives get what is left.
    m_grid->setWordWrap(false);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The dataset field index is used directly as the header section. A program search that has
    // OBJETIVOS stretches that column; other searches stretch column 1 when there is more than one
    // column.
    const int objetivos = m_data.fieldIndex(QStringLiteral("OBJETIVOS"));
    if (objetivos >= 0)
        header->setSectionResizeMode(objetivos, QHeaderView::Stretch);
    else if (m_grid->model()->columnCount() > 1)
        header->setSectionResizeMode(1, QHeaderView::Stretch);
    m_data.first();
    if (!m_data.isEmpty())
        m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
}

QString TfrmCosulta::codigo() const {
    // A negative recNo means no current record, which also gives an empty code.
    if (m_data.isEmpty() || m_data.recNo() < 0)
        return {};
    // The field read depends on the item and comes from registerItemSpec.
    return m_data.text(registerItemSpec(m_item).codeField).trimmed();
}
