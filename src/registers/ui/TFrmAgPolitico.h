#pragma once
// "Cadastro de Agente Político": the political agents register, a record page
// and a list page, in browse or edit state.

#include "registers/AgentRegister.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class FieldKeys;

class TFrmAgPolitico : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAgPolitico(QWidget* parent = nullptr);
    explicit TFrmAgPolitico(QSqlDatabase db, QWidget* parent = nullptr);

    AgentRegister& data() { return reg_; }

    // Actions, as the buttons run them.
    void inserir();
    void alterar();
    void excluir();
    void ok();
    void cancelar();
    void navigate(NavMove move);
    void pesquisar();
    void openListRow(const QVariant& codigo);

    // The CPF check run when the CPF field is left by keyboard.
    bool checkCpf();

    // Escape or the title bar's close while a record is being edited would
    // lose what was typed: the edit ends with "&Ok" or "&Cancelar" first.
    void reject() override;

private:
    void build();
    void showRecord();
    bool readFields();
    void refreshList(const SearchCondition& cond = {});
    void setBrowse();
    void setEdit();

    AgentRegister reg_;
    FieldKeys* keys_ = nullptr;
    int navRow_ = 0;

    QTabWidget* pages_ = nullptr;
    QLineEdit* edCodigo_ = nullptr;
    QLineEdit* edCpf_ = nullptr;
    QLineEdit* edRg_ = nullptr;
    QLineEdit* edOrgao_ = nullptr;
    QLineEdit* edNome_ = nullptr;
    QLineEdit* edMunicipio_ = nullptr;
    QLineEdit* edUf_ = nullptr;
    QLineEdit* edEmail_ = nullptr;
    QComboBox* cboTipo_ = nullptr;
    QLineEdit* edData_ = nullptr;

    QStandardItemModel* listModel_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* lblContador_ = nullptr;
    QLineEdit* edPesquisa_ = nullptr;
    QRadioButton* rbCodigo_ = nullptr;
    QRadioButton* rbDescricao_ = nullptr;
    QPushButton* btnPesquisar_ = nullptr;
    QPushButton* btnAjuda_ = nullptr;
};
