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
    ClientDataset& dataset() { return m_data; }
    QTableView* grid() const { return m_grid; }
    QListWidget* types() const { return m_lstTipos; }

    // "&Procurar" with what the fields hold.
    void procurar();
    // The link picker's choice into "Grupo" / "Codigo" (the picker button).
    void pickLink();

    void accept() override;

private:
    AccountSearchFilter filter() const;
    void checkGroup();
    void checkCode();

    QSqlDatabase m_db;
    QString m_codEmp;
    ClientDataset m_data;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_edConta = nullptr;
    QLineEdit* m_edRecurso = nullptr;
    QLineEdit* m_edBanco = nullptr;
    QLineEdit* m_edBalco = nullptr;
    QLineEdit* m_edGrupo = nullptr;
    QLineEdit* m_edCodigo = nullptr;
    QLabel* m_lblGrupoNome = nullptr;
    QLabel* m_lblCodigoNome = nullptr;
    QListWidget* m_lstTipos = nullptr;
};
