/*
 * Sets up ANEXO III's options window: object name, title, "&Imprimir" and "Sair" captions and a
 * 420 by 150 size, with the third text left empty. Its behaviour comes from AnnexOptionsWindow.
 */
#include "annexes/ui/TFrmAnexo_III_Novo.h"

TFrmAnexo_III_Novo::TFrmAnexo_III_Novo(const AnnexEntry& annex, QSqlDatabase db,
                                       const AnnexSelection& selection, QWidget* parent)
    : AnnexOptionsWindow(annex, db, selection,
                         {QStringLiteral("FrmAnexo_III_Novo"),
                          QStringLiteral(" Demonstrativo Analítico"),
                          {},
                          QStringLiteral("&Imprimir"),
                          QStringLiteral("Sair"),
                          QSize(420, 150),
                          true},
                         parent) {
}
