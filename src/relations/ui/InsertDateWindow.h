#pragma once
// The common part of the two windows that choose the month in which ledger
// accounts ("Acerta Elenco Contábil ...") and bank accounts ("Acerta Conta
// Corrente ...") are sent: a grid where only "DATA" (DT_INSERIR) is typed and
// an empty date is marked, a search field and "Filtrar", the reference box
// and "Alterar Todas" for every row shown, "&Salvar" and "&Voltar".

#include "dataset/ClientDataset.h"
#include "relations/ui/RelationWindow.h"

#include <QSqlDatabase>

class MarkedModel;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QTableView;
class QVBoxLayout;

class InsertDateWindow : public RelationWindow {
    Q_OBJECT
public:
    ClientDataset& dataset() { return data_; }
    QTableView* grid() const { return grid_; }
    MarkedModel* model() const { return model_; }
    QLineEdit* searchField() const { return edConta_; }
    QComboBox* referenceBox() const { return cboReferencia_; }

    virtual void filtrar() = 0;
    // "Alterar Todas": the chosen reference into DATA of every row shown.
    void alterarTodas();
    bool salvar();

protected:
    struct Setup {
        QString title;
        QString heading;
        QString table;
        QString helpTopic;
    };
    InsertDateWindow(QSqlDatabase db, Setup setup, QWidget* parent);
    // Adds the grid, the reference row and the buttons; `extra` goes beside the search field.
    void build(QWidget* extra);
    // After the dataset was (re)opened: columns (field, title) and first row.
    void showColumns(const QList<QPair<QString, QString>>& columns);
    QSqlDatabase db() const { return db_; }
    bool hasPendingEdits() const override { return datasetHasPendingEdits(data_); }
    void discardPendingEdits() override { discardDatasetEdits(data_); }

private:
    QSqlDatabase db_;
    Setup setup_;
    QString mexer_;
    ClientDataset data_;
    MarkedModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* edConta_ = nullptr;
    QComboBox* cboReferencia_ = nullptr;
};

// "Acertar Envio do Elenco Contábil": DT_INSERIR of the ledger accounts.
class TfrmContaContabilPI : public InsertDateWindow {
    Q_OBJECT
public:
    explicit TfrmContaContabilPI(QWidget* parent = nullptr);
    explicit TfrmContaContabilPI(QSqlDatabase db, QWidget* parent = nullptr);
    void filtrar() override;
};

// "Acertar Envio das Contas Correntes": DT_INSERIR of the bank accounts.
class TfrmContaCorrentePI : public InsertDateWindow {
    Q_OBJECT
public:
    explicit TfrmContaCorrentePI(QWidget* parent = nullptr);
    explicit TfrmContaCorrentePI(QSqlDatabase db, QWidget* parent = nullptr);
    QComboBox* entityBox() const { return cboEntidade_; }
    void filtrar() override;

private:
    void showBankColumns();
    QComboBox* cboEntidade_ = nullptr;
};
