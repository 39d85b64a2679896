#pragma once
// "Relacionamento das Entidades Contábeis (VELD - SAGRES)": the SAGRES code
// ("Unidade Gestora") of each accounting entity of the suite.

#include "relations/ui/RelationGridWindow.h"

class TFSagreEntidade : public RelationGridWindow {
    Q_OBJECT
public:
    explicit TFSagreEntidade(QWidget* parent = nullptr);
    explicit TFSagreEntidade(QSqlDatabase db, QWidget* parent = nullptr);
};
