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
    ClientDataset& dataset() { return data_; }
    QTableView* grid() const { return grid_; }
    MarkedModel* model() const { return model_; }
    QLabel* descriptionLine() const { return lblDescricao_; }
    const SagresCodeList& list() const { return list_; }

    // The current row's code as the picker returned it (F2 without a screen).
    void setCurrentCode(const QString& code);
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

    bool hasPendingEdits() const override { return datasetHasPendingEdits(data_); }
    void discardPendingEdits() override { discardDatasetEdits(data_); }
    bool eventFilter(QObject* watched, QEvent* event) override;

    QSqlDatabase db_;
    QString listFolder_;
    ClientDataset data_;
    SagresCodeList list_;
    MarkedModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* lblDescricao_ = nullptr;

private:
    QString codeField_;
    bool withCode_;
};
