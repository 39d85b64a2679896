#pragma once
// ANEXO IX, "Relação de Pagamentos Realizados": the kinds of payment
// ("ORÇAMENTÁRIA", "EXTRA-ORÇAMENTÁRIA"); "&OK" names the payments not split
// over commitments, prints and closes; "&Voltar" closes.

#include "annexes/ui/AnnexOptionsWindow.h"

class TFAnexo_IX : public AnnexOptionsWindow {
    Q_OBJECT
public:
    TFAnexo_IX(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
               QWidget* parent = nullptr);
    void act() override;
};
