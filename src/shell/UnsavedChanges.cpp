/*
 * Builds the discard question and asks it through askYesNo with "Não" as default; true means
 * discard.
 */
#include "shell/UnsavedChanges.h"

#include "shell/UserDialogs.h"

QString discardChangesQuestion() {
    return QStringLiteral("Existem alterações que não foram salvas.\rDeseja descartá-las?");
}

bool confirmDiscardChanges() {
    return askYesNo(discardChangesQuestion(), QStringLiteral("Atenção"), MsgIcon::Question, BtnNo);
}
