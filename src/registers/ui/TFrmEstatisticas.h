#pragma once
// "Cadastro das Estatísticas do Município": the 21 counts of a reference month,
// and the copy of a month's counts to another month.

#include "registers/StatisticsRegister.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class TFrmEstatisticas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEstatisticas(QWidget* parent = nullptr);
    explicit TFrmEstatisticas(QSqlDatabase db, QWidget* parent = nullptr);

    StatisticsRegister& data() { return m_reg; }
    QComboBox* referenceList() const { return m_cboReferencia; }
    QComboBox* baseList() const { return m_cboBase; }
    QComboBox* newList() const { return m_cboNova; }
    QLineEdit* countField(int index) const { return m_fields.value(index); }
    bool onCopyPage() const;

    // Actions, as the buttons run them.
    void chooseReference(int index);
    void alterar();
    void ok();
    void cancelar();
    void openCopyPage();
    void duplicar();
    void cancelCopy();

    // The title bar's close while a month is being edited asks before what
    // was typed is dropped; on Yes the edit is cancelled and the window closes.
    void reject() override;
    // A month in edit whose counts differ from what the edit started with.
    bool hasUnsavedEdits() const;

protected:
    // Escape during an edit asks, then cancels the edit (the window stays).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void showRecord();
    void readFields();
    void setBrowse();
    void setEdit();

    StatisticsRegister m_reg;
    QString m_reference;     // the month chosen in the reference list
    QStringList m_editStart; // the counts when the edit started

    QStackedWidget* m_pages = nullptr;
    QComboBox* m_cboReferencia = nullptr;
    QComboBox* m_cboBase = nullptr;
    QComboBox* m_cboNova = nullptr;
    QList<QLineEdit*> m_fields;
    QPushButton* m_btnAlterar = nullptr;
    QPushButton* m_btnDuplicar = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancelar = nullptr;
    QPushButton* m_btnVoltar = nullptr;
    QPushButton* m_btnAjuda = nullptr;
};
