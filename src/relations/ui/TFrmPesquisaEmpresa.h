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

    QTableView* grid() const { return m_grid; }
    int rowCount() const { return m_data.recordCount(); }
    void selectRow(int row);
    // EMPRESA, NOME, CODAUDESP of the current row (null when there is none).
    QVariant empresa() const { return m_data.value(QStringLiteral("EMPRESA")); }
    QString nome() const { return m_data.text(QStringLiteral("NOME")).trimmed(); }
    QVariant codAudesp() const { return m_data.value(QStringLiteral("CODAUDESP")); }

private:
    ClientDataset m_data;
    QTableView* m_grid = nullptr;
};
