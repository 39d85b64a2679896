/*
 * Builds ANEXO I's window: one account field with a search button, plus "&OK" and "&Voltar".
 * Leaving the field checks the code against the bank accounts, and the search fills the field.
 * options() hands the trimmed code to the print as "account", with blank meaning every account.
 * "&OK" closes the window only when the print succeeds; "&Voltar" rejects.
 */
#include "annexes/ui/TfrmAnexo_I_Novo.h"

#include "annexes/BankReconciliation.h"
#include "relations/ui/TFrmpesqconta.h"
#include "shell/ui/ModalBackdrop.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmAnexo_I_Novo::TfrmAnexo_I_Novo(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                                   QWidget* parent)
    : AnnexWindow(annex, db, selection, QStringLiteral(" Conciliação Bancária"), parent) {
    setObjectName(QStringLiteral("frmAnexo_I_Novo"));
    auto* box = new QGroupBox(this);
    auto* label = new QLabel(QStringLiteral("Conta"), box);
    edConta = new QLineEdit(box);
    edConta->setObjectName(QStringLiteral("edConta"));
    // Codes longer than 12 characters cannot be typed.
    edConta->setMaxLength(12);
    label->setBuddy(edConta);
    btnPesquisa = new QPushButton(box);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    btnPesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnPesquisa->setToolTip(QStringLiteral("Pesquisa de contas"));
    auto* note =
        new QLabel(QStringLiteral("Selecione a Conta Bancário ao Lado (em branco: todas as contas) e clique "
                                  "em OK para visualizar o relatório."),
                   box);
    note->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edConta, 1);
    row->addWidget(btnPesquisa);
    auto* inner = new QVBoxLayout(box);
    inner->addLayout(row);
    inner->addWidget(note);

    auto* btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // As the default button, Enter in the window presses "&OK".
    btnOk->setDefault(true);
    auto* btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnVoltar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    resize(460, 160);

    // editingFinished comes on Enter or when the field loses focus, so the check runs whenever the
    // user moves on.
    connect(edConta, &QLineEdit::editingFinished, this, &TfrmAnexo_I_Novo::checkAccount);
    connect(btnPesquisa, &QPushButton::clicked, this, &TfrmAnexo_I_Novo::searchAccount);
    connect(btnOk, &QPushButton::clicked, this, &TfrmAnexo_I_Novo::ok);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
}

AnnexOptions TfrmAnexo_I_Novo::options() const {
    // The text is trimmed, so a field of spaces prints every account, just like a blank one.
    return {{QStringLiteral("account"), edConta->text().trimmed()}};
}

void TfrmAnexo_I_Novo::checkAccount() {
    const QString conta = edConta->text().trimmed();
    // A blank field is accepted as it is; only an unknown code goes on to the search.
    if (conta.isEmpty() || bankAccountExists(db(), conta))
        return;
    // The field is cleared before the search, so an unknown code does not stay in it if the search
    // is cancelled.
    edConta->clear();
    searchAccount();
}

void TfrmAnexo_I_Novo::searchAccount() {
    // The search lists the accounts of the selection's CodEmp.
    TFrmpesqconta search(db(), selection().CodEmp, this);
    // Only an accepted search with a non-empty choice replaces the field. Focus comes back to the
    // field either way.
    if (runModal(&search) == mrOk && !search.conta().isEmpty())
        edConta->setText(search.conta());
    edConta->setFocus();
}

void TfrmAnexo_I_Novo::ok() {
    // A failed print leaves the window open for another try.
    if (print())
        accept();
}
