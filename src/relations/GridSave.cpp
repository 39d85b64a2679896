/*
 * Saves a grid in two steps: it posts any pending edit or insert, then applies the dataset's
 * changes to the table. A failure at either step is passed to TRATA_ERRO and returns false without
 * the success message. The shorter overload only supplies the default success text and the
 * "TCE-PI" title.
 */
#include "relations/GridSave.h"

#include "shell/TrataErro.h"
#include "shell/UserDialogs.h"

namespace {
// Puts the grid on the first row the database refused, so the user sees which one.
void goToRefusedRow(ClientDataset& data, const ApplyResult& result) {
    if (result.refused.isEmpty())
        return;
    const QStringList keys = data.keyFields();
    const QVariantList& values = result.refused.first().currentKeyValues;
    // The cursor moves only when the dataset has key fields and the refused row's key values match
    // them in number; otherwise the current row is kept.
    if (!keys.isEmpty() && keys.size() == values.size())
        data.locate(keys, values);
}
} // namespace

bool saveGrid(ClientDataset& data, QSqlDatabase db, const QString& table) {
    return saveGrid(data, db, table, QStringLiteral("Alteração Salva Com Sucesso!"),
                    QStringLiteral("TCE-PI"));
}

bool saveGrid(ClientDataset& data, QSqlDatabase db, const QString& table, const QString& successText,
              const QString& successTitle) {
    if ((data.state() == ClientDataset::State::Edit || data.state() == ClientDataset::State::Insert) &&
        !data.post()) {
        TRATA_ERRO(data.lastError());
        return false;
    }
    // With no pending changes nothing is applied, but the success message is still shown.
    if (data.hasChanges()) {
        const ApplyResult result = data.applyUpdates(db, table);
        if (!result.ok) {
            goToRefusedRow(data, result);
            TRATA_ERRO(result.error);
            return false;
        }
    }
    showMessage(successText, successTitle, MsgIcon::Information);
    return true;
}
