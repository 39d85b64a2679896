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

    QLineEdit* codeField(RegisterItem item) const { return groups_[int(item)].code; }
    QComboBox* referenceBox(RegisterItem item) const { return groups_[int(item)].reference; }
    // "Executar" of a group.
    void executar(RegisterItem item);
    // The search button of a group.
    void pesquisar(RegisterItem item);

private:
    struct Group {
        QLineEdit* code = nullptr;
        QComboBox* reference = nullptr;
    };
    QSqlDatabase db_;
    QString mexer_;
    Group groups_[3];
};

class TfrmCosulta : public QDialog {
    Q_OBJECT
public:
    TfrmCosulta(QSqlDatabase db, RegisterItem item, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return edPesquisa_; }
    ClientDataset& dataset() { return data_; }
    void pesquisar();
    // The chosen code (PROGRAMA, PROJATIV or CODLO); empty when none.
    QString codigo() const;

private:
    QSqlDatabase db_;
    RegisterItem item_;
    ClientDataset data_;
    QTableView* grid_ = nullptr;
    QLineEdit* edPesquisa_ = nullptr;
};
