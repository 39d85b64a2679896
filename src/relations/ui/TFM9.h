#pragma once
// The revenue and extra-budget relationship window, in one of three modes
// (menu entries 08, 09 and 10): the SAGRES code (COD_TCE, "PLANO TCE [F2]")
// and the export mark (EXP_TCE, "TCE") of the budget revenue allocations, the
// extra-budget revenue allocations or the extra-budget expense allocations.

#include "relations/RevenueRelations.h"
#include "relations/ui/CodeGridWindow.h"

class QComboBox;

class TFM9 : public CodeGridWindow {
    Q_OBJECT
public:
    explicit TFM9(RelationPage page, QWidget* parent = nullptr);
    // `parameterFile`: TCEPIPARAM.ini; `listFolder`: where the code lists are
    // (the installation's when empty).
    TFM9(RelationPage page, QSqlDatabase db, QWidget* parent, const QString& parameterFile = {},
         const QString& listFolder = {});

    RelationPage page() const { return m_page; }
    QComboBox* entityBox() const { return m_cboEntidade; }
    QLabel* correctionNote() const { return m_lblCorrigidas; }

    void filtrar();
    bool salvar();
    void marcarTodos(bool exported);
    // The context menu's entries: mark or unmark every row, then save.
    void marcarTodosESalvar(bool exported);
    void classificacaoAutomatica();
    // F2: the code picker on the page's list; its choice goes into the current row.
    void escolherCodigo();

protected:
    void pickCode() override { escolherCodigo(); }

private:
    void opening();
    bool load(const RelationPageFilter& filter);
    void showColumns();

    RelationPage m_page;
    RelationPageSpec m_spec;
    QString m_parameterFile;
    QComboBox* m_cboEntidade = nullptr;
    QLabel* m_lblCorrigidas = nullptr;
};
