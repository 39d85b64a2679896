#pragma once
// "Cadastro de Agente Político": the political agents register, a record page
// and a list page, in browse or edit state.

#include "registers/AgentRegister.h"
#include "registers/ui/RegisterWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

class TFrmAgPolitico : public RegisterWindow {
    Q_OBJECT
public:
    explicit TFrmAgPolitico(QWidget* parent = nullptr);
    explicit TFrmAgPolitico(QSqlDatabase db, QWidget* parent = nullptr);

    AgentRegister& data() { return reg_; }

    // "Pesquisar" of the list page.
    void pesquisar();
    // The CPF check run when the CPF field is left by keyboard.
    bool checkCpf();

protected:
    RegisterRecord& record() override { return reg_.record(); }
    void startInsert() override { reg_.startInsert(); }
    bool loadRow(const QVariant& codigo) override { return reg_.load(codigo); }
    RowTable navigationList() override { return reg_.list(); }
    void showRecord() override;
    bool readFields() override;
    void refreshList() override;
    QWidget* firstField() const override;
    void showRecordPage() override;
    void setBrowse() override;
    void setEdit() override;
    QString deleteQuestion() const override;

private:
    void build();

    AgentRegister reg_;
    SearchCondition listCondition_;  // the list page's last search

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
};
