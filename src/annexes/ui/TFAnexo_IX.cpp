/*
 * Runs ANEXO IX's "&OK". Before the base print, it asks which payments of the list's selection are
 * not split over commitments and warns about them.
 */
#include "annexes/ui/TFAnexo_IX.h"

#include "annexes/PaymentsMade.h"
#include "shell/UserDialogs.h"

TFAnexo_IX::TFAnexo_IX(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                       QWidget* parent)
    : AnnexOptionsWindow(annex, db, selection,
                         {QStringLiteral("FAnexo_IX"), QStringLiteral("Pagementos Realizados"),
                          QStringLiteral("  Pagamentos Realizados"), QStringLiteral("&OK"),
                          QStringLiteral("&Voltar"), QSize(380, 170), true},
                         parent) {
}

void TFAnexo_IX::act() {
    QString error;
    // A lookup error stops here with no print. A non-empty list only informs, and printing goes
    // on.
    const QList<int> unsplit = unsplitPayments(db(), selection(), &error);
    if (!error.isEmpty()) {
        showMessage(error, QStringLiteral("Erro"), MsgIcon::Error);
        return;
    }
    if (!unsplit.isEmpty())
        showMessage(unsplitPaymentsMessage(unsplit), QStringLiteral("Atenção"), MsgIcon::Information);
    AnnexOptionsWindow::act();
    // The window closes only after the base print has run.
    accept();
}
