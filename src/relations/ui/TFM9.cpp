#include "relations/ui/TFM9.h"

#include "relations/FundingLinks.h"
#include "relations/GridSave.h"
#include "relations/InsertDates.h"
#include "relations/TransferParameters.h"
#include "relations/ui/MarkedGrid.h"
#include "relations/ui/TFLista.h"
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

const QString codeField = QStringLiteral("COD_TCE");
const QString markField = QStringLiteral("EXP_TCE");
const QString savedText = QStringLiteral("Informações Salvas Com Sucesso!");
} // namespace

TFM9::TFM9(RelationPage page, QWidget* parent) : TFM9(page, Tdm::instance().connection(), parent) {}

TFM9::TFM9(RelationPage page, QSqlDatabase db, QWidget* parent, const QString& parameterFile,
           const QString& listFolder)
    : CodeGridWindow(std::move(db), listFolder, codeField, true, parent), page_(page),
      spec_(relationPageSpec(page)),
      parameterFile_(parameterFile.isEmpty() ? parameterFilePath() : parameterFile) {
    setObjectName(QStringLiteral("FM9"));
    setWindowTitle(spec_.title);
    resize(900, 600);
    auto* root = new QVBoxLayout(this);
    addHeading(spec_.heading);

    auto* top = new QHBoxLayout;
    auto* entityGroup = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    auto* entityRow = new QHBoxLayout(entityGroup);
    cboEntidade_ = new QComboBox(entityGroup);
    cboEntidade_->setObjectName(QStringLiteral("cboEntidade"));
    cboEntidade_->setMinimumWidth(280);
    entityRow->addWidget(cboEntidade_);
    auto* filtrarBtn = button(QStringLiteral("Filtrar"), "btnFiltrar");
    connect(filtrarBtn, &QPushButton::clicked, this, &TFM9::filtrar);
    entityRow->addWidget(filtrarBtn);
    top->addWidget(entityGroup);
    top->addStretch();
    root->addLayout(top);

    auto* page1 = new QGroupBox(spec_.pageName, this);
    page1->setObjectName(QStringLiteral("pgPagina"));
    auto* pageLayout = new QVBoxLayout(page1);
    auto* marks = new QHBoxLayout;
    auto* marcar = button(QStringLiteral("Marcar Todos"), "btnMarcar");
    connect(marcar, &QPushButton::clicked, this, [this] { marcarTodos(true); });
    auto* desmarcar = button(QStringLiteral("Desmarcar Todos"), "btnDesmarcar");
    connect(desmarcar, &QPushButton::clicked, this, [this] { marcarTodos(false); });
    marks->addWidget(marcar);
    marks->addWidget(desmarcar);
    if (page_ == RelationPage::BudgetRevenue) {
        auto* classificar = button(QStringLiteral("Classificação Automática"), "btnClassificar");
        connect(classificar, &QPushButton::clicked, this, &TFM9::classificacaoAutomatica);
        marks->addWidget(classificar);
    }
    marks->addStretch();
    lblCorrigidas_ = new QLabel(QStringLiteral("Algumas Receitas foram Corrigidas Automáticamente, Clique em \"Salvar\""),
                                page1);
    lblCorrigidas_->setObjectName(QStringLiteral("lblCorrigidas"));
    lblCorrigidas_->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); font-weight: bold; }"));
    lblCorrigidas_->setVisible(false);
    marks->addWidget(lblCorrigidas_);
    pageLayout->addLayout(marks);

    makeCodeGrid(page1, "grdRelacao");
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Marcar Todos os Itens"), this, [this] { marcarTodosESalvar(true); });
        menu.addAction(QStringLiteral("Desmarcar Todos os Itens"), this, [this] { marcarTodosESalvar(false); });
        menu.exec(grid_->viewport()->mapToGlobal(at));
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFM9::updateDescription);
    connect(&data_, &ClientDataset::rowChanged, this, &TFM9::updateDescription);
    pageLayout->addWidget(grid_, 1);
    root->addWidget(page1, 1);

    lblDescricao_ = addDescriptionLine();
    addSaveRow(spec_.helpTopic, [this] { salvar(); });

    opening();
}

bool TFM9::load(const RelationPageFilter& filter) {
    if (!openRelationPage(data_, db_, page_, filter)) {
        TRATA_ERRO(data_.lastError());
        return false;
    }
    showColumns();
    return true;
}

