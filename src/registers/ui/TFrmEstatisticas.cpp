/*
 * Edits the statistics counts of one reference month and copies a month's counts onto another
 * month. The constructor fills the three month lists with the client fiscal year's references,
 * then opens in browse. Picking a month loads its row and, when one exists, goes straight to edit;
 * Alterar edits the chosen month, and Ok reads the fields into the record and saves it. The copy
 * page (stack index 1) disables the main buttons until Duplicar or its Cancelar returns to page 0.
 * A snapshot of the fields taken when an edit starts lets Escape and close ask only when something
 * was really changed.
 */
#include "registers/ui/TFrmEstatisticas.h"

#include "registers/RowTable.h"
#include "registers/ui/RegisterUi.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"
#include "shell/UnsavedChanges.h"
#include "shell/UserDialogs.h"
#include "shell/ui/HelpWindow.h"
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

// Runs on the shared connection held by Tdm.
TFrmEstatisticas::TFrmEstatisticas(QWidget* parent) : TFrmEstatisticas(Tdm::instance().connection(), parent) {
}

TFrmEstatisticas::TFrmEstatisticas(QSqlDatabase db, QWidget* parent) : QDialog(parent), m_reg(db) {
    build();
    // The combo signals are blocked because chooseReference is already connected in build():
    // adding items to an empty combo would select index 0 and load that month at once. Index -1
    // leaves no month chosen, so nothing loads until the user picks one.
    const QStringList refs = referencesOfYear(clientFiscalYear(db));
    for (QComboBox* c : {m_cboReferencia, m_cboBase, m_cboNova}) {
        const QSignalBlocker block(c);
        c->addItems(refs);
        c->setCurrentIndex(-1);
    }
    // The window opens in browse, with no month loaded.
    setBrowse();
}

void TFrmEstatisticas::build() {
    setObjectName(QStringLiteral("FrmEstatisticas"));
    setWindowTitle(QStringLiteral("Cadastro das Estatísticas do Município"));
    auto* root = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    root->addWidget(m_pages);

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
    m_cboReferencia = new QComboBox(main);
    m_cboReferencia->setObjectName(QStringLiteral("cboReferencia"));
    m_cboReferencia->setProperty("tag", kBrowseOnlyTag);
    m_cboReferencia->setMinimumContentsLength(8);
    refRow->addWidget(m_cboReferencia);
    refRow->addStretch();
    mainLayout->addLayout(refRow);

    auto* grid = new QGridLayout;
    const QStringList& captions = statisticsCaptions();
    // One key filter serves every count field; it gets the fields in creation order once they all
    // exist.
    auto* keys = new FieldKeys(this);
    QList<QWidget*> order;
    for (int i = 0; i < captions.size(); ++i) {
        auto* e = new QLineEdit(main);
        // Field i takes the name of column statisticsColumn(i); showRecord and readFields rely on
        // this same index-to-column mapping.
        e->setObjectName(QStringLiteral("ed%1").arg(statisticsColumn(i)));
        // Only non-negative integers that fit in an int can be accepted, so toInt in readFields
        // cannot overflow.
        e->setValidator(new QIntValidator(0, 2147483647, e));
        e->setAlignment(Qt::AlignRight);
        // Ten zeros is the width of 2147483647, the largest accepted value, plus 12 pixels of
        // margin.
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
        m_fields << e;
        order << e;
    }
    keys->setFields(order);
    grid->setColumnMinimumWidth(2, 0);
    grid->setHorizontalSpacing(10);
    mainLayout->addLayout(grid);
    auto* guidance = new QLabel(
        QStringLiteral(
            "Deverá conter dados estatísticos referentes ao exercício. No caso da prestação de contas do mês "
            "de janeiro deverão ser informados os dados \nrelativos ao encerramento do exercício anterior. "
            "Do "
            "mês de fevereiro em diante deverão ser informados os dados do exercício corrente."),
        main);
    guidance->setStyleSheet(QStringLiteral("color: #a00000;"));
    mainLayout->addWidget(guidance);
    mainLayout->addStretch();
    // The main page is stack index 0; the copy page, added next, is index 1.
    m_pages->addWidget(main);

    // Copy page.
    auto* copy = new QWidget;
    auto* copyLayout = new QVBoxLayout(copy);
    auto* box = new QGroupBox(QStringLiteral(" Duplicar Informações de Estatatísticas do Municipio"), copy);
    auto* boxLayout = new QGridLayout(box);
    boxLayout->addWidget(new QLabel(QStringLiteral("Selecione a Referência Base"), box), 0, 0);
    boxLayout->addWidget(new QLabel(QStringLiteral("Selecione a Nova Referência"), box), 0, 1);
    m_cboBase = new QComboBox(box);
    m_cboBase->setObjectName(QStringLiteral("cboReferenciaBase"));
    m_cboBase->setProperty("tag", kBrowseOnlyTag);
    m_cboNova = new QComboBox(box);
    m_cboNova->setObjectName(QStringLiteral("cboReferenciaNova"));
    m_cboNova->setProperty("tag", kBrowseOnlyTag);
    boxLayout->addWidget(m_cboBase, 1, 0);
    boxLayout->addWidget(m_cboNova, 1, 1);
    auto* copyButtons = new QHBoxLayout;
    auto* btnCopiar = makeButton(QStringLiteral("&Duplicar"), "btnDuplicarCopia", box);
    auto* btnDesistir = makeButton(QStringLiteral("&Cancelar"), "btnCancelarCopia", box);
    copyButtons->addStretch();
    copyButtons->addWidget(btnCopiar);
    copyButtons->addWidget(btnDesistir);
    boxLayout->addLayout(copyButtons, 2, 0, 1, 2);
    copyLayout->addWidget(box);
    copyLayout->addStretch();
    m_pages->addWidget(copy);

    auto* buttons = new QHBoxLayout;
    m_btnAlterar = makeButton(QStringLiteral("&Alterar"), "btnAlterar", this);
    m_btnDuplicar = makeButton(QStringLiteral("&Duplicar"), "btnDuplicar", this);
    m_btnOk = makeButton(QStringLiteral("&Ok"), "btnOk", this);
    m_btnCancelar = makeButton(QStringLiteral("&Cancelar"), "btnCancelar", this);
    m_btnVoltar = makeButton(QStringLiteral("&Voltar"), "btnVoltar", this);
    for (auto* b : {m_btnAlterar, m_btnDuplicar, m_btnOk, m_btnCancelar, m_btnVoltar})
        buttons->addWidget(b);
    buttons->addStretch();
    m_btnAjuda = makeButton(QStringLiteral("?"), "btnAjuda", this);
    m_btnAjuda->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    m_btnAjuda->setMaximumWidth(40);
    connect(m_btnAjuda, &QPushButton::clicked, this,
            [] { ABRE_AJUDA(QStringLiteral("::/IDH_Topic2230.htm")); });
    setHelpTopic(this, QStringLiteral("::/IDH_Topic2230.htm"));
    buttons->addWidget(m_btnAjuda);
    root->addLayout(buttons);

    connect(m_cboReferencia, &QComboBox::currentIndexChanged, this, &TFrmEstatisticas::chooseReference);
    connect(m_btnAlterar, &QPushButton::clicked, this, &TFrmEstatisticas::alterar);
    connect(m_btnDuplicar, &QPushButton::clicked, this, &TFrmEstatisticas::openCopyPage);
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmEstatisticas::ok);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TFrmEstatisticas::cancelar);
    // Voltar goes through reject, so the override below asks about unsaved edits.
    connect(m_btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCopiar, &QPushButton::clicked, this, &TFrmEstatisticas::duplicar);
    connect(btnDesistir, &QPushButton::clicked, this, &TFrmEstatisticas::cancelCopy);
}

