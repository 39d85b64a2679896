#pragma once
// "Acerta Informações Gerais para Importação": the month in which one budget
// program, action or budget unit is sent (its DT_INSERIR), chosen by code
// and reference; and "Cosulta ...", the search of those codes.

#include "dataset/ClientDataset.h"
#include "relations/InsertDates.h"

#include <QDialog>
#include <QSqlDatabase>

class QComboBox;
class QLineEdit;
class QTableView;

class TfrmAcerto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcerto(QWidget* parent = nullptr);
    explicit TfrmAcerto(QSqlDatabase db, QWidget* parent = nullptr);

    QLineEdit* codeField(RegisterItem item) const { return m_groups[int(item)].code; }
    QComboBox* referenceBox(RegisterItem item) const { return m_groups[int(item)].reference; }
    // "Executar" of a group.
    void executar(RegisterItem item);
    // The search button of a group.
    void pesquisar(RegisterItem item);

private:
    struct Group {
        QLineEdit* code = nullptr;
        QComboBox* reference = nullptr;
    };
    QSqlDatabase m_db;
    QString m_mexer;
    Group m_groups[3];
};

class TfrmCosulta : public QDialog {
    Q_OBJECT
public:
    TfrmCosulta(QSqlDatabase db, RegisterItem item, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_edPesquisa; }
    ClientDataset& dataset() { return m_data; }
    void pesquisar();
    // The chosen code (PROGRAMA, PROJATIV or CODLO); empty when none.
    QString codigo() const;

private:
    QSqlDatabase m_db;
    RegisterItem m_item;
    ClientDataset m_data;
    QTableView* m_grid = nullptr;
    QLineEdit* m_edPesquisa = nullptr;
};
