#pragma once
// The look shared by the two code relationship windows: a heading, a grid
// where only "Código SAGRES" takes typing, an optional hint line, "&OK"
// (the grid save), "&Voltar" and the help button. Rows are never added: the
// grid shows the suite's entities or units as they are.

#include "dataset/ClientDataset.h"
#include "relations/ui/RelationWindow.h"

#include <QSqlDatabase>

class DatasetModel;
class QLabel;
class QTableView;

class RelationGridWindow : public RelationWindow {
    Q_OBJECT
public:
    ClientDataset& dataset() { return m_data; }
    QTableView* grid() const { return m_grid; }

    // "&OK": stores the typed codes; the window stays open either way.
    bool salvar();

protected:
    struct Setup {
        QString title;
        QString heading;
        QString hint;         // empty: no hint line
        QString table;        // where the rows are written back
        QString helpTopic;    // empty: no help button
        QString markedColumn; // field whose title stands out, may be empty
        int codeDigits = 10;  // longest SAGRES code the user may type
    };
    RelationGridWindow(QSqlDatabase db, Setup setup, QWidget* parent);

    // After the dataset is opened: the columns shown (field, title), first row current.
    void showColumns(const QList<QPair<QString, QString>>& columns);
    QSqlDatabase db() const { return m_db; }
    bool hasPendingEdits() const override { return datasetHasPendingEdits(m_data); }
    void discardPendingEdits() override { discardDatasetEdits(m_data); }

private:
    QSqlDatabase m_db;
    Setup m_setup;
    ClientDataset m_data;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};