bool TFrmEstatisticas::onCopyPage() const {
    // Index 1 is the copy page, the second page added in build().
    return m_pages->currentIndex() == 1;
}

void TFrmEstatisticas::showRecord() {
    for (int i = 0; i < m_fields.size(); ++i) {
        const QVariant v = m_reg.record().value(statisticsColumn(i));
        // A null count shows as an empty field.
        m_fields[i]->setText(v.isNull() ? QString() : v.toString());
    }
}

void TFrmEstatisticas::readFields() {
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString t = m_fields[i]->text().trimmed();
        // Trimmed text: empty becomes a null int, so a cleared field is stored as null and not 0;
        // "  42 " is stored as 42.
        m_reg.record().setValue(statisticsColumn(i),
                                t.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(t.toInt()));
    }
}

void TFrmEstatisticas::setBrowse() {
    MODO_CONSULTA(this);
    // The help button is enabled after the mode is applied, in browse and in edit alike.
    m_btnAjuda->setEnabled(true);
}

void TFrmEstatisticas::setEdit() {
    MODO_EDICAO(this);
    m_btnAjuda->setEnabled(true);
    // Taken after showRecord has filled the fields, so the snapshot holds the counts the edit
    // started with.
    m_editStart = fieldSnapshot(this);
}

bool TFrmEstatisticas::hasUnsavedEdits() const {
    // A value retyped back to its starting text does not count as a change.
    return m_reg.record().isEditing() && fieldSnapshot(this) != m_editStart;
}

void TFrmEstatisticas::chooseReference(int index) {
    // Index -1 is the cleared selection set by the constructor and by duplicar. While a month is
    // in edit, a change of month is ignored so the edit is not lost.
    if (index < 0 || m_reg.record().isEditing())
        return;
    m_reference = m_cboReferencia->itemText(index);
    const bool found = m_reg.load(m_reference);
    // A false load with no error means the month has no row; that case is not reported, and the
    // fields just show what the record holds.
    if (!found && !m_reg.record().error().isEmpty())
        TRATA_ERRO(m_reg.record().error());
    showRecord();
    // A month with a row goes straight into edit; a month without one stays in browse until
    // Alterar starts its new row.
    if (found)
        alterar();
}

