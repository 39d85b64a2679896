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
    : TFrmPesqDestino(Tdm::instance().connection(), comprasIniPath(), parent) {}

TFrmPesqDestino::TFrmPesqDestino(QSqlDatabase db, const QString& comprasIni, QWidget* parent)
    : QDialog(parent), db_(std::move(db)), ini_(comprasIni) {
    setObjectName(QStringLiteral("FrmPesqDestino"));
    setWindowTitle(QStringLiteral("Pesquisa Unidade / Setor"));
    resize(640, 480);
    auto* root = new QVBoxLayout(this);

    auto* options = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    auto* optionRow = new QHBoxLayout(options);
    rbCodigo_ = new QRadioButton(QStringLiteral("&1- Código"), options);
    rbCodigo_->setObjectName(QStringLiteral("rbCodigo"));
    rbComeca_ = new QRadioButton(QStringLiteral("&2- Começa com"), options);
    rbComeca_->setObjectName(QStringLiteral("rbComeca"));
    rbContem_ = new QRadioButton(QStringLiteral("&3- Contém"), options);
    rbContem_->setObjectName(QStringLiteral("rbContem"));
    for (QRadioButton* rb : {rbCodigo_, rbComeca_, rbContem_}) {
        optionRow->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optionChanged();
        });
    }
    root->addWidget(options);

    auto* searchRow = new QHBoxLayout;
    edPesquisa_ = new QLineEdit(this);
    edPesquisa_->setObjectName(QStringLiteral("edPesquisa"));
    connect(edPesquisa_, &QLineEdit::returnPressed, this, &TFrmPesqDestino::pesquisar);
    searchRow->addWidget(edPesquisa_, 1);
    auto* pesquisarBtn = new QPushButton(QStringLiteral("&Pesquisar"), this);
    pesquisarBtn->setObjectName(QStringLiteral("btnPesquisar"));
    pesquisarBtn->setAutoDefault(false);
    connect(pesquisarBtn, &QPushButton::clicked, this, &TFrmPesqDestino::pesquisar);
    searchRow->addWidget(pesquisarBtn);
    root->addLayout(searchRow);

    model_ = new DatasetModel(&data_, this);
    grid_ = makeSearchGrid(this, model_, "grdDestinos", [this] { accept(); });
    connect(model_, &DatasetModel::currentRowChanged, this, &TFrmPesqDestino::showPosition);
    root->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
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
        connect(b, &QToolButton::clicked, this, [this, move] { (data_.*move)(); });
        bottom->addWidget(b);
    }
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    bottom->addWidget(lblStatus_, 1);
    auto* buttons = okVoltarRow(this, QStringLiteral("&OK"));
    bottom->addLayout(buttons);
    root->addLayout(bottom);

    setOption(readDestinationOption(ini_));
    pesquisar();
}

TFrmPesqDestino::~TFrmPesqDestino() = default;

DestinationOption TFrmPesqDestino::option() const {
    if (rbCodigo_->isChecked())
        return DestinationOption::Code;
    if (rbContem_->isChecked())
        return DestinationOption::Contains;
    return DestinationOption::StartsWith;
}

void TFrmPesqDestino::setOption(DestinationOption option) {
    switch (option) {
    case DestinationOption::Code:
        rbCodigo_->setChecked(true);
        break;
    case DestinationOption::StartsWith:
        rbComeca_->setChecked(true);
        break;
    case DestinationOption::Contains:
        rbContem_->setChecked(true);
        break;
    }
    optionChanged();
}

void TFrmPesqDestino::optionChanged() {
    // A code is typed as up to nine digits.
    if (option() == DestinationOption::Code) {
        if (!edPesquisa_->validator())
            edPesquisa_->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edPesquisa_));
        if (!edPesquisa_->hasAcceptableInput())
            edPesquisa_->clear();
    } else if (edPesquisa_->validator()) {
        delete edPesquisa_->validator();
        edPesquisa_->setValidator(nullptr);
    }
}

void TFrmPesqDestino::pesquisar() {
    if (!openDestinationSearch(data_, db_, option(), edPesquisa_->text())) {
        TRATA_ERRO(data_.lastError());
        return;
    }
    data_.field(QStringLiteral("CODIGO")).displayLabel = QStringLiteral("Código");
    data_.field(QStringLiteral("DESCRICAO")).displayLabel = QStringLiteral("Unidade / Setor");
    model_->setColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    data_.first();
    if (!data_.isEmpty())
        grid_->setCurrentIndex(model_->index(0, 0));
    showPosition();
}

void TFrmPesqDestino::showPosition() {
    lblStatus_->setText(QStringLiteral(" Registro ") + QString::number(data_.recNo() + 1) + QStringLiteral(" de ") +
                        QString::number(data_.recordCount()));
}

QString TFrmPesqDestino::codigo() const {
    return data_.isEmpty() ? QString() : data_.text(QStringLiteral("CODIGO")).trimmed();
}

QString TFrmPesqDestino::descricao() const {
    return data_.isEmpty() ? QString() : data_.text(QStringLiteral("DESCRICAO")).trimmed();
}

void TFrmPesqDestino::done(int result) {
    if (!optionSaved_) {
        optionSaved_ = true;
        writeDestinationOption(ini_, option());
    }
    QDialog::done(result);
}

std::optional<DestinationChoice> pesquisarDestino(QWidget* parent) {
    TFrmPesqDestino search(parent);
    if (EXIBE_MODAL(&search) != mrOk)
        return std::nullopt;
    return DestinationChoice{search.codigo(), search.descricao()};
}
