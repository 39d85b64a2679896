#include "registers/ui/TFrmEstatisticas.h"

#include "registers/RowTable.h"
#include "registers/ui/RegisterUi.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UnsavedChanges.h"
#include "shell/UserDialogs.h"
#include "shell/ui/ProgramLauncher.h"
#include "shell/ui/WindowHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Reference lists stay usable while browsing and are locked during an edit.
constexpr int kBrowseOnlyTag = 66;

} // namespace

TFrmEstatisticas::TFrmEstatisticas(QWidget* parent) : TFrmEstatisticas(Tdm::instance().connection(), parent) {}

TFrmEstatisticas::TFrmEstatisticas(QSqlDatabase db, QWidget* parent) : QDialog(parent), reg_(db) {
    build();
    const QStringList refs = referencesOfYear(clientFiscalYear(db));
    for (QComboBox* c : {cboReferencia_, cboBase_, cboNova_}) {
        const QSignalBlocker block(c);
        c->addItems(refs);
        c->setCurrentIndex(-1);
    }
    setBrowse();
}

void TFrmEstatisticas::build() {
    setObjectName(QStringLiteral("FrmEstatisticas"));
    setWindowTitle(QStringLiteral("Cadastro das Estatísticas do Município"));
    auto* root = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    root->addWidget(pages_);

    // Main page.
    auto* main = new QWidget;
    auto* mainLayout = new QVBoxLayout(main);
    auto* heading = new QLabel(QStringLiteral("Cadastro das Estatísticas do Município por Referência"), main);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    heading->setFont(f);
    mainLayout->addWidget(heading);
    auto* refRow = new QHBoxLayout;
    refRow->addWidget(new QLabel(QStringLiteral("Selecione a Referência para Alterar o Dados:"), main));
    cboReferencia_ = new QComboBox(main);
    cboReferencia_->setObjectName(QStringLiteral("cboReferencia"));
    cboReferencia_->setProperty("tag", kBrowseOnlyTag);
    cboReferencia_->setMinimumContentsLength(8);
    refRow->addWidget(cboReferencia_);
    refRow->addStretch();
    mainLayout->addLayout(refRow);

    auto* grid = new QGridLayout;
    const QStringList& captions = statisticsCaptions();
    auto* keys = new FieldKeys(this);
    QList<QWidget*> order;
    for (int i = 0; i < captions.size(); ++i) {
        auto* e = new QLineEdit(main);
        e->setObjectName(QStringLiteral("ed%1").arg(statisticsColumn(i)));
        e->setValidator(new QIntValidator(0, 2147483647, e));
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
        e->installEventFilter(keys);
        // Two columns, filled down the first and then the second.
        const int half = (captions.size() + 1) / 2;
        const int row = i % half;
        const int col = (i / half) * 2;
        auto* label = new QLabel(captions[i], main);
        label->setBuddy(e);
        grid->addWidget(label, row, col);
        grid->addWidget(e, row, col + 1);
        fields_ << e;
        order << e;
    }
    keys->setFields(order);
    grid->setColumnMinimumWidth(2, 0);
    grid->setHorizontalSpacing(10);
    mainLayout->addLayout(grid);
    auto* guidance = new QLabel(
        QStringLiteral("Deverá conter dados estatísticos referentes ao exercício. No caso da prestação de contas do mês "
                       "de janeiro deverão ser informados os dados \nrelativos ao encerramento do exercício anterior. Do "
                       "mês de fevereiro em diante deverão ser informados os dados do exercício corrente."),
        main);
    guidance->setStyleSheet(QStringLiteral("color: #a00000;"));
    mainLayout->addWidget(guidance);
    mainLayout->addStretch();
    pages_->addWidget(main);

    // Copy page.
    auto* copy = new QWidget;
    auto* copyLayout = new QVBoxLayout(copy);
    auto* box = new QGroupBox(QStringLiteral(" Duplicar Informações de Estatatísticas do Municipio"), copy);
    auto* boxLayout = new QGridLayout(box);
    boxLayout->addWidget(new QLabel(QStringLiteral("Selecione a Referência Base"), box), 0, 0);
    boxLayout->addWidget(new QLabel(QStringLiteral("Selecione a Nova Referência"), box), 0, 1);
    cboBase_ = new QComboBox(box);
    cboBase_->setObjectName(QStringLiteral("cboReferenciaBase"));
    cboBase_->setProperty("tag", kBrowseOnlyTag);
    cboNova_ = new QComboBox(box);
    cboNova_->setObjectName(QStringLiteral("cboReferenciaNova"));
    cboNova_->setProperty("tag", kBrowseOnlyTag);
    boxLayout->addWidget(cboBase_, 1, 0);
    boxLayout->addWidget(cboNova_, 1, 1);
    auto* copyButtons = new QHBoxLayout;
    auto* btnCopiar = makeButton(QStringLiteral("&Duplicar"), "btnDuplicarCopia", box);
    auto* btnDesistir = makeButton(QStringLiteral("&Cancelar"), "btnCancelarCopia", box);
    copyButtons->addStretch();
    copyButtons->addWidget(btnCopiar);
    copyButtons->addWidget(btnDesistir);
    boxLayout->addLayout(copyButtons, 2, 0, 1, 2);
    copyLayout->addWidget(box);
    copyLayout->addStretch();
    pages_->addWidget(copy);

    auto* buttons = new QHBoxLayout;
    btnAlterar_ = makeButton(QStringLiteral("&Alterar"), "btnAlterar", this);
    btnDuplicar_ = makeButton(QStringLiteral("&Duplicar"), "btnDuplicar", this);
    btnOk_ = makeButton(QStringLiteral("&Ok"), "btnOk", this);
    btnCancelar_ = makeButton(QStringLiteral("&Cancelar"), "btnCancelar", this);
    btnVoltar_ = makeButton(QStringLiteral("&Voltar"), "btnVoltar", this);
    for (auto* b : {btnAlterar_, btnDuplicar_, btnOk_, btnCancelar_, btnVoltar_})
        buttons->addWidget(b);
    buttons->addStretch();
    btnAjuda_ = makeButton(QStringLiteral("?"), "btnAjuda", this);
    btnAjuda_->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    btnAjuda_->setMaximumWidth(40);
    connect(btnAjuda_, &QPushButton::clicked, this, [] { ABRE_AJUDA(QStringLiteral("::/IDH_Topic2230.htm")); });
    buttons->addWidget(btnAjuda_);
    root->addLayout(buttons);

    connect(cboReferencia_, &QComboBox::currentIndexChanged, this, &TFrmEstatisticas::chooseReference);
    connect(btnAlterar_, &QPushButton::clicked, this, &TFrmEstatisticas::alterar);
    connect(btnDuplicar_, &QPushButton::clicked, this, &TFrmEstatisticas::openCopyPage);
    connect(btnOk_, &QPushButton::clicked, this, &TFrmEstatisticas::ok);
    connect(btnCancelar_, &QPushButton::clicked, this, &TFrmEstatisticas::cancelar);
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCopiar, &QPushButton::clicked, this, &TFrmEstatisticas::duplicar);
    connect(btnDesistir, &QPushButton::clicked, this, &TFrmEstatisticas::cancelCopy);
}