void TFrmEstatisticas::alterar() {
    // Nothing happens when no month is chosen, when an edit is already running, or while the copy
    // page is open.
    if (m_reference.isEmpty() || m_reg.record().isEditing() || onCopyPage())
        return;
    // A month without a row starts a new one: the export needs the row of
    // every month it sends, and the first month of a year has nothing to copy.
    m_reg.startEdit(m_reference);
    showRecord();
    setEdit();
    // The cursor starts on the first count.
    m_fields.first()->setFocus();
}

void TFrmEstatisticas::ok() {
    if (!m_reg.record().isEditing())
        return;
    // The typed counts must reach the record before save, or the old values would be written.
    readFields();
    const QString err = m_reg.record().save();
    if (!err.isEmpty()) {
        // What was typed stays, in edit, to be corrected or cancelled.
        TRATA_ERRO(err);
        return;
    }
    // On success the fields show the saved record again, and the window returns to browse.
    showRecord();
    setBrowse();
}

void TFrmEstatisticas::cancelar() {
    // After the cancel, showRecord shows whatever the record then holds.
    m_reg.record().cancel();
    showRecord();
    setBrowse();
}

void TFrmEstatisticas::openCopyPage() {
    // No copy can start during an edit.
    if (m_reg.record().isEditing())
        return;
    m_pages->setCurrentIndex(1);
    // Voltar is disabled too, so the copy page can only be left through its own Duplicar or
    // Cancelar.
    for (QPushButton* b : {m_btnAlterar, m_btnDuplicar, m_btnOk, m_btnCancelar, m_btnVoltar})
        b->setEnabled(false);
}

void TFrmEstatisticas::cancelCopy() {
    // It goes through cancelar, so the record is cancelled and browse is set again before the main
    // page returns.
    cancelar();
    m_pages->setCurrentIndex(0);
}

void TFrmEstatisticas::duplicar() {
    // Both indexes are passed, -1 when nothing is chosen; an empty message means the pair is
    // acceptable.
    const QString msg =
        StatisticsRegister::checkCopyChoice(m_cboBase->currentIndex(), m_cboNova->currentIndex());
    if (!msg.isEmpty()) {
        showMessage(msg, QStringLiteral("Atenção"), MsgIcon::Warning);
        return;
    }
    const QString target = m_cboNova->currentText();
    QString err;
    // Copying onto a month that has its counts replaces them: asked first.
    const bool exists = m_reg.hasRow(target, &err);
    // If the existence check fails, the error is reported and nothing is copied.
    if (!err.isEmpty()) {
        TRATA_ERRO(err);
        return;
    }
    // Answering No leaves both months as they were.
    if (exists &&
        !askYesNo(QStringLiteral("A Referência %1 já possui Dados Cadastrados.\rDeseja substituí-los pelos "
                                 "Dados da Referência %2?")
                      .arg(target, m_cboBase->currentText()),
                  QStringLiteral("TCE-PI"), MsgIcon::Question, BtnNo))
        return;
    // A false copy with an error is a database failure, and the record is cancelled. A false copy
    // with no error means the base month has no row.
    if (!m_reg.copy(m_cboBase->currentText(), target, &err)) {
        if (!err.isEmpty()) {
            TRATA_ERRO(err);
            m_reg.record().cancel();
        } else {
            showMessage(QStringLiteral("A Referência Base não possui Dados Cadastrados!"),
                        QStringLiteral("Atenção"), MsgIcon::Warning);
        }
        return;
    }
    m_pages->setCurrentIndex(0);
    {
        // The signal is blocked so that showing the target month does not run chooseReference,
        // which would load it and enter edit; m_reference is set by hand instead.
        const QSignalBlocker block(m_cboReferencia);
        m_cboReferencia->setCurrentIndex(m_cboReferencia->findText(target));
    }
    m_reference = target;
    // The copy choices are cleared, so the next copy starts with nothing selected.
    for (QComboBox* c : {m_cboBase, m_cboNova})
        c->setCurrentIndex(-1);
    // The fields show the record as the copy left it, in browse.
    showRecord();
    setBrowse();
}

void TFrmEstatisticas::reject() {
    if (m_reg.record().isEditing()) {
        // The question is asked only when the fields differ from the snapshot; refusing keeps the
        // window open and still in edit.
        if (hasUnsavedEdits() && !confirmDiscardChanges())
            return;
        cancelar();
    }
    QDialog::reject();
}

void TFrmEstatisticas::keyPressEvent(QKeyEvent* event) {
    // Escape is handled here only during an edit: unchanged counts are cancelled without a
    // question, and the window stays open. Otherwise the normal dialog handling runs.
    if (event->key() == Qt::Key_Escape && m_reg.record().isEditing()) {
        if (!hasUnsavedEdits() || confirmDiscardChanges())
            cancelar();
        return;
    }
    QDialog::keyPressEvent(event);
}
