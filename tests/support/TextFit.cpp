/*
 * Lists the texts of a shown window that do not fit their widgets. It first lets pending events
 * run, then walks every child visible in the window and measures the room its text needs according
 * to the widget's kind. Each text that needs more than the widget has adds one line built by
 * describe. Only labels, buttons and group boxes are measured; other widgets are passed over.
 */
#include "TextFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// A widget with no object name is reported as "(sem nome)", so every line still names something.
QString describe(const QWidget* w, const QString& text, int needs, int has) {
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(sem nome)") : w->objectName();
    return QStringLiteral("%1 (%2): \"%3\" needs %4 px, has %5 px")
        .arg(name, QString::fromLatin1(w->metaObject()->className()), text)
        .arg(needs)
        .arg(has);
}

} // namespace

QStringList cutTexts(QWidget* window) {
    // Pending events run first, so sizes from a recent show or resize are in place before any
    // width is read.
    QApplication::processEvents();
    QStringList cut;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Hidden widgets and widgets not yet laid out (width zero) cannot cut text, so they are
        // skipped.
        if (!w->isVisibleTo(window) || w->width() <= 0)
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            // A wrapping label is checked by height: the height it needs at its present width
            // against the height it has. A single-line label is checked by the width of its size
            // hint, with one pixel of slack.
            if (label->wordWrap()) {
                const int needs = label->heightForWidth(label->width());
                if (needs > label->height())
                    cut << describe(label, label->text(), needs, label->height());
            } else if (label->sizeHint().width() > label->width() + 1) {
                cut << describe(label, label->text(), label->sizeHint().width(), label->width());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            // A check or radio box's sizeHint is its indicator and text; a push
            // button's has a minimum width of the style, so its text is measured.
            int needs = button->sizeHint().width();
            if (qobject_cast<QPushButton*>(button)) {
                QString text = button->text();
                text.remove(QLatin1Char('&'));
                // Mnemonic ampersands are removed before measuring, and 8 px is added as margin.
                // For example, a text 60 px wide needs 68 px, which is more than 66 + 1 for a 66
                // px button, so it is reported.
                needs = button->fontMetrics().horizontalAdvance(text) + 8;
                if (!button->icon().isNull())
                    needs += button->iconSize().width() + 4;
            }
            if (needs > button->width() + 1)
                cut << describe(button, button->text(), needs, button->width());
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            if (box->title().isEmpty())
                continue;
            // A group box title needs its text width plus 16 px, and it gets no pixel of slack.
            const int needs = box->fontMetrics().horizontalAdvance(box->title()) + 16;
            if (needs > box->width())
                cut << describe(box, box->title(), needs, box->width());
        }
    }
    return cut;
}
