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
    ClientDataset& dataset() { return m_data; }
    QTableView* grid() const { return m_grid; }
    MarkedModel* model() const { return m_model; }
    QLineEdit* searchField() const { return m_edConta; }
    QComboBox* referenceBox() const { return m_cboReferencia; }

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
    QSqlDatabase db() const { return m_db; }
    bool hasPendingEdits() const override { return datasetHasPendingEdits(m_data); }
    void discardPendingEdits() override { discardDatasetEdits(m_data); }

private:
    QSqlDatabase m_db;
    Setup m_setup;
    QString m_mexer;
    ClientDataset m_data;
    MarkedModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_edConta = nullptr;
    QComboBox* m_cboReferencia = nullptr;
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
    QComboBox* entityBox() const { return m_cboEntidade; }
    void filtrar() override;

private:
    void showBankColumns();
    QComboBox* m_cboEntidade = nullptr;
};
