#pragma once
// ANEXO III, "Demonstrativo Analítico": the option of how negative values
// print, "&Imprimir" (wait window, computation, preview) and "Sair".

#include "annexes/ui/AnnexWindow.h"

class QRadioButton;

class TFrmAnexo_III_Novo : public AnnexWindow {
    Q_OBJECT
public:
    TFrmAnexo_III_Novo(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                       QWidget* parent = nullptr);

    AnnexOptions options() const override;
    QRadioButton* showNegatives() const { return rbDemonstrar; }
    QRadioButton* invertNegatives() const { return rbInverter; }
    void imprimir();

private:
    QRadioButton* rbDemonstrar = nullptr;
    QRadioButton* rbInverter = nullptr;
};
