#pragma once
// "Pesquisa Unidade / Setor": the stock destination search of the municipal
// annexes. The search option last used is kept in Compras.ini. Ends with
// accept() on "&OK", Enter in the list or a double click, and reject() on
// "&Voltar" or Escape; the caller reads codigo() and descricao().

#include "dataset/ClientDataset.h"
#include "relations/DestinationSearch.h"

#include <QDialog>
#include <QSqlDatabase>

class DatasetModel;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;

class TFrmPesqDestino : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesqDestino(QWidget* parent = nullptr);
    TFrmPesqDestino(QSqlDatabase db, const QString& comprasIni, QWidget* parent = nullptr);
    ~TFrmPesqDestino() override;

    DestinationOption option() const;
    void setOption(DestinationOption option);
    QLineEdit* searchField() const { return m_edPesquisa; }
    QTableView* grid() const { return m_grid; }
    QLabel* statusLine() const { return m_lblStatus; }
    ClientDataset& dataset() { return m_data; }

    // "&Pesquisar" with the option and the text typed.
    void pesquisar();
    QString codigo() const;
    QString descricao() const;

protected:
    void done(int result) override;

private:
    void optionChanged();
    void showPosition();

    QSqlDatabase m_db;
    QString m_ini;
    ClientDataset m_data;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_edPesquisa = nullptr;
    QRadioButton* m_rbCodigo = nullptr;
    QRadioButton* m_rbComeca = nullptr;
    QRadioButton* m_rbContem = nullptr;
    QLabel* m_lblStatus = nullptr;
    bool m_optionSaved = false;
};
