#pragma once
// "Pesquisa Unidade / Setor": the stock destination search of the municipal
// annexes. The search option last used is kept in Compras.ini. Ends with
// accept() on "&OK", Enter in the list or a double click, and reject() on
// "&Voltar" or Escape; the caller reads codigo() and descricao().

#include "dataset/ClientDataset.h"
#include "relations/DestinationSearch.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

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
    QLineEdit* searchField() const { return edPesquisa_; }
    QTableView* grid() const { return grid_; }
    QLabel* statusLine() const { return lblStatus_; }
    ClientDataset& dataset() { return data_; }

    // "&Pesquisar" with the option and the text typed.
    void pesquisar();
    QString codigo() const;
    QString descricao() const;

protected:
    void done(int result) override;

private:
    void optionChanged();
    void showPosition();

    QSqlDatabase db_;
    QString ini_;
    ClientDataset data_;
    DatasetModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* edPesquisa_ = nullptr;
    QRadioButton* rbCodigo_ = nullptr;
    QRadioButton* rbComeca_ = nullptr;
    QRadioButton* rbContem_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    bool optionSaved_ = false;
};

struct DestinationChoice {
    QString codigo;
    QString descricao;
};
// Opens the search modally; the chosen destination, or nothing when the user went back.
std::optional<DestinationChoice> pesquisarDestino(QWidget* parent);
