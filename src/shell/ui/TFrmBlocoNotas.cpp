/*
 * Dialog that edits the text editor path stored in Veld.ini. Each time it is shown, the stored
 * path is reloaded into the field. The "..." button fills the field from a file picker, and Salvar
 * writes the field back through setBlocoNotas and reports the outcome in a message box. Fechar
 * rejects without saving, so an unsaved edit is lost and the next showing shows the stored value
 * again.
 */
#include "shell/ui/TFrmBlocoNotas.h"

#include "shell/UserDialogs.h"
#include "shell/VeldIni.h"
#include "shell/ui/HelpWindow.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrmBlocoNotas::TFrmBlocoNotas(QWidget* parent) : QDialog(parent), edCaminho(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
    setHelpTopic(this, QStringLiteral("utilitarios.html#editor-de-texto"));
    auto* text =
        new QLabel(QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo "
                                  "Gerado,\npara visualizar o arquivo basta dar um duplo clique no arquivo "
                                  "desejado\n\nEx: C:\\windows\\notepad.exe"),
                   this);
    text->setWordWrap(true);
    auto* group = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
    auto* btnProcurar = new QToolButton(group);
    btnProcurar->setObjectName(QStringLiteral("btnPasta"));
    btnProcurar->setText(QStringLiteral("..."));
    btnProcurar->setToolTip(QStringLiteral("Procurar o aplicativo"));
    connect(btnProcurar, &QToolButton::clicked, this, &TFrmBlocoNotas::procurar);
    auto* row = new QHBoxLayout(group);
    row->addWidget(edCaminho);
    row->addWidget(btnProcurar);

    auto* btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    auto* btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnSalvar->setDefault(true);
    connect(btnSalvar, &QPushButton::clicked, this, &TFrmBlocoNotas::salvar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSalvar);
    buttons->addWidget(btnFechar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setTabOrder(edCaminho, btnProcurar);
    setTabOrder(btnProcurar, btnSalvar);
    setTabOrder(btnSalvar, btnFechar);
    // The width is fixed at 620 pixels and the height follows the layout's size hint, so the
    // wrapped label text decides how tall the dialog opens.
    resize(620, sizeHint().height());
}

// Reloading here rather than once in the constructor means a dialog shown again after an unsaved
// edit shows the stored path again.
void TFrmBlocoNotas::showEvent(QShowEvent* e) {
    edCaminho->setText(VeldIni::read().blocoNotas);
    QDialog::showEvent(e);
}

void TFrmBlocoNotas::procurar() {
    // The picker starts in the folder of whatever the field holds; a cancelled pick returns an
    // empty string and leaves the field unchanged.
    const QString file = dialogs().pickFile(windowTitle(), QFileInfo(edCaminho->text()).absolutePath(),
                                            QStringLiteral("Aplicativos|*"), false);
    if (!file.isEmpty())
        edCaminho->setText(file);
}

// Neither outcome closes the dialog, so the user leaves with Fechar; on failure the error text
// from setBlocoNotas follows the message after a "\r" break.
void TFrmBlocoNotas::salvar() {
    QString error;
    if (!setBlocoNotas(edCaminho->text(), &error)) {
        showMessage(QStringLiteral("Não foi possível gravar o Veld.ini:\r") + error,
                    QStringLiteral("Atenção"), MsgIcon::Error);
        return;
    }
    showMessage(QStringLiteral("Parâmetro Salvo Com Sucesso!"), QStringLiteral("Atenção"),
                MsgIcon::Information);
}