bool TFrmEstatisticas::onCopyPage() const { return pages_->currentIndex() == 1; }

void TFrmEstatisticas::showRecord() {
    for (int i = 0; i < fields_.size(); ++i) {
        const QVariant v = reg_.record().value(statisticsColumn(i));
        fields_[i]->setText(v.isNull() ? QString() : v.toString());
    }
}

void TFrmEstatisticas::readFields() {
    for (int i = 0; i < fields_.size(); ++i) {
        const QString t = fields_[i]->text().trimmed();
        reg_.record().setValue(statisticsColumn(i), t.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(t.toInt()));
    }
}

void TFrmEstatisticas::setBrowse() {
    MODO_CONSULTA(this);
    btnAjuda_->setEnabled(true);
}

void TFrmEstatisticas::setEdit() {
    MODO_EDICAO(this);
    btnAjuda_->setEnabled(true);
    editStart_ = fieldSnapshot(this);
}

bool TFrmEstatisticas::hasUnsavedEdits() const {
    return reg_.record().isEditing() && fieldSnapshot(this) != editStart_;
}

void TFrmEstatisticas::chooseReference(int index) {
    if (index < 0 || reg_.record().isEditing())
        return;
    reference_ = cboReferencia_->itemText(index);
    const bool found = reg_.load(reference_);
    if (!found && !reg_.record().error().isEmpty())
        TRATA_ERRO(reg_.record().error());
    showRecord();
    if (found)
        alterar();
}

