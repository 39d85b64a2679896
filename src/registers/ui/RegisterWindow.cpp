/*
 * Runs the shared register actions over the record, fields and list a subclass supplies through
 * the pure virtuals. Each action follows the same order: change the record, call showRecord to put
 * it into the fields, then call setBrowse or setEdit. setEdit snapshots the fields, and
 * hasUnsavedEdits compares against that snapshot when Escape or closing would drop an edit.
 * navigate keeps the last row it reached in m_navRow and passes it to navigationRow.
 */
#include "registers/ui/RegisterWindow.h"

#include "registers/ui/RegisterUi.h"
#include "shell/TrataErro.h"
#include "shell/UnsavedChanges.h"
#include "shell/UserDialogs.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/WindowHelpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

RegisterWindow::RegisterWindow(QWidget* parent) : QDialog(parent) {
}

QHBoxLayout* RegisterWindow::actionRow(const QList<QPushButton*>& extra, const QString& helpTopic) {
    auto* row = new QHBoxLayout;
    auto* btnInserir = makeButton(QStringLiteral("&Inserir"), "btnInserir", this);
    auto* btnAlterar = makeButton(QStringLiteral("&Alterar"), "btnAlterar", this);
    auto* btnExcluir = makeButton(QStringLiteral("&Excluir"), "btnExcluir", this);
    auto* btnOk = makeButton(QStringLiteral("&Ok"), "btnOk", this);
    auto* btnCancelar = makeButton(QStringLiteral("&Cancelar"), "btnCancelar", this);
    auto* btnVoltar = makeButton(QStringLiteral("&Voltar"), "btnVoltar", this);
    // The window's extra buttons sit between "&Excluir" and "&Ok".
    for (auto* b : QList<QPushButton*>{btnInserir, btnAlterar, btnExcluir} + extra +
                       QList<QPushButton*>{btnOk, btnCancelar, btnVoltar})
        row->addWidget(b);
    row->addStretch();
    for (NavMove m : {NavMove::First, NavMove::Prior, NavMove::Next, NavMove::Last}) {
        auto* b = makeNavButton(m, this);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, m] { navigate(m); });
    }
    m_btnAjuda = makeButton(QStringLiteral("?"), "btnAjuda", this);
    m_btnAjuda->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    m_btnAjuda->setMaximumWidth(40);
    row->addWidget(m_btnAjuda);

    connect(btnInserir, &QPushButton::clicked, this, &RegisterWindow::inserir);
    connect(btnAlterar, &QPushButton::clicked, this, &RegisterWindow::alterar);
    connect(btnExcluir, &QPushButton::clicked, this, &RegisterWindow::excluir);
    connect(btnOk, &QPushButton::clicked, this, &RegisterWindow::ok);
    connect(btnCancelar, &QPushButton::clicked, this, &RegisterWindow::cancelar);
    // "&Voltar" goes through reject(), so it asks before dropping an edit, just as the title bar's
    // close does.
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnAjuda, &QPushButton::clicked, this, [helpTopic] { ABRE_AJUDA(helpTopic); });
    // The topic is attached to the window itself as well as to the "?" button.
    setHelpTopic(this, helpTopic);
    return row;
}

void RegisterWindow::errorOpeningRecord() {
    showMessage(QStringLiteral("Erro ao Abrir o Registro!"), QStringLiteral("Erro"), MsgIcon::Error);
}

void RegisterWindow::setBrowse() {
    MODO_CONSULTA(this);
    // m_btnAjuda is null until actionRow runs; once it exists, it is enabled again after the mode
    // switch so help stays available in both states.
    if (m_btnAjuda)
        m_btnAjuda->setEnabled(true);
}

void RegisterWindow::setEdit() {
    MODO_EDICAO(this);
    if (m_btnAjuda)
        m_btnAjuda->setEnabled(true);
    // Taken after the mode switch and, in inserir and alterar, after showRecord, so the snapshot
    // holds the values the edit starts with and an untouched edit counts as unchanged.
    m_editStart = fieldSnapshot(this);
}

