#pragma once
// "Pesquisa de Agentes Políticos": picks a political agent. The caller reads
// CODIGO, CPF and NOME of selectedRow() when the window ends with OK.

#include "registers/ui/PickWindow.h"

#include <QSqlDatabase>

class TFrmPesqAgentePublico : public PickWindow {
    Q_OBJECT
public:
    explicit TFrmPesqAgentePublico(QSqlDatabase db, QWidget* parent = nullptr);

protected:
    RowTable search(int option, const QString& text, bool* isInputError) override;

private:
    QSqlDatabase m_db;
};