void TFrmEstatisticas::alterar() {
    if (reference_.isEmpty() || reg_.record().isEditing() || onCopyPage())
        return;
    // A month without a row starts a new one: the export needs the row of
    // every month it sends, and the first month of a year has nothing to copy.
    reg_.startEdit(reference_);
    showRecord();
    setEdit();
    fields_.first()->setFocus();
}

void TFrmEstatisticas::ok() {
    if (!reg_.record().isEditing())
        return;
    readFields();
    const QString err = reg_.record().save();
    if (!err.isEmpty()) {
        // What was typed stays, in edit, to be corrected or cancelled.
        TRATA_ERRO(err);
        return;
    }
    showRecord();
    setBrowse();
}

void TFrmEstatisticas::cancelar() {
    reg_.record().cancel();
    showRecord();
    setBrowse();
}

void TFrmEstatisticas::openCopyPage() {
    if (reg_.record().isEditing())
        return;
    pages_->setCurrentIndex(1);
    for (QPushButton* b : {btnAlterar_, btnDuplicar_, btnOk_, btnCancelar_, btnVoltar_})
        b->setEnabled(false);
}

void TFrmEstatisticas::cancelCopy() {
    cancelar();
    pages_->setCurrentIndex(0);
}

void TFrmEstatisticas::duplicar() {
    const QString msg = StatisticsRegister::checkCopyChoice(cboBase_->currentIndex(), cboNova_->currentIndex());
    if (!msg.isEmpty()) {
        showMessage(msg, QStringLiteral("Atenção"), MsgIcon::Warning);
        return;
    }
    const QString target = cboNova_->currentText();
    QString err;
    // Copying onto a month that has its counts replaces them: asked first.
    const bool exists = reg_.hasRow(target, &err);
    if (!err.isEmpty()) {
        TRATA_ERRO(err);
        return;
    }
    if (exists && !askYesNo(QStringLiteral("A Referência %1 já possui Dados Cadastrados.\rDeseja substituí-los pelos "
                                           "Dados da Referência %2?")
                                .arg(target, cboBase_->currentText()),
                            QStringLiteral("TCE-PI"), MsgIcon::Question, BtnNo))
        return;
    if (!reg_.copy(cboBase_->currentText(), target, &err)) {
        if (!err.isEmpty()) {
            TRATA_ERRO(err);
            reg_.record().cancel();
        } else {
            showMessage(QStringLiteral("A Referência Base não possui Dados Cadastrados!"), QStringLiteral("Atenção"),
                        MsgIcon::Warning);
        }
        return;
    }
    pages_->setCurrentIndex(0);
    {
        const QSignalBlocker block(cboReferencia_);
        cboReferencia_->setCurrentIndex(cboReferencia_->findText(target));
    }
    reference_ = target;
    for (QComboBox* c : {cboBase_, cboNova_})
        c->setCurrentIndex(-1);
    showRecord();
    setBrowse();
}

void TFrmEstatisticas::reject() {
    if (reg_.record().isEditing()) {
        if (hasUnsavedEdits() && !confirmDiscardChanges())
            return;
        cancelar();
    }
    QDialog::reject();
}

void TFrmEstatisticas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && reg_.record().isEditing()) {
        if (!hasUnsavedEdits() || confirmDiscardChanges())
            cancelar();
        return;
    }
    QDialog::keyPressEvent(event);
}
