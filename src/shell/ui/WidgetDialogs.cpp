/*
 * Implements the desktop dialogs. Message boxes map `UserMessage` flags to Portuguese buttons or
 * to caller captions and return the flag of the button clicked. Folder and file pickers open over
 * the active window. Texts pass through `displayText` and filters through `fileDialogFilter`
 * before Qt sees them.
 */
#include "shell/ui/WidgetDialogs.h"

#include "shell/ui/FolderPicker.h"
#include "shell/ui/ModalBackdrop.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

QString displayText(const QString& text) {
    QString t = text;
    // "\r\n" is replaced first so that it becomes one "\n"; replacing "\r" alone first would give
    // two breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString fileDialogFilter(const QString& filter) {
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Several patterns written "*.txt;*.csv" become "*.txt *.csv", the separator Qt's filters
        // use.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QLatin1String(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QLatin1String(";;"));
}

int WidgetDialogs::show(const UserMessage& m) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m.title);
    box.setText(displayText(m.text));
    switch (m.icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    struct Choice {
        int button;
        const char* caption;
        QMessageBox::ButtonRole role;
    };
    static const Choice choices[] = {{BtnYes, "&Sim", QMessageBox::YesRole},
                                     {BtnNo, "&Não", QMessageBox::NoRole},
                                     {BtnOk, "OK", QMessageBox::AcceptRole},
                                     {BtnCancel, "Cancelar", QMessageBox::RejectRole}};
    // A message that asks for no buttons still gets OK.
    const int buttons = m.buttons ? m.buttons : int(BtnOk);
    QHash<QAbstractButton*, int> ids;
    QPushButton* first = nullptr;
    // Buttons are added in the fixed order Sim, Não, OK, Cancelar, whatever order the flags
    // suggest.
    for (const Choice& c : choices) {
        if (!(buttons & c.button))
            continue;
        const bool own = m.captions.contains(c.button);
        // A caption from the caller replaces the standard text and role. Such a button takes the
        // action role and a fixed width of 80.
        QPushButton* b = own ? box.addButton(m.captions.value(c.button), QMessageBox::ActionRole)
                             : box.addButton(QString::fromUtf8(c.caption), c.role);
        if (own)
            b->setFixedWidth(80);
        ids.insert(b, c.button);
        if (!first)
            first = b;
        if (m.defaultButton == c.button)
            box.setDefaultButton(b);
    }
    // Without a requested default, the first button added becomes the default. For Sim|Não that is
    // Sim.
    if (!box.defaultButton())
        box.setDefaultButton(first);
    // Esc answers Cancelar, or Não, or the only button there is.
    for (int b : {BtnCancel, BtnNo, BtnOk})
        if ((buttons & b) && !m.captions.contains(b)) {
            // Buttons with the caller's own captions never become the escape button. For Sim|Não,
            // Esc answers Não.
            box.setEscapeButton(ids.key(b));
            break;
        }
    if (!m.captions.isEmpty()) {
        box.exec();
        // With custom captions, closing without a listed button returns 0.
        return ids.value(box.clickedButton(), 0);
    }
    box.exec();
    // Without a recognised click, the answer is Cancelar when offered, otherwise the first
    // button's flag. A box with Sim|Não closed this way returns Sim.
    return ids.value(box.clickedButton(), buttons & BtnCancel ? int(BtnCancel) : ids.value(first));
}

QString WidgetDialogs::pickFolder(const QString& title, const QString& start) {
    FolderPicker picker(QApplication::activeWindow());
    if (!title.isEmpty())
        picker.setWindowTitle(title);
    picker.setStartFolder(start);
    // `EXIBE_MODAL` runs the picker modally over the backdrop; the chosen folder is read after it
    // returns.
    EXIBE_MODAL(&picker);
    return picker.DiretorioSelecionado;
}

QString WidgetDialogs::pickFile(const QString& title, const QString& start, const QString& filter,
                                bool save) {
    QWidget* parent = QApplication::activeWindow();
    // Both branches convert the "caption|patterns" filter the same way; only open or save differs.
    return save ? QFileDialog::getSaveFileName(parent, title, start, fileDialogFilter(filter))
                : QFileDialog::getOpenFileName(parent, title, start, fileDialogFilter(filter));
}

void WidgetDialogs::processEvents() {
    QApplication::processEvents();
}
