#include "relations/ui/TFLista.h"

#include "dataset/DatasetModel.h"
#include "relations/ui/RelationWindow.h"
#include "shell/UserDialogs.h"
#include "shell/ui/ModalBackdrop.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFLista::TFLista(const QString& listCode, QWidget* parent, const QString& folder)
    : QDialog(parent), listCode_(listCode), folder_(folder) {
    setObjectName(QStringLiteral("FLista"));
    setWindowTitle(QStringLiteral("LISTA"));
    resize(640, 520);
    auto* root = new QVBoxLayout(this);
    root->addWidget(headingLabel(codeListTitle(listCode_), this));
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    root->addWidget(lblStatus_);

    auto* search = new QGridLayout;
    edCodigo_ = new QLineEdit(this);
    edCodigo_->setObjectName(QStringLiteral("edCodigo"));
    edDescricao_ = new QLineEdit(this);
    edDescricao_->setObjectName(QStringLiteral("edDescricao"));
    search->addWidget(new QLabel(QStringLiteral("Código:"), this), 0, 0);
    search->addWidget(edCodigo_, 0, 1);
    search->addWidget(new QLabel(QStringLiteral("Descrição:"), this), 1, 0);
    search->addWidget(edDescricao_, 1, 1);
    auto* pesquisa = new QPushButton(QStringLiteral("Pesquisa"), this);
    pesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    pesquisa->setAutoDefault(false);
    connect(pesquisa, &QPushButton::clicked, this, &TFLista::pesquisar);
    search->addWidget(pesquisa, 0, 2, 2, 1);
    root->addLayout(search);
    connect(edCodigo_, &QLineEdit::textEdited, this, &TFLista::pesquisar);
    for (QLineEdit* e : {edCodigo_, edDescricao_}) {
        onEnterKey(e, [this] { pesquisar(); });
        e->installEventFilter(this);
    }

    model_ = new DatasetModel(&list_.rows(), this);
    grid_ = makeSearchGrid(this, model_, "grdLista", [this] { accept(); });
    root->addWidget(grid_, 1);

    auto* buttons = okVoltarRow(this, QStringLiteral("&OK"));
    auto* help = new QPushButton(QStringLiteral("Ajuda"), this);
    help->setObjectName(QStringLiteral("btnAjuda"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this,
            [] { showMessage(codeListHelpText(), QStringLiteral("ATENÇÃO"), MsgIcon::Information); });
    buttons->insertWidget(0, help);
    root->addLayout(buttons);
}

void TFLista::setStatusLine(const QString& text) {
    lblStatus_->setText(text);
}

void TFLista::setCodePrefix(const QString& prefix) {
    edCodigo_->setText(prefix);
}

void TFLista::showEvent(QShowEvent* event) {
    loadList();
    QDialog::showEvent(event);
}

void TFLista::loadList() {
    if (loaded_)
        return;
    loaded_ = true;
    QString error;
    const bool ok = list_.load(listCode_, folder_, &error);
    if (ok && list_.source() == SagresCodeList::Source::Missing)
        showMessage(missingCodeListText(), QStringLiteral("ATENÇÃO"), MsgIcon::Warning);
    else if (!ok)
        showMessage(error, QStringLiteral("ATENÇÃO"), MsgIcon::Warning);
    list_.rows().field(QStringLiteral("CODIGO")).displayLabel = QStringLiteral(" Código");
    list_.rows().field(QStringLiteral("DESCRICAO")).displayLabel = QStringLiteral(" Descrição");
    model_->setColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    pesquisar();
}

void TFLista::pesquisar() {
    list_.search(edCodigo_->text().trimmed(), edDescricao_->text().trimmed());
    if (!list_.rows().isEmpty())
        grid_->setCurrentIndex(model_->index(list_.rows().recNo(), 0));
}

QString TFLista::chosenCode() const {
    const ClientDataset& rows = list_.rows();
    if (rows.isEmpty() || rows.recNo() < 0)
        return {};
    return rows.text(QStringLiteral("CODIGO")).trimmed();
}

bool TFLista::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
        (watched == edCodigo_ || watched == edDescricao_)) {
        grid_->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> escolherCodigoSagres(QWidget* parent, const QString& listCode, const QString& statusLine,
                                            const QString& codePrefix) {
    TFLista picker(listCode, parent);
    picker.setStatusLine(statusLine);
    picker.setCodePrefix(codePrefix);
    if (EXIBE_MODAL(&picker) != mrOk)
        return std::nullopt;
    const QString code = picker.chosenCode();
    if (code.isEmpty())
        return std::nullopt;
    return code;
}
