#pragma once
// Data corrections the main window makes in the year's database: the
// one-time ones when it is first shown, and the check of the manager register
// that changed layout, before the manager register or the export opens.
// A failing statement is shown with its database error text and the next
// correction still runs.

#include <QSqlDatabase>

// The authoriser register keeps a missing budget unit as NULL; and the SAGRES
// codes of the expense and revenue classifications move once from BALCO_TCE
// to COD_TCE (only while no row of that table has COD_TCE yet).
void runStartupCorrections(QSqlDatabase db);

// Manager rows of the old layout (no budget unit) cannot be exported: when
// there are any, the user is told the register must be redone and every
// manager row is deleted. Returns whether that happened.
bool checkChangedManagerRegister(QSqlDatabase db);
