#pragma once
// The window of the registers that tie an agent to a budget unit for a period,
// shared by the expense authorisers (TFrmAgPoliticoOrdenador) and the managers
// (TFrmAgPoliticoGestorUnidade) registers.

#include "registers/AgentUnitRegister.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class FieldKeys;
class PickWindow;

class AgentUnitWindow : public QDialog {
    Q_OBJECT
public:
    AgentUnitRegister& data() { return reg_; }

    // Actions, as the buttons run them.
    void inserir();
    void alterar();
    void excluir();
    void excluirTodos();
    void ok();
    void cancelar();
    void navigate(NavMove move);
    void pickAgent();
    void pickUnit();
    void registerForEveryUnit();
    void openListRow(const QVariant& codigo);

    // Look-ups run when the code fields are left.
    void agentCodeLeft();
    void unitCodeLeft();

    // How the search windows are shown; tests replace it. Default: EXIBE_MODAL.
    void setPickRunner(std::function<int(PickWindow*)> run) { runPick_ = std::move(run); }

    // Escape or the title bar's close while a record is being edited would
    // lose what was typed: the edit ends with "&Ok" or "&Cancelar" first.
    void reject() override;

protected:
    AgentUnitWindow(QSqlDatabase db, UnitRegisterKind kind, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showRecord();
    bool readFields();
    void refreshList();
    void setBrowse();
    void setEdit();

    QSqlDatabase db_;
    AgentUnitRegister reg_;
    QString year_;
    FieldKeys* keys_ = nullptr;
    int navRow_ = 0;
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
    QPushButton* btnAjuda_ = nullptr;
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
