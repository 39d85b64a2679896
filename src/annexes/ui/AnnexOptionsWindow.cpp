/*
 * Builds an annex window's controls from its option list and reads their state back as option
 * values. The constructor makes a radio group for each choice option and one check box for each
 * item of a set option, and stores each option with its buttons in m_controls in creation order.
 * options() walks the same lists by index, so the i-th button always maps to the i-th value or
 * item. act() prints, and when the texts ask for it a wait window stays up until the lines are
 * computed.
 */
#include "annexes/ui/AnnexOptionsWindow.h"

#include "shell/ui/WaitWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

AnnexOptionsWindow::AnnexOptionsWindow(const AnnexEntry& annex, QSqlDatabase db,
                                       const AnnexSelection& selection, const AnnexWindowTexts& texts,
                                       QWidget* parent)
    : AnnexWindow(annex, db, selection, texts.title, parent), m_waits(texts.waits) {
    setObjectName(texts.objectName);
    auto* layout = new QVBoxLayout(this);
    if (!texts.panel.isEmpty())
        layout->addWidget(panelLabel(texts.panel));
    // Options of any other control kind get no widgets and no entry in m_controls (the continue
    // below), so options() never reports them.
    for (const AnnexOption& o : annex.options) {
        Control c{&o, {}};
        if (o.control == AnnexControl::Choice) {
            auto* box = new QGroupBox(o.box, this);
            auto* column = new QVBoxLayout(box);
            // A flag is a choice between off (its default) and on.
            const QStringList values = o.flag ? QStringList{QString(), QStringLiteral("1")} : o.values;
            for (int i = 0; i < values.size(); ++i) {
                auto* button = new QRadioButton(o.captions.value(i), box);
                button->setObjectName(QStringLiteral("%1_%2").arg(o.name).arg(i));
                // When no value equals defaultValue, no button starts checked and options() yields
                // an empty string for that option until one is picked.
                button->setChecked(values[i] == o.defaultValue);
                column->addWidget(button);
                c.buttons << button;
            }
            layout->addWidget(box);
        } else if (o.control == AnnexControl::Checks) {
            // The default of a set is a comma-separated list of items: "a,c" ticks the boxes of
            // items a and c.
            const QStringList ticked = o.defaultValue.split(QLatin1Char(','));
            for (int i = 0; i < o.items.size(); ++i) {
                auto* box = new QCheckBox(o.captions.value(i), this);
                box->setObjectName(QStringLiteral("%1_%2").arg(o.name).arg(i));
                box->setChecked(ticked.contains(o.items[i]));
                layout->addWidget(box);
                c.buttons << box;
            }
        } else {
            continue;
        }
        // c.option points into annex.options, so that list must stay unchanged while the window
        // lives.
        m_controls << c;
    }
    layout->addLayout(buttonRow(texts.action, texts.close, [this] { act(); }));
    resize(texts.size);
}

AnnexOptions AnnexOptionsWindow::options() const {
    AnnexOptions options;
    for (const Control& c : m_controls) {
        const AnnexOption& o = *c.option;
        QStringList chosen;
        // Buttons are read by index, the same order in which the constructor made them from
        // values, items or the flag's two states.
        for (int i = 0; i < c.buttons.size(); ++i)
            if (c.buttons[i]->isChecked())
                chosen << (o.control == AnnexControl::Checks ? o.items[i]
                           : o.flag                          ? (i == 0 ? QString() : QStringLiteral("1"))
                                                             : o.values[i]);
        // A set with nothing ticked is sent as "none" rather than as an empty string.
        if (o.control == AnnexControl::Checks && chosen.isEmpty())
            chosen << QStringLiteral("none");
        // Several ticked items are joined with commas: items a, b, c with a and c ticked give
        // "a,c".
        options.insert(o.name, chosen.join(QLatin1Char(',')));
    }
    return options;
}

// The first option with that name decides; an index past its buttons gives nullptr through
// QList::value.
QAbstractButton* AnnexOptionsWindow::control(const QString& name, int index) const {
    for (const Control& c : m_controls)
        if (c.option->name == name)
            return c.buttons.value(index);
    return nullptr;
}

void AnnexOptionsWindow::act() {
    if (!m_waits) {
        print();
        return;
    }
    // printAnnex runs the callback after the report is built, whether or not that succeeded, so
    // the wait window is gone before either the error box or the preview appears.
    auto wait = std::make_unique<WaitWindow>(this);
    // The wait window goes once the lines are computed, before the preview opens.
    print([&wait] { wait.reset(); });
}
