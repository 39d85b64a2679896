#pragma once
// The base of the relationship and correction windows. Every way of leaving
// one ("&Voltar", Escape, the title bar's close box) goes through reject(),
// and reject() asks mayDiscardPendingEdits() first when the window holds
// changes that were not saved: that is the one place where the user can be
// asked before typed codes or dates are lost. Once leaving is allowed the
// window drops its unsaved changes (discardPendingEdits) and closes.
//
// Also the small pieces these windows share: the heading bar and buttons.

#include <QDialog>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class ClientDataset;
class DatasetModel;

class RelationWindow : public QDialog {
    Q_OBJECT
public:
    // Leaves the window (see above); stays open when leaving is refused.
    void reject() override;

protected:
    explicit RelationWindow(QWidget* parent) : QDialog(parent) {}

    // Whether the window holds changes that were not saved. Default: none.
    virtual bool hasPendingEdits() const { return false; }
    // Drops them (cancel the edit in progress, forget the change log).
    virtual void discardPendingEdits() {}
    // Whether unsaved changes may be lost now: asks the user
    // (confirmDiscardChanges, "Não" by default).
    virtual bool mayDiscardPendingEdits();
    // Before anything that drops unsaved changes (leaving, reloading the
    // grid): true when there are none, or they may go and are dropped.
    bool dropPendingEdits();

    // Heading bar: bold white text on a dark background.
    QLabel* addHeading(const QString& text);
    // The bottom line "TCE-PI: " and the label after it, which describes the
    // current row's SAGRES code.
    QLabel* addDescriptionLine();
    // The help button (topic), then "&Salvar" (runs `save`) and "&Voltar" on
    // the right. Returns the row, for notes between them.
    QHBoxLayout* addSaveRow(const QString& helpTopic, std::function<void()> save);
    QPushButton* button(const QString& caption, const char* objectName);
};

// True when the dataset holds an edit in progress or an unsaved change.
bool datasetHasPendingEdits(const ClientDataset& data);
// Cancels the edit in progress and every unsaved change.
void discardDatasetEdits(ClientDataset& data);

// The heading bar of these windows as a label.
QLabel* headingLabel(const QString& text, QWidget* parent);

// Runs `action` when Enter (or Return) is pressed in `widget`, which then
// does not see the key.
void onEnterKey(QWidget* widget, std::function<void()> action);

// A read-only list of a search window over `model`: whole rows selected, one
// at a time, alternating shades; the dataset's cursor and the grid's current
// row follow each other; a double click or Enter runs `choose`.
QTableView* makeSearchGrid(QWidget* parent, DatasetModel* model, const char* objectName,
                           std::function<void()> choose);

// "&Ok"-like and "&Voltar" buttons on the right of a row: `ok` accepts the
// dialog, "&Voltar" rejects it. Returns the row, for buttons on its left.
QHBoxLayout* okVoltarRow(QDialog* dialog, const QString& okCaption);
