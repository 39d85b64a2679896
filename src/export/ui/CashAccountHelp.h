#pragma once
// "Configurando Conta Caixa no SAGRES": shown after a January export. The
// cash account comes pre-registered in SAGRES and must be linked there, by
// hand, to the ledger account 31110199 - CAIXA SAGRES; the picture shows
// where.

#include <QDialog>
#include <QPixmap>

class CashAccountHelp : public QDialog {
    Q_OBJECT
public:
    explicit CashAccountHelp(QWidget* parent = nullptr);

    static QString helpText();
    // A drawing of SAGRES's bank account register with the link to make.
    static QPixmap picture();
};
