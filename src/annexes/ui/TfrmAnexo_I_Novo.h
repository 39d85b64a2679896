#pragma once
// ANEXO I, "Conciliação Bancária": asks for one bank account (blank: all),
// checks it when the field is left (an unknown account opens the account
// search), and prints with "&OK", which also closes the window.

#include "annexes/ui/AnnexWindow.h"

class QLineEdit;
class QPushButton;

class TfrmAnexo_I_Novo : public AnnexWindow {
    Q_OBJECT
public:
    TfrmAnexo_I_Novo(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                     QWidget* parent = nullptr);

    AnnexOptions options() const override;
    QLineEdit* accountField() const { return edConta; }
    // The account field was left: an account that DESCON does not hold is
    // cleared and the account search opens.
    void checkAccount();
    // The search button: the chosen account goes into the field.
    void searchAccount();
    // "&OK": prints, then closes.
    void ok();

private:
    QLineEdit* edConta = nullptr;
    QPushButton* btnPesquisa = nullptr;
};
