#pragma once
// The window of the registers that tie an agent to a budget unit for a period,
// shared by the expense authorisers (TFrmAgPoliticoOrdenador) and the managers
// (TFrmAgPoliticoGestorUnidade) registers.

#include "registers/AgentUnitRegister.h"
#include "registers/ui/RegisterWindow.h"

#include <functional>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class PickWindow;

class AgentUnitWindow : public RegisterWindow {
    Q_OBJECT
public:
    AgentUnitRegister& data() { return m_reg; }

    // Actions of this window's own buttons.
    void excluirTodos();
    void pickAgent();
    void pickUnit();
    void registerForEveryUnit();

    // Look-ups run when the code fields are left.
    void agentCodeLeft();
    void unitCodeLeft();

    // How the search windows are shown; tests replace it. Default: EXIBE_MODAL.
    void setPickRunner(std::function<int(PickWindow*)> run) { m_runPick = std::move(run); }

protected:
    AgentUnitWindow(QSqlDatabase db, UnitRegisterKind kind, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    RegisterRecord& record() override { return m_reg.record(); }
    void startInsert() override { m_reg.startInsert(); }
    bool loadRow(const QVariant& codigo) override { return m_reg.load(codigo); }
    RowTable navigationList() override { return m_reg.list(); }
    void showRecord() override;
    bool readFields() override;
    // The fields into the record, checked, without requiring a unit.
    bool readFieldsButUnit();
    void refreshList() override;
    QWidget* firstField() const override;
    void setEdit() override;
    QString deleteQuestion() const override;

private:
    void build();

    QSqlDatabase m_db;
    AgentUnitRegister m_reg;
    QString m_year;
    std::function<int(PickWindow*)> m_runPick;

    QLineEdit* m_edCodigoAg = nullptr;
    QLineEdit* m_edCpf = nullptr;
    QLineEdit* m_edNome = nullptr;
    QLineEdit* m_edUnidade = nullptr;
    QLineEdit* m_edNomeUnidade = nullptr;
    QLineEdit* m_edDtIni = nullptr;
    QLineEdit* m_edDtFim = nullptr;
    QStandardItemModel* m_listModel = nullptr;
    QTableView* m_grid = nullptr;
};

class TFrmAgPoliticoOrdenador : public AgentUnitWindow {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoOrdenador(QWidget* parent = nullptr);
    explicit TFrmAgPoliticoOrdenador(QSqlDatabase db, QWidget* parent = nullptr);
};

class TFrmAgPoliticoGestorUnidade : public AgentUnitWindow {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoGestorUnidade(QWidget* parent = nullptr);
    explicit TFrmAgPoliticoGestorUnidade(QSqlDatabase db, QWidget* parent = nullptr);
};
