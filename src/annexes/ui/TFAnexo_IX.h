#pragma once
// ANEXO IX, "Relação de Pagamentos Realizados": the kinds of payment
// ("ORÇAMENTÁRIA", "EXTRA-ORÇAMENTÁRIA"); "&OK" names the payments not split
// over commitments, prints and closes; "&Voltar" closes.

#include "annexes/ui/AnnexWindow.h"

class QCheckBox;

class TFAnexo_IX : public AnnexWindow {
    Q_OBJECT
public:
    TFAnexo_IX(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
               QWidget* parent = nullptr);

    AnnexOptions options() const override;
    QCheckBox* budget() const { return chOrcamentaria; }
    QCheckBox* extra() const { return chExtra; }
    void ok();

private:
    QCheckBox* chOrcamentaria = nullptr;
    QCheckBox* chExtra = nullptr;
};
