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

    AgentRegister& data() { return m_reg; }

    // "Pesquisar" of the list page.
    void pesquisar();
    // The CPF check run when the CPF field is left by keyboard.
    bool checkCpf();

protected:
    RegisterRecord& record() override { return m_reg.record(); }
    void startInsert() override { m_reg.startInsert(); }
    bool loadRow(const QVariant& codigo) override { return m_reg.load(codigo); }
    RowTable navigationList() override { return m_reg.list(); }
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

    AgentRegister m_reg;
    SearchCondition m_listCondition; // the list page's last search

    QTabWidget* m_pages = nullptr;
    QLineEdit* m_edCodigo = nullptr;
    QLineEdit* m_edCpf = nullptr;
    QLineEdit* m_edRg = nullptr;
    QLineEdit* m_edOrgao = nullptr;
    QLineEdit* m_edNome = nullptr;
    QLineEdit* m_edMunicipio = nullptr;
    QLineEdit* m_edUf = nullptr;
    QLineEdit* m_edEmail = nullptr;
    QComboBox* m_cboTipo = nullptr;
    QLineEdit* m_edData = nullptr;

    QStandardItemModel* m_listModel = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_lblContador = nullptr;
    QLineEdit* m_edPesquisa = nullptr;
    QRadioButton* m_rbCodigo = nullptr;
    QRadioButton* m_rbDescricao = nullptr;
};
