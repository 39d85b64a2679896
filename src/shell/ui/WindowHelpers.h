#pragma once
// Helpers shared by the register and search windows: browse and edit states,
// the check-list filter and the grid title click that sorts.
//
// Controls marked with a Delphi-style Tag carry it as the dynamic property
// "tag" (int): w->setProperty("tag", 66).

#include "shell/WindowFilters.h"

class DatasetModel;
class QAbstractItemView;
class QListWidget;
class QTableView;
class QWidget;

// MODO_CONSULTA: browse state. Walks every control of `window`:
// - line edits, text edits, spin boxes, date edits: read-only (not disabled),
//   background RGB(232, 232, 232) with dark text, so they stay readable;
// - combo boxes: disabled and grey, with dark text; tag 66: enabled; tag 99: left alone;
// - check boxes: disabled;
// - push buttons named btnOk, btnCancelar, btnPasta, btnPasta1..3 (any case)
//   and those with tag 55: disabled; tag 66: disabled; any other: enabled;
// - tool buttons: tag 99 enabled, others unchanged.
// An inner window of the main window (not a window of its own) also
// re-enables the main window's menu.
void MODO_CONSULTA(QWidget* window);
// MODO_EDICAO: edit state, the opposite: fields writable with the normal
// background; combo boxes with tag 66 disabled; the buttons above named
// btnOk... and tag 55 enabled, tag 66 disabled, the others disabled; tool
// buttons enabled. An inner window disables the main window's menu and its
// tool buttons, so the user finishes the edit first.
void MODO_EDICAO(QWidget* window);

// A field that is shown and never typed in (a name that follows a code):
// read-only, grey background, dark text, as browsing shows fields.
void showAsReadOnly(QWidget* field);

// FILTRO_LISTA over the ticked items of a check list (item text as shown).
QString FILTRO_LISTA(const QListWidget* checkList, const QString& column);

// ORDENA_GRADE: the user clicked the title of `column` of a grid over a
// client dataset. The first click sorts ascending by that field, each further
// click on the same title turns the direction (indexes "idx<F>Asc" and
// "idx<F>Dec" replace the dataset's index definitions); then the first row
// becomes current. Does nothing when the dataset is not open.
void ORDENA_GRADE(DatasetModel* model, int column);
// Wires a grid's title clicks to ORDENA_GRADE (the grid's model must be a DatasetModel).
void sortOnTitleClick(QTableView* grid);
