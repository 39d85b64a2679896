/*
 * Searches units and sectors by code, by leading text or by contained text, and lists the matches
 * in a grid with record navigation and a position line. The constructor restores the last search
 * option from the Compras ini file and runs a first search. Each search reopens m_data through
 * openDestinationSearch, and the model, grid and status line follow its cursor. When the dialog
 * ends, done() writes the chosen option back to the ini file.
 */
#include "relations/ui/TFrmPesqDestino.h"

#include "dataset/DatasetModel.h"
#include "relations/ui/RelationWindow.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/ui/ModalBackdrop.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TFrmPesqDestino::TFrmPesqDestino(QWidget* parent)
    : TFrmPesqDestino(Tdm::instance().connection(), comprasIniPath(), parent) {
}

// The ini path is kept for both reading the option here and writing it in done().
TFrmPesqDestino::TFrmPesqDestino(QSqlDatabase db, const QString& comprasIni, QWidget* parent)
    : QDialog(parent), m_db(std::move(db)), m_ini(comprasIni) {
    setObjectName(QStringLiteral("FrmPesqDestino"));
    setWindowTitle(QStringLiteral("Pesquisa Unidade / Setor"));
    resize(640, 480);
    auto* root = new QVBoxLayout(this);

    auto* options = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    auto* optionRow = new QHBoxLayout(options);
    m_rbCodigo = new QRadioButton(QStringLiteral("&1- Código"), options);
    m_rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    m_rbComeca = new QRadioButton(QStringLiteral("&2- Começa com"), options);
    m_rbComeca->setObjectName(QStringLiteral("rbComeca"));
    m_rbContem = new QRadioButton(QStringLiteral("&3- Contém"), options);
    m_rbContem->setObjectName(QStringLiteral("rbContem"));
    // toggled fires for the button losing the check as well as the one gaining it; the `on` test
    // makes optionChanged run once per change.
    for (QRadioButton* rb : {m_rbCodigo, m_rbComeca, m_rbContem}) {
        optionRow->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optionChanged();
        });
    }
    root->addWidget(options);

    auto* searchRow = new QHBoxLayout;
    m_edPesquisa = new QLineEdit(this);
    m_edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    connect(m_edPesquisa, &QLineEdit::returnPressed, this, &TFrmPesqDestino::pesquisar);
    searchRow->addWidget(m_edPesquisa, 1);
    auto* pesquisarBtn = new QPushButton(QStringLiteral("&Pesquisar"), this);
    pesquisarBtn->setObjectName(QStringLiteral("btnPesquisar"));
    pesquisarBtn->setAutoDefault(false);
    connect(pesquisarBtn, &QPushButton::clicked, this, &TFrmPesqDestino::pesquisar);
    searchRow->addWidget(pesquisarBtn);
    root->addLayout(searchRow);

    m_model = new DatasetModel(&m_data, this);
    // Activating a row accepts the dialog, leaving m_data on that row for codigo() and
    // descricao().
    m_grid = makeSearchGrid(this, m_model, "grdDestinos", [this] { accept(); });
    connect(m_model, &DatasetModel::currentRowChanged, this, &TFrmPesqDestino::showPosition);
    root->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    // Each entry pairs a button with a ClientDataset move, so the four buttons share one loop.
    const struct {
        const char* name;
        const char* text;
        void (ClientDataset::*move)();
    } moves[] = {{"btnPrimeiro", "|<", &ClientDataset::first},
                 {"btnAnterior", "<", &ClientDataset::prior},
                 {"btnProximo", ">", &ClientDataset::next},
                 {"btnUltimo", ">|", &ClientDataset::last}};
    for (const auto& m : moves) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(m.name));
        b->setText(QString::fromLatin1(m.text));
        auto move = m.move;
        // The member pointer is copied out of the loop variable, so each lambda keeps its own
        // move.
        connect(b, &QToolButton::clicked, this, [this, move] { (m_data.*move)(); });
        bottom->addWidget(b);
    }
    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    bottom->addWidget(m_lblStatus, 1);
    auto* buttons = okVoltarRow(this, QStringLiteral("&OK"));
    bottom->addLayout(buttons);
    root->addLayout(bottom);

    // setOption calls optionChanged itself, which covers a saved option whose button was already
    // checked and so sends no toggled signal.
    setOption(readDestinationOption(m_ini));
    pesquisar();
}

TFrmPesqDestino::~TFrmPesqDestino() = default;

// When no button is checked, the option falls back to StartsWith.
DestinationOption TFrmPesqDestino::option() const {
    if (m_rbCodigo->isChecked())
        return DestinationOption::Code;
    if (m_rbContem->isChecked())
        return DestinationOption::Contains;
    return DestinationOption::StartsWith;
}

void TFrmPesqDestino::setOption(DestinationOption option) {
    switch (option) {
    case DestinationOption::Code:
        m_rbCodigo->setChecked(true);
        break;
    case DestinationOption::StartsWith:
        m_rbComeca->setChecked(true);
        break;
    case DestinationOption::Contains:
        m_rbContem->setChecked(true);
        break;
    }
    optionChanged();
}

// Switching to Code installs the digit validator once and clears text that does not fit it: "abc"
// is cleared, "12345" is kept. Leaving Code removes and frees the validator, so the text options
// accept any input.
void TFrmPesqDestino::optionChanged() {
    // A code is typed as up to nine digits.
    if (option() == DestinationOption::Code) {
        if (!m_edPesquisa->validator())
            m_edPesquisa->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_edPesquisa));
        if (!m_edPesquisa->hasAcceptableInput())
            m_edPesquisa->clear();
    } else if (m_edPesquisa->validator()) {
        delete m_edPesquisa->validator();
        m_edPesquisa->setValidator(nullptr);
    }
}

// On failure the error is reported and the grid keeps its previous columns and position.
void TFrmPesqDestino::pesquisar() {
    if (!openDestinationSearch(m_data, m_db, option(), m_edPesquisa->text())) {
        TRATA_ERRO(m_data.lastError());
        return;
    }
    m_data.field(QStringLiteral("CODIGO")).displayLabel = QStringLiteral("Código");
    m_data.field(QStringLiteral("DESCRICAO")).displayLabel = QStringLiteral("Unidade / Setor");
    m_model->setColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    // The code column is sized to its contents and the description column takes the rest.
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_data.first();
    if (!m_data.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, 0));
    showPosition();
}

void TFrmPesqDestino::showPosition() {
    // recNo() is taken as zero-based here, so the first row shows as "Registro 1 de N".
    m_lblStatus->setText(QStringLiteral(" Registro ") + QString::number(m_data.recNo() + 1) +
                         QStringLiteral(" de ") + QString::number(m_data.recordCount()));
}

// Returns an empty string when the search found nothing; the same holds for descricao().
QString TFrmPesqDestino::codigo() const {
    return m_data.isEmpty() ? QString() : m_data.text(QStringLiteral("CODIGO")).trimmed();
}

QString TFrmPesqDestino::descricao() const {
    return m_data.isEmpty() ? QString() : m_data.text(QStringLiteral("DESCRICAO")).trimmed();
}

// Accept and reject both store the option; m_optionSaved makes sure it is written only once even
// if done() runs again.
void TFrmPesqDestino::done(int result) {
    if (!m_optionSaved) {
        m_optionSaved = true;
        writeDestinationOption(m_ini, option());
    }
    QDialog::done(result);
}
