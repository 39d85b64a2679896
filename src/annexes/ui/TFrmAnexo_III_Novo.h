#pragma once
// ANEXO III, "Demonstrativo Analítico": the option of how negative values
// print, "&Imprimir" (wait window, computation, preview) and "Sair".

#include "annexes/ui/AnnexOptionsWindow.h"

class TFrmAnexo_III_Novo : public AnnexOptionsWindow {
    Q_OBJECT
public:
    TFrmAnexo_III_Novo(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                       QWidget* parent = nullptr);
};
