#pragma once
// An annex window whose option controls are made from the catalogue's
// options (AnnexOption::control): a group box of radio buttons per choice, a
// check box per item of a set. The window adds its texts (title, panel,
// buttons) and what its action button does.

#include "annexes/ui/AnnexWindow.h"

#include <QSize>

class QAbstractButton;

struct AnnexWindowTexts {
    QString objectName;
    QString title;  // base title, followed by the entity or "(Consolidado)"
    QString panel;  // the bold caption above the options; empty: none
    QString action; // "&Imprimir"
    QString close;  // "Sair"
    QSize size;
    bool waits = false; // the wait window shows while the report is computed
};

class AnnexOptionsWindow : public AnnexWindow {
    Q_OBJECT
public:
    AnnexOptionsWindow(const AnnexEntry& annex, QSqlDatabase db, const AnnexSelection& selection,
                       const AnnexWindowTexts& texts, QWidget* parent);

    AnnexOptions options() const override;
    // The `index`-th control of option `name` (a radio button of a choice, a
    // check box of a set); nullptr when there is none.
    QAbstractButton* control(const QString& name, int index) const;
    // The action button: prints (behind the wait window when the window says so).
    virtual void act();

private:
    struct Control {
        const AnnexOption* option;
        QList<QAbstractButton*> buttons;
    };
    QList<Control> m_controls;
    bool m_waits = false;
};
