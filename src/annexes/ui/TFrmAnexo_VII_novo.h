#pragma once
// ANEXO VII, "Demonstrativo da Conta Caixa": "Caixa e Bancos" or "Só caixas",
// "&Imprimir" (the window stays open) and "Sair".

#include "annexes/ui/AnnexWindow.h"

class QRadioButton;

class TFrmAnexo_VII_novo : public AnnexWindow {
    Q_OBJECT
public:
    TFrmAnexo_VII_novo(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                       QWidget* parent = nullptr);

    AnnexOptions options() const override;
    QRadioButton* cashOnly() const { return rbSoCaixas; }

private:
    QRadioButton* rbCaixaBancos = nullptr;
    QRadioButton* rbSoCaixas = nullptr;
};
