#include "annexes/ui/TFAnexo_IX.h"

#include "annexes/PaymentsMade.h"
#include "shell/UserDialogs.h"
#include "shell/ui/WaitWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

TFAnexo_IX::TFAnexo_IX(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                       QWidget* parent)
    : AnnexWindow(annex, db, selection, QStringLiteral("Pagementos Realizados"), parent) {
    setObjectName(QStringLiteral("FAnexo_IX"));
    QLabel* panel = panelLabel(QStringLiteral("  Pagamentos Realizados"));
    chOrcamentaria = new QCheckBox(QStringLiteral("ORÇAMENTÁRIA"), this);
    chOrcamentaria->setChecked(true);
    chExtra = new QCheckBox(QStringLiteral("EXTRA-ORÇAMENTÁRIA"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(chOrcamentaria);
    layout->addWidget(chExtra);
    layout->addLayout(buttonRow(QStringLiteral("&OK"), QStringLiteral("&Voltar"), [this] { ok(); }));
    resize(380, 170);
}

AnnexOptions TFAnexo_IX::options() const {
    const bool budget = chOrcamentaria->isChecked(), extra = chExtra->isChecked();
    const QString kinds = budget && extra ? QStringLiteral("budget,extra")
                          : budget        ? QStringLiteral("budget")
                          : extra         ? QStringLiteral("extra")
                                          : QStringLiteral("none");
    return {{QStringLiteral("kinds"), kinds}};
}

void TFAnexo_IX::ok() {
    QString error;
    const QList<int> unsplit = unsplitPayments(db(), selection(), &error);
    if (!error.isEmpty()) {
        showMessage(error, QStringLiteral("Erro"), MsgIcon::Error);
        return;
    }
    if (!unsplit.isEmpty())
        showMessage(unsplitPaymentsMessage(unsplit), QStringLiteral("Atenção"), MsgIcon::Information);
    auto wait = std::make_unique<WaitWindow>(this);
    print([&wait] { wait.reset(); });
    accept();
}
