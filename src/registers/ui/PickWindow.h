#pragma once
// The look shared by the search windows that a register opens to pick a row:
// options " Opções de Pesquisa: ", a text, "&Pesquisar", the result list, "&OK",
// "&Voltar", the navigation buttons and the " Registro n de m" status.

#include "registers/RowTable.h"
#include "registers/ui/RegisterUi.h"

#include <QDialog>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;

class PickWindow : public QDialog {
    Q_OBJECT
public:
    // The option chosen: 0 "&1- Código", 1 "&2- Começa com", 2 "&3- Contém".
    int option() const;
    void setOption(int option);
    QLineEdit* searchText() const { return m_edPesquisa; }
    QTableView* results() const { return m_grid; }

    // Runs the search with the option and text chosen.
    void pesquisar();
    // The row chosen (columns of the search statement), empty when none.
    QVariantMap selectedRow() const;
    int rowCount() const;
    void selectRow(int row);

protected:
    PickWindow(const QString& caption, const QList<GridColumn>& columns, QWidget* parent);
    // The rows for `option` and `text`; a condition error goes in RowTable::error
    // with `isInputError` set (shown as a warning, not as a database error).
    virtual RowTable search(int option, const QString& text, bool* isInputError) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move(NavMove m);
    void updateStatus();

    QList<GridColumn> m_columns;
    RowTable m_rows;
    QRadioButton* m_options[3] = {};
    QLineEdit* m_edPesquisa = nullptr;
    QStandardItemModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_status = nullptr;
};