void TFM9::showColumns() {
    data_.field(markField).displayLabel = QStringLiteral("TCE");
    data_.field(codeField).displayLabel = QStringLiteral("PLANO TCE [F2]");
    data_.field(QStringLiteral("FICHA")).displayLabel = QStringLiteral("FICHA");
    data_.field(QStringLiteral("BALCOEMP")).displayLabel = QStringLiteral("BALCO");
    QStringList columns{markField, codeField};
    QString stretch;
    switch (page_) {
    case RelationPage::BudgetRevenue:
        data_.field(QStringLiteral("CODRE")).displayLabel = QStringLiteral("COD RECEITA");
        data_.field(QStringLiteral("NOMRE")).displayLabel = QStringLiteral("NOME RECEITA");
        columns << QStringLiteral("CODRE") << QStringLiteral("FICHA") << QStringLiteral("NOMRE");
        stretch = QStringLiteral("NOMRE");
        break;
    case RelationPage::ExtraRevenue:
        data_.field(QStringLiteral("CODRE")).displayLabel = QStringLiteral("COD RECEITA");
        data_.field(QStringLiteral("NOMRE")).displayLabel = QStringLiteral("NOME RECEITA");
        columns << QStringLiteral("BALCOEMP") << QStringLiteral("FICHA") << QStringLiteral("NOMRE")
                << QStringLiteral("CODRE");
        stretch = QStringLiteral("NOMRE");
        break;
    case RelationPage::ExtraExpense:
        data_.field(QStringLiteral("NOME")).displayLabel = QStringLiteral("NOME");
        data_.field(QStringLiteral("CODLO")).displayLabel = QStringLiteral("COD DESPESA");
        columns << QStringLiteral("BALCOEMP") << QStringLiteral("FICHA") << QStringLiteral("NOME")
                << QStringLiteral("CODLO");
        stretch = QStringLiteral("NOME");
        break;
    }
    model_->setColumns(columns);
    model_->setCheckColumn(markField);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(model_->columnOf(stretch), QHeaderView::Stretch);
    data_.first();
    if (!data_.isEmpty())
        grid_->setCurrentIndex(model_->index(0, 1));
    updateDescription();
}

void TFM9::opening() {
    // The shared connection is not closed here: every statement of this
    // window already sees what other windows committed, and closing it could
    // end another window's work.
    QStringList entities;
    QString error;
    if (!entityChoices(db_, &entities, &error))
        TRATA_ERRO(error);
    cboEntidade_->addItems(entities);
    list_.loadIfPresent(spec_.listCode, listFolder_);
    if (!load({}))
        return;
    if (page_ == RelationPage::BudgetRevenue) {
        if (correctBudgetRevenueCodes(data_))
            lblCorrigidas_->setVisible(true);
        salvar();
        data_.reload();
        return;
    }
    const int uncoded = countUncoded(db_, page_, {}, &error);
    if (uncoded < 0) {
        TRATA_ERRO(error);
        return;
    }
    if (uncoded >= 1) {
        data_.reload();
        salvar();
    }
}

void TFM9::filtrar() {
    if (!dropPendingEdits())
        return;
    const TransferParameters params = TransferParameters::read(parameterFile_);
    const QString prefix = page_ == RelationPage::ExtraRevenue   ? params.camRecExtra
                           : page_ == RelationPage::ExtraExpense ? params.camDepExtra
                                                                 : QString();
    const QString choice = cboEntidade_->currentText().left(2).trimmed();
    if (choice.isEmpty()) {
        showMessage(QStringLiteral("Selecione uma Entidade ..."), QStringLiteral("Atenção"), MsgIcon::Warning);
        return;
    }
    RelationPageFilter filter;
    filter.entity = qMax(0, entityOfChoice(choice));
    filter.excludedPrefix = prefix;
    filter.byBalco = true;
    if (!load(filter))
        return;
    if (page_ == RelationPage::BudgetRevenue) {
        fillUncodedWithRevenueCode(data_);
        salvar();
        data_.reload();
        return;
    }
    QString error;
    const int uncoded = countUncoded(db_, page_, prefix, &error);
    if (uncoded < 0) {
        TRATA_ERRO(error);
        return;
    }
    if (uncoded > 0) {
        data_.reload();
        salvar();
    }
}

bool TFM9::salvar() {
    return saveFromGrid(
        [this] { return saveGrid(data_, db_, spec_.table, savedText, QStringLiteral("Atenção")); });
}

void TFM9::marcarTodos(bool exported) {
    markAllForExport(data_, exported);
}

void TFM9::marcarTodosESalvar(bool exported) {
    marcarTodos(exported);
    salvar();
}

void TFM9::classificacaoAutomatica() {
    classifyAutomatically(data_, list_);
}

void TFM9::escolherCodigo() {
    if (data_.isEmpty())
        return;
    const bool revenue = page_ != RelationPage::ExtraExpense;
    const QString status = revenue ? data_.text(QStringLiteral("CODRE")).trimmed() + QStringLiteral(" - ") +
                                         data_.text(QStringLiteral("NOMRE")).trimmed()
                                   : data_.text(QStringLiteral("CODLO")).trimmed() + QStringLiteral(" - ") +
                                         data_.text(QStringLiteral("NOME")).trimmed();
    const QString prefix =
        page_ == RelationPage::BudgetRevenue ? data_.text(QStringLiteral("CODRE")).left(4) : QString();
    const std::optional<QString> code = escolherCodigoSagres(this, spec_.listCode, status, prefix);
    if (!list_.isLoaded())
        list_.loadIfPresent(spec_.listCode, listFolder_);
    if (code)
        setCurrentCode(*code);
}
