/*
 * Shows the rows of one relation page (budget revenue, extra-budget revenue or extra-budget
 * expense) in an editable grid, with a code column and an export check column. The constructor
 * builds the widgets, then calls opening(). opening() fills the entity box, loads the page's code
 * list and loads the rows with an empty filter. Filtrar reloads the rows for one entity. Both
 * paths may save at once, since salvar() writes the dataset to the page's table through saveGrid.
 * All methods share m_data, m_db, m_grid, m_model and m_list from CodeGridWindow, so the grid
 * always reflects the last load.
 */
#include "relations/ui/TFM9.h"

#include "relations/FundingLinks.h"
#include "relations/GridSave.h"
#include "relations/InsertDates.h"
#include "relations/ui/MarkedGrid.h"
#include "relations/ui/TFLista.h"
#include "shell/TcepiParameters.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"
#include "shell/ui/ProgramLauncher.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The column the code grid edits; it is passed to CodeGridWindow and shown second in every page
// layout.
const QString codeField = QStringLiteral("COD_TCE");
// The check column; showColumns makes it the model's check column, and marcarTodos changes it on
// every row.
const QString markField = QStringLiteral("EXP_TCE");
const QString savedText = QStringLiteral("Informações Salvas Com Sucesso!");
} // namespace

// Uses the shared Tdm connection, the installed parameter file and the default list folder.
TFM9::TFM9(RelationPage page, QWidget* parent) : TFM9(page, Tdm::instance().connection(), parent) {
}

// An empty parameterFile falls back to TcepiParameters::filePath(), so filtrar() always has a file
// to read.
TFM9::TFM9(RelationPage page, QSqlDatabase db, QWidget* parent, const QString& parameterFile,
           const QString& listFolder)
    : CodeGridWindow(std::move(db), listFolder, codeField, true, parent), m_page(page),
      m_spec(relationPageSpec(page)),
      m_parameterFile(parameterFile.isEmpty() ? TcepiParameters::filePath() : parameterFile) {
    setObjectName(QStringLiteral("FM9"));
    setWindowTitle(m_spec.title);
    resize(900, 600);
    auto* root = new QVBoxLayout(this);
    addHeading(m_spec.heading);

    auto* top = new QHBoxLayout;
    auto* entityGroup = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    auto* entityRow = new QHBoxLayout(entityGroup);
    m_cboEntidade = new QComboBox(entityGroup);
    m_cboEntidade->setObjectName(QStringLiteral("cboEntidade"));
    m_cboEntidade->setMinimumWidth(280);
    entityRow->addWidget(m_cboEntidade);
    auto* filtrarBtn = button(QStringLiteral("Filtrar"), "btnFiltrar");
    connect(filtrarBtn, &QPushButton::clicked, this, &TFM9::filtrar);
    entityRow->addWidget(filtrarBtn);
    top->addWidget(entityGroup);
    top->addStretch();
    root->addLayout(top);

    auto* page1 = new QGroupBox(m_spec.pageName, this);
    page1->setObjectName(QStringLiteral("pgPagina"));
    auto* pageLayout = new QVBoxLayout(page1);
    auto* marks = new QHBoxLayout;
    auto* marcar = button(QStringLiteral("Marcar Todos"), "btnMarcar");
    connect(marcar, &QPushButton::clicked, this, [this] { marcarTodos(true); });
    auto* desmarcar = button(QStringLiteral("Desmarcar Todos"), "btnDesmarcar");
    connect(desmarcar, &QPushButton::clicked, this, [this] { marcarTodos(false); });
    marks->addWidget(marcar);
    marks->addWidget(desmarcar);
    // Only the budget revenue page gets automatic classification; the other pages show only the
    // two mark buttons.
    if (m_page == RelationPage::BudgetRevenue) {
        auto* classificar = button(QStringLiteral("Classificação Automática"), "btnClassificar");
        connect(classificar, &QPushButton::clicked, this, &TFM9::classificacaoAutomatica);
        marks->addWidget(classificar);
    }
    marks->addStretch();
    m_lblCorrigidas = new QLabel(
        QStringLiteral("Algumas Receitas foram Corrigidas Automáticamente, Clique em \"Salvar\""), page1);
    m_lblCorrigidas->setObjectName(QStringLiteral("lblCorrigidas"));
    m_lblCorrigidas->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); font-weight: bold; }"));
    // Stays hidden until opening() finds that correctBudgetRevenueCodes changed something.
    m_lblCorrigidas->setVisible(false);
    marks->addWidget(m_lblCorrigidas);
    pageLayout->addLayout(marks);

    // The lines below use m_grid and its selection model, so the grid must be made before them.
    makeCodeGrid(page1, "grdRelacao");
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Unlike the two buttons, the context-menu entries save straight after marking or unmarking.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Marcar Todos os Itens"), this, [this] { marcarTodosESalvar(true); });
        menu.addAction(QStringLiteral("Desmarcar Todos os Itens"), this,
                       [this] { marcarTodosESalvar(false); });
        menu.exec(m_grid->viewport()->mapToGlobal(at));
    });
    // The description line follows both the grid cursor and dataset row changes, so it stays right
    // whichever side moves.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFM9::updateDescription);
    connect(&m_data, &ClientDataset::rowChanged, this, &TFM9::updateDescription);
    pageLayout->addWidget(m_grid, 1);
    root->addWidget(page1, 1);

    m_lblDescricao = addDescriptionLine();
    addSaveRow(m_spec.helpTopic, [this] { salvar(); });

    // Runs last because it fills m_cboEntidade, may show m_lblCorrigidas and saves through the
    // grid built above.
    opening();
}

