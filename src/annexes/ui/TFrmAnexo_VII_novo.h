#pragma once
// ANEXO VII, "Demonstrativo da Conta Caixa": "Caixa e Bancos" or "Só caixas",
// "&Imprimir" (the window stays open) and "Sair".

#include "annexes/ui/AnnexOptionsWindow.h"

class TFrmAnexo_VII_novo : public AnnexOptionsWindow {
    Q_OBJECT
public:
    TFrmAnexo_VII_novo(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                       QWidget* parent = nullptr);
};
