#pragma once
// "Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES": the
// SAGRES funding source of each funding link (VINCODIGO.VINCODIGO_TCE),
// typed or chosen with F2 from the court's list "01". Codes missing or not in
// the list are marked; the bottom line describes the current row's source.

#include "dataset/ClientDataset.h"
#include "relations/CodeLists.h"
#include "relations/ui/RelationWindow.h"

#include <QSqlDatabase>

class MarkedModel;
class QLabel;
class QTableView;

class TFrmRelacionarFonte : public RelationWindow {
    Q_OBJECT
public:
    explicit TFrmRelacionarFonte(QWidget* parent = nullptr);
    // `listFolder`: where the list files are (the table-definition folder when empty).
    TFrmRelacionarFonte(QSqlDatabase db, QWidget* parent, const QString& listFolder = {});

    ClientDataset& dataset() { return data_; }
    QTableView* grid() const { return grid_; }
    MarkedModel* model() const { return model_; }
    QLabel* descriptionLine() const { return lblDescricao_; }
    const SagresCodeList& list() const { return list_; }

    // "&Salvar": the grid save; the window stays open.
    bool salvar();
    // F2: the code picker on list "01"; its choice goes into the current row.
    void escolherFonte();
    // The current row's code as the picker returned it (F2 without a screen).
    void setCurrentCode(const QString& code);
    void updateDescription();

protected:
    bool hasPendingEdits() const override { return datasetHasPendingEdits(data_); }
    void discardPendingEdits() override { discardDatasetEdits(data_); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSqlDatabase db_;
    QString listFolder_;
    ClientDataset data_;
    SagresCodeList list_;
    MarkedModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* lblDescricao_ = nullptr;
};