// A failed open is reported and returns false, so callers stop before any automatic save or
// reload.
bool TFM9::load(const RelationPageFilter& filter) {
    if (!openRelationPage(m_data, m_db, m_page, filter)) {
        TRATA_ERRO(m_data.lastError());
        return false;
    }
    showColumns();
    return true;
}

// The columns are always the mark column, then the code column, then the page's own fields. For
// ExtraExpense that gives EXP_TCE, COD_TCE, BALCOEMP, FICHA, NOME and CODLO, with NOME taking the
// spare width and the others sized to their contents.
void TFM9::showColumns() {
    m_data.field(markField).displayLabel = QStringLiteral("TCE");
    m_data.field(codeField).displayLabel = QStringLiteral("PLANO TCE [F2]");
    m_data.field(QStringLiteral("FICHA")).displayLabel = QStringLiteral("FICHA");
    m_data.field(QStringLiteral("BALCOEMP")).displayLabel = QStringLiteral("BALCO");
    QStringList columns{markField, codeField};
    QString stretch;
    switch (m_page) {
    case RelationPage::BudgetRevenue:
        m_data.field(QStringLiteral("CODRE")).displayLabel = QStringLiteral("COD RECEITA");
        m_data.field(QStringLiteral("NOMRE")).displayLabel = QStringLiteral("NOME RECEITA");
        columns << QStringLiteral("CODRE") << QStringLiteral("FICHA") << QStringLiteral("NOMRE");
        stretch = QStringLiteral("NOMRE");
        break;
    case RelationPage::ExtraRevenue:
        m_data.field(QStringLiteral("CODRE")).displayLabel = QStringLiteral("COD RECEITA");
        m_data.field(QStringLiteral("NOMRE")).displayLabel = QStringLiteral("NOME RECEITA");
        columns << QStringLiteral("BALCOEMP") << QStringLiteral("FICHA") << QStringLiteral("NOMRE")
                << QStringLiteral("CODRE");
        stretch = QStringLiteral("NOMRE");
        break;
    case RelationPage::ExtraExpense:
        m_data.field(QStringLiteral("NOME")).displayLabel = QStringLiteral("NOME");
        m_data.field(QStringLiteral("CODLO")).displayLabel = QStringLiteral("COD DESPESA");
        columns << QStringLiteral("BALCOEMP") << QStringLiteral("FICHA") << QStringLiteral("NOME")
                << QStringLiteral("CODLO");
        stretch = QStringLiteral("NOME");
        break;
    }
    m_model->setColumns(columns);
    m_model->setCheckColumn(markField);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(m_model->columnOf(stretch), QHeaderView::Stretch);
    m_data.first();
    if (!m_data.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, 1));
    updateDescription();
}

void TFM9::opening() {
    // The shared connection is not closed here: every statement of this
    // window already sees what other windows committed, and closing it could
    // end another window's work.
    QStringList entities;
    QString error;
    // A failure is reported, but opening goes on with whatever entities were returned.
    if (!entityChoices(m_db, &entities, &error))
        TRATA_ERRO(error);
    m_cboEntidade->addItems(entities);
    m_list.loadIfPresent(m_spec.listCode, m_listFolder);
    // The empty filter loads the page before any entity is chosen; if it fails, nothing is saved.
    if (!load({}))
        return;
    // On the budget page the save is unconditional. It comes before the reload, so the corrected
    // codes are written before the rows are read again.
    if (m_page == RelationPage::BudgetRevenue) {
        if (correctBudgetRevenueCodes(m_data))
            m_lblCorrigidas->setVisible(true);
        salvar();
        m_data.reload();
        return;
    }
    // A negative count signals an error. Zero uncoded rows means nothing is saved here.
    const int uncoded = countUncoded(m_db, m_page, {}, &error);
    if (uncoded < 0) {
        TRATA_ERRO(error);
        return;
    }
    if (uncoded >= 1) {
        m_data.reload();
        salvar();
    }
}

