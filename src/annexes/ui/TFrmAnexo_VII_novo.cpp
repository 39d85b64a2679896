/*
 * Sets up ANEXO VII's options window with its object name, both titles, the "&Imprimir" and "Sair"
 * captions and a 420 by 170 size. Printing comes from AnnexOptionsWindow.
 */
#include "annexes/ui/TFrmAnexo_VII_novo.h"

TFrmAnexo_VII_novo::TFrmAnexo_VII_novo(const AnnexEntry& annex, QSqlDatabase db,
                                       const AnnexSelection& selection, QWidget* parent)
    : AnnexOptionsWindow(annex, db, selection,
                         {QStringLiteral("FrmAnexo_VII_novo"), QStringLiteral(" Impressão de Livro Caixa"),
                          QStringLiteral("  ANEXO VII - Demonstrativo da Conta Caixa"),
                          QStringLiteral("&Imprimir"), QStringLiteral("Sair"), QSize(420, 170)},
                         parent) {
}
