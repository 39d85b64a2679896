#pragma once
// The pattern the agent, authoriser and manager register windows share: one
// record shown or edited, a list, a browse state and an edit state, and the
// actions "&Inserir", "&Alterar", "&Excluir", "&Ok", "&Cancelar", "&Voltar"
// and first, prior, next, last. A window supplies its record, its fields and
// its list; this class runs the actions.

#include "registers/RegisterRecord.h"
#include "registers/RowTable.h"

#include <QDialog>

class QHBoxLayout;
class QPushButton;

class RegisterWindow : public QDialog {
    Q_OBJECT
public:
    void inserir();
    void alterar();
    // Asks first ("Não" by default), then deletes the shown record; a
    // refusal is shown with TRATA_ERRO and the record stays.
    void excluir();
    // Saves; a refusal is shown with TRATA_ERRO and the record stays in edit
    // with what was typed.
    void ok();
    void cancelar();
    void navigate(NavMove move);
    // Shows the row of a list double click (ignored while editing, so a
    // record being typed is not thrown away).
    void openListRow(const QVariant& codigo);

    // The title bar's close while a record is being edited asks before what
    // was typed is dropped; on Yes the edit is cancelled and the window closes.
    void reject() override;
    // A record in edit whose fields differ from what the edit started with.
    bool hasUnsavedEdits();

protected:
    explicit RegisterWindow(QWidget* parent);
    // Escape during an edit asks, then cancels the edit (the window stays).
    void keyPressEvent(QKeyEvent* event) override;
    // The question before "&Excluir" deletes the shown record.
    virtual QString deleteQuestion() const;

    virtual RegisterRecord& record() = 0;
    virtual void startInsert() = 0;
    virtual bool loadRow(const QVariant& codigo) = 0;
    // The rows in code order, which the navigation buttons walk.
    virtual RowTable navigationList() = 0;
    virtual void showRecord() = 0;
    // Copies the fields into the record; false (with a message) when a field
    // cannot be stored.
    virtual bool readFields() = 0;
    virtual void refreshList() = 0;
    // The field that gets the focus when an edit starts.
    virtual QWidget* firstField() const = 0;
    // Brings the record into view (the record page of a window with pages).
    virtual void showRecordPage() {}

    // MODO_CONSULTA / MODO_EDICAO, the help button staying available.
    virtual void setBrowse();
    virtual void setEdit();

    // The row of action buttons: "&Inserir", "&Alterar", "&Excluir", the
    // window's `extra` buttons, "&Ok", "&Cancelar", "&Voltar", first, prior,
    // next, last and the help button that opens `helpTopic`.
    QHBoxLayout* actionRow(const QList<QPushButton*>& extra, const QString& helpTopic);
    void errorOpeningRecord();

private:
    QPushButton* m_btnAjuda = nullptr;
    int m_navRow = 0;
    QStringList m_editStart; // the fields when the edit started
};
