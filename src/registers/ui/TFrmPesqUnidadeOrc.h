#pragma once
// "Pesquisa Unidade Orçamentária": picks a budget unit among those with
// expenses in the fiscal year. The caller reads UNIDADE and NOME of
// selectedRow() when the window ends with OK.

#include "registers/ui/PickWindow.h"

#include <QSqlDatabase>

class TFrmPesqUnidadeOrc : public PickWindow {
    Q_OBJECT
public:
    TFrmPesqUnidadeOrc(QSqlDatabase db, const QString& fiscalYear, QWidget* parent = nullptr);

protected:
    RowTable search(int option, const QString& text, bool* isInputError) override;
    void showEvent(QShowEvent* event) override;

private:
    QSqlDatabase m_db;
    QString m_year;
};