bool RegisterWindow::hasUnsavedEdits() {
    return record().isEditing() && fieldSnapshot(this) != m_editStart;
}

void RegisterWindow::inserir() {
    // startInsert must come before showRecord, so the fields show the new record before setEdit
    // snapshots them.
    startInsert();
    showRecord();
    setEdit();
    showRecordPage();
    firstField()->setFocus();
}

void RegisterWindow::alterar() {
    // When the record refuses to enter edit, the window stays in browse.
    if (!record().edit())
        return;
    setEdit();
    showRecordPage();
    firstField()->setFocus();
}

void RegisterWindow::excluir() {
    // Only a shown record can be deleted; an empty window or one in edit ignores the button.
    if (record().state() != RegisterRecord::State::Shown)
        return;
    if (!askYesNo(deleteQuestion(), QStringLiteral("TCE-PI"), MsgIcon::Question, BtnNo))
        return;
    const QString err = record().remove();
    if (!err.isEmpty())
        TRATA_ERRO(err);
    // Whatever remove() leaves is shown and the list is refreshed, whether or not remove() failed.
    showRecord();
    refreshList();
    setBrowse();
}

void RegisterWindow::ok() {
    // readFields shows its own message when it refuses, and the record stays in edit.
    if (!record().isEditing() || !readFields())
        return;
    const QString err = record().save();
    if (!err.isEmpty()) {
        TRATA_ERRO(err);
        return;
    }
    // Read back what was stored: the code the database gave a new row, and
    // the names that come with the codes.
    loadRow(record().value(QStringLiteral("CODIGO")));
    showRecord();
    refreshList();
    setBrowse();
}

void RegisterWindow::cancelar() {
    record().cancel();
    showRecord();
    setBrowse();
}

void RegisterWindow::navigate(NavMove move) {
    const RowTable list = navigationList();
    // With no record shown, the shown code is null.
    const QVariant shown = record().hasRecord() ? record().value(QStringLiteral("CODIGO")) : QVariant();
    const int row = list.ok() ? navigationRow(list, move, QStringLiteral("CODIGO"), shown, m_navRow) : -1;
    // A failed list or a failed load shows the opening error and leaves m_navRow and the shown
    // record as they were; a negative row loads nothing but still redisplays in browse.
    if (!list.ok() || (row >= 0 && !loadRow(list.value(row, QStringLiteral("CODIGO"))))) {
        errorOpeningRecord();
        return;
    }
    if (row >= 0)
        m_navRow = row;
    showRecord();
    setBrowse();
}

void RegisterWindow::openListRow(const QVariant& codigo) {
    // A null code, which gridKey gives when no row is current, is ignored, and so is a click
    // during an edit.
    if (codigo.isNull() || record().isEditing())
        return;
    if (!loadRow(codigo)) {
        errorOpeningRecord();
        return;
    }
    showRecord();
    showRecordPage();
}

QString RegisterWindow::deleteQuestion() const {
    return QStringLiteral("Deseja Realmente Excluir o Registro Selecionado?");
}

void RegisterWindow::reject() {
    // An edit without changes is cancelled without asking; answering No keeps the window open and
    // the edit running.
    if (record().isEditing()) {
        if (hasUnsavedEdits() && !confirmDiscardChanges())
            return;
        cancelar();
    }
    QDialog::reject();
}

void RegisterWindow::keyPressEvent(QKeyEvent* event) {
    // Escape during an edit never closes the window; otherwise QDialog handles it, and its Escape
    // goes through reject().
    if (event->key() == Qt::Key_Escape && record().isEditing()) {
        if (!hasUnsavedEdits() || confirmDiscardChanges())
            cancelar();
        return;
    }
    QDialog::keyPressEvent(event);
}