void TFM9::filtrar() {
    // When dropPendingEdits refuses, the current rows stay as they were.
    if (!dropPendingEdits())
        return;
    // The file is read on each call, so prefixes saved in the parameters dialog take effect at the
    // next Filtrar.
    const TcepiParameters params = TcepiParameters::read(m_parameterFile);
    // The excluded prefix is the extra revenue code on the ExtraRevenue page and the extra expense
    // code on the ExtraExpense page. It is empty for budget revenue.
    const QString prefix = m_page == RelationPage::ExtraRevenue   ? params.camRecExtra
                           : m_page == RelationPage::ExtraExpense ? params.camDepExtra
                                                                  : QString();
    // The entity is taken from the first two characters of the item: an item starting "03" gives
    // "03". An empty box gives an empty choice and the warning.
    const QString choice = m_cboEntidade->currentText().left(2).trimmed();
    if (choice.isEmpty()) {
        showMessage(QStringLiteral("Selecione uma Entidade ..."), QStringLiteral("Atenção"),
                    MsgIcon::Warning);
        return;
    }
    RelationPageFilter filter;
    // Negative results of entityOfChoice are clamped to 0.
    filter.entity = qMax(0, entityOfChoice(choice));
    filter.excludedPrefix = prefix;
    filter.byBalco = true;
    if (!load(filter))
        return;
    // As in opening(), the budget page fills its uncoded rows, then saves, then reloads.
    if (m_page == RelationPage::BudgetRevenue) {
        fillUncodedWithRevenueCode(m_data);
        salvar();
        m_data.reload();
        return;
    }
    QString error;
    const int uncoded = countUncoded(m_db, m_page, prefix, &error);
    if (uncoded < 0) {
        TRATA_ERRO(error);
        return;
    }
    // Only a positive count of uncoded rows under the same prefix triggers the reload and save.
    if (uncoded > 0) {
        m_data.reload();
        salvar();
    }
}

// saveGrid runs inside saveFromGrid, and its result becomes the return value; the success text and
// warning title are passed along.
bool TFM9::salvar() {
    return saveFromGrid(
        [this] { return saveGrid(m_data, m_db, m_spec.table, savedText, QStringLiteral("Atenção")); });
}

// Changes only the dataset; nothing is written until salvar() runs.
void TFM9::marcarTodos(bool exported) {
    markAllForExport(m_data, exported);
}

void TFM9::marcarTodosESalvar(bool exported) {
    marcarTodos(exported);
    salvar();
}

// Uses the code list loaded in opening(), or the one loaded later by escolherCodigo().
void TFM9::classificacaoAutomatica() {
    classifyAutomatically(m_data, m_list);
}

// Does nothing on an empty dataset. The picker's status line reads "code - name": CODRE and NOMRE
// on revenue pages, CODLO and NOME on the expense page.
void TFM9::escolherCodigo() {
    if (m_data.isEmpty())
        return;
    const bool revenue = m_page != RelationPage::ExtraExpense;
    const QString status = revenue ? m_data.text(QStringLiteral("CODRE")).trimmed() + QStringLiteral(" - ") +
                                         m_data.text(QStringLiteral("NOMRE")).trimmed()
                                   : m_data.text(QStringLiteral("CODLO")).trimmed() + QStringLiteral(" - ") +
                                         m_data.text(QStringLiteral("NOME")).trimmed();
    // Only the budget page narrows the picker. A CODRE of "11120400" gives the prefix "1112".
    const QString prefix =
        m_page == RelationPage::BudgetRevenue ? m_data.text(QStringLiteral("CODRE")).left(4) : QString();
    const std::optional<QString> code =
        escolherCodigoSagres(this, m_spec.listCode, status, prefix, currentCode());
    // If the list was not loaded yet, it is loaded after the picker closes, so later
    // classification can use it.
    if (!m_list.isLoaded())
        m_list.loadIfPresent(m_spec.listCode, m_listFolder);
    // When the picker gives no choice, the current code is left unchanged.
    if (code)
        setCurrentCode(*code);
}
