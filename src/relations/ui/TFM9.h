#pragma once
// The revenue and extra-budget relationship window, in one of three modes
// (menu entries 08, 09 and 10): the SAGRES code (COD_TCE, "PLANO TCE [F2]")
// and the export mark (EXP_TCE, "TCE") of the budget revenue allocations, the
// extra-budget revenue allocations or the extra-budget expense allocations.

#include "dataset/ClientDataset.h"
#include "relations/CodeLists.h"
#include "relations/RevenueRelations.h"
#include "relations/ui/RelationWindow.h"

#include <QSqlDatabase>

class MarkedModel;
class QComboBox;
class QLabel;
class QTableView;

class TFM9 : public RelationWindow {
    Q_OBJECT
public:
    explicit TFM9(RelationPage page, QWidget* parent = nullptr);
    // `parameterFile`: TCEPIPARAM.ini; `listFolder`: where the code lists are
    // (the installation's when empty).
    TFM9(RelationPage page, QSqlDatabase db, QWidget* parent, const QString& parameterFile = {},
         const QString& listFolder = {});

    RelationPage page() const { return page_; }
    ClientDataset& dataset() { return data_; }
    QTableView* grid() const { return grid_; }
    MarkedModel* model() const { return model_; }
    QComboBox* entityBox() const { return cboEntidade_; }
    QLabel* correctionNote() const { return lblCorrigidas_; }
    QLabel* descriptionLine() const { return lblDescricao_; }
    const SagresCodeList& list() const { return list_; }

    void filtrar();
    bool salvar();
    void marcarTodos(bool exported);
    // The context menu's entries: mark or unmark every row, then save.
    void marcarTodosESalvar(bool exported);
    void classificacaoAutomatica();
    // F2: the code picker on the page's list; its choice goes into the current row.
    void escolherCodigo();
    void setCurrentCode(const QString& code);
    void updateDescription();

protected:
    bool hasPendingEdits() const override { return datasetHasPendingEdits(data_); }
    void discardPendingEdits() override { discardDatasetEdits(data_); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void opening();
    bool load(const RelationPageFilter& filter);
    void showColumns();

    RelationPage page_;
    RelationPageSpec spec_;
    QSqlDatabase db_;
    QString parameterFile_;
    QString listFolder_;
    ClientDataset data_;
    SagresCodeList list_;
    MarkedModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QComboBox* cboEntidade_ = nullptr;
    QLabel* lblCorrigidas_ = nullptr;
    QLabel* lblDescricao_ = nullptr;
};
