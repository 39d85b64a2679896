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
    AgentUnitRegister& data() { return reg_; }

    // Actions of this window's own buttons.
    void excluirTodos();
    void pickAgent();
    void pickUnit();
    void registerForEveryUnit();

    // Look-ups run when the code fields are left.
    void agentCodeLeft();
    void unitCodeLeft();

    // How the search windows are shown; tests replace it. Default: EXIBE_MODAL.
    void setPickRunner(std::function<int(PickWindow*)> run) { runPick_ = std::move(run); }

protected:
    AgentUnitWindow(QSqlDatabase db, UnitRegisterKind kind, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    RegisterRecord& record() override { return reg_.record(); }
    void startInsert() override { reg_.startInsert(); }
    bool loadRow(const QVariant& codigo) override { return reg_.load(codigo); }
    RowTable navigationList() override { return reg_.list(); }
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

    QSqlDatabase db_;
    AgentUnitRegister reg_;
    QString year_;
    std::function<int(PickWindow*)> runPick_;

    QLineEdit* edCodigoAg_ = nullptr;
    QLineEdit* edCpf_ = nullptr;
    QLineEdit* edNome_ = nullptr;
    QLineEdit* edUnidade_ = nullptr;
    QLineEdit* edNomeUnidade_ = nullptr;
    QLineEdit* edDtIni_ = nullptr;
    QLineEdit* edDtFim_ = nullptr;
    QStandardItemModel* listModel_ = nullptr;
    QTableView* grid_ = nullptr;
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
