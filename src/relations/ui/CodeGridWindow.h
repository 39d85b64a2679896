#pragma once
// The base of the windows where the user relates rows of the suite to the
// court's codes in a grid, typing a SAGRES code or picking it with F2: the
// rows (a client dataset), the court's code list, the grid that marks a code
// missing or not in the list, and the bottom line that describes the current
// row's code. Unsaved changes are asked about before they are dropped.

#include "dataset/ClientDataset.h"
#include "relations/CodeLists.h"
#include "relations/ui/RelationWindow.h"

#include <QSqlDatabase>

#include <functional>

class MarkedModel;
class QLabel;
class QTableView;

class CodeGridWindow : public RelationWindow {
    Q_OBJECT
public:
    ClientDataset& dataset() { return m_data; }
    QTableView* grid() const { return m_grid; }
    MarkedModel* model() const { return m_model; }
    QLabel* descriptionLine() const { return m_lblDescricao; }
    const SagresCodeList& list() const { return m_list; }

    // The current row's code as the picker returned it (F2 without a screen).
    void setCurrentCode(const QString& code);
    // The code the current row holds now (the picker opens on it).
    QString currentCode() const;
    void updateDescription();

protected:
    // `codeField`: the column that holds the SAGRES code; `withCode`: the
    // bottom line shows the list entry's code before its description.
    CodeGridWindow(QSqlDatabase db, const QString& listFolder, const QString& codeField, bool withCode,
                   QWidget* parent);

    // The grid of the rows, its code column marked; F2 in it runs pickCode().
    QTableView* makeCodeGrid(QWidget* parent, const char* objectName);
    // F2: the code picker; its choice goes into the current row.
    virtual void pickCode() = 0;
    // Runs `save` with the grid focused (an edit in the grid is posted first)
    // and puts the grid back on the dataset's row.
    bool saveFromGrid(const std::function<bool()>& save);

    bool hasPendingEdits() const override { return datasetHasPendingEdits(m_data); }
    void discardPendingEdits() override { discardDatasetEdits(m_data); }
    bool eventFilter(QObject* watched, QEvent* event) override;

    QSqlDatabase m_db;
    QString m_listFolder;
    ClientDataset m_data;
    SagresCodeList m_list;
    MarkedModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_lblDescricao = nullptr;

private:
    QString m_codeField;
    bool m_withCode;
};
