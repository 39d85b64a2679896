#pragma once
// "Pesquisa de contas": the bank-account search of the municipal annexes.
// Lists the accounts of the annex selection's entity ("00": every entity),
// narrowed by account, funding title, bank, ledger account, type and funding
// link. Ends with accept() on "&Ok", Enter in the list or a double click, and
// reject() on "&Voltar" or Escape; the caller reads conta().

#include "dataset/ClientDataset.h"
#include "relations/AccountSearch.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

class DatasetModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;

class TFrmpesqconta : public QDialog {
    Q_OBJECT
public:
    explicit TFrmpesqconta(const QString& codEmp, QWidget* parent = nullptr);
    TFrmpesqconta(QSqlDatabase db, const QString& codEmp, QWidget* parent = nullptr);

    // CONTA of the current row (empty when the list is empty).
    QString conta() const;
    ClientDataset& dataset() { return data_; }
    QTableView* grid() const { return grid_; }
    QListWidget* types() const { return lstTipos_; }

    // "&Procurar" with what the fields hold.
    void procurar();
    // The link picker's choice into "Grupo" / "Codigo" (the picker button).
    void pickLink();

    void accept() override;

private:
    AccountSearchFilter filter() const;
    void checkGroup();
    void checkCode();

    QSqlDatabase db_;
    QString codEmp_;
    ClientDataset data_;
    DatasetModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* edConta_ = nullptr;
    QLineEdit* edRecurso_ = nullptr;
    QLineEdit* edBanco_ = nullptr;
    QLineEdit* edBalco_ = nullptr;
    QLineEdit* edGrupo_ = nullptr;
    QLineEdit* edCodigo_ = nullptr;
    QLabel* lblGrupoNome_ = nullptr;
    QLabel* lblCodigoNome_ = nullptr;
    QListWidget* lstTipos_ = nullptr;
};

// Opens the search modally for the entity `codEmp` ("00": consolidated) and
// returns the chosen account, or nothing when the user went back.
std::optional<QString> pesquisarConta(QWidget* parent, const QString& codEmp);
