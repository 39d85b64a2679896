#pragma once
// "Pesquisa de Empresas": picks an accounting entity (the export window's
// entity button). Ends with accept() on "&Ok", Enter or a double click, and
// reject() on "&Voltar" or Escape; the caller then reads the chosen row.

#include "dataset/ClientDataset.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QVariant>

class QTableView;

class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaEmpresa(QWidget* parent = nullptr);
    explicit TFrmPesquisaEmpresa(QSqlDatabase db, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    int rowCount() const { return data_.recordCount(); }
    void selectRow(int row);
    // EMPRESA, NOME, CODAUDESP of the current row (null when there is none).
    QVariant empresa() const { return data_.value(QStringLiteral("EMPRESA")); }
    QString nome() const { return data_.text(QStringLiteral("NOME")).trimmed(); }
    QVariant codAudesp() const { return data_.value(QStringLiteral("CODAUDESP")); }

private:
    ClientDataset data_;
    QTableView* grid_ = nullptr;
};
