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

    StatisticsRegister& data() { return reg_; }
    QComboBox* referenceList() const { return cboReferencia_; }
    QComboBox* baseList() const { return cboBase_; }
    QComboBox* newList() const { return cboNova_; }
    QLineEdit* countField(int index) const { return fields_.value(index); }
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

    StatisticsRegister reg_;
    QString reference_;  // the month chosen in the reference list
    QStringList editStart_;  // the counts when the edit started

    QStackedWidget* pages_ = nullptr;
    QComboBox* cboReferencia_ = nullptr;
    QComboBox* cboBase_ = nullptr;
    QComboBox* cboNova_ = nullptr;
    QList<QLineEdit*> fields_;
    QPushButton* btnAlterar_ = nullptr;
    QPushButton* btnDuplicar_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancelar_ = nullptr;
    QPushButton* btnVoltar_ = nullptr;
    QPushButton* btnAjuda_ = nullptr;
};
