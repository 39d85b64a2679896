#pragma once
// "Relacionamento das Unidades Orçamentárias (VELD - SAGRES)": the SAGRES
// code of each budget unit with movement in the fiscal year (numbering
// chosen freely by the municipality, up to 5 digits).

#include "relations/ui/RelationGridWindow.h"

class TFSagresUnidade : public RelationGridWindow {
    Q_OBJECT
public:
    explicit TFSagresUnidade(QWidget* parent = nullptr);
    explicit TFSagresUnidade(QSqlDatabase db, QWidget* parent = nullptr);
};
