#pragma once
// "Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES": the
// SAGRES funding source of each funding link (VINCODIGO.VINCODIGO_TCE),
// typed or chosen with F2 from the court's list "01". Codes missing or not in
// the list are marked; the bottom line describes the current row's source.

#include "relations/ui/CodeGridWindow.h"

class TFrmRelacionarFonte : public CodeGridWindow {
    Q_OBJECT
public:
    explicit TFrmRelacionarFonte(QWidget* parent = nullptr);
    // `listFolder`: where the list files are (the table-definition folder when empty).
    TFrmRelacionarFonte(QSqlDatabase db, QWidget* parent, const QString& listFolder = {});

    // "&Salvar": the grid save; the window stays open.
    bool salvar();
    // F2: the code picker on list "01"; its choice goes into the current row.
    void escolherFonte();

protected:
    void pickCode() override { escolherFonte(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
};
