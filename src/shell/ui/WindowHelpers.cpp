#include "shell/ui/WindowHelpers.h"

#include "dataset/ClientDataset.h"
#include "dataset/DatasetModel.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QColor kBrowseGrey(232, 232, 232);

int tagOf(const QWidget* w) {
    return w->property("tag").toInt();
}

// Greyed fields stay readable: dark text on the grey (contrast about 12:1),
// in every colour group, a disabled combo box's included.
const QColor kGreyedText(40, 40, 40);

void setBackground(QWidget* w, bool grey) {
    QPalette p = w->palette();
    const QPalette normal = QApplication::palette(w);
    const QColor c = grey ? kBrowseGrey : normal.color(QPalette::Base);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, c);
        for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(group, role, grey ? kGreyedText : normal.color(group, role));
    }
    w->setPalette(p);
}

void setReadOnly(QWidget* w, bool readOnly) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(readOnly);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setReadOnly(readOnly);
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        pt->setReadOnly(readOnly);
    else if (auto* sb = qobject_cast<QAbstractSpinBox*>(w))
        sb->setReadOnly(readOnly);
}

// The buttons that only make sense while a record is being edited.
bool isEditButton(const QPushButton* b) {
    static const QSet<QString> names{"BTNOK",     "BTNCANCELAR", "BTNPASTA",
                                     "BTNPASTA1", "BTNPASTA2",   "BTNPASTA3"};
    return names.contains(b->objectName().toUpper()) || tagOf(b) == 55;
}

// Sub-widgets of composite controls (the line edit of a spin box or of an
// editable combo box, cell editors of a grid) follow their owner.
bool isPartOfAnotherControl(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// While an inner window of the main window edits a record, the main window's
// menu and buttons are locked so the user cannot leave the edit half-done.
void lockMainWindow(QWidget* window, bool locked) {
    if (window->isWindow())
        return;
    QWidget* main = window->window();
    if (auto* bar = main->findChild<QMenuBar*>())
        bar->setEnabled(!locked);
    if (auto* buttons = main->findChild<QWidget*>("pnlBotoes"))
        buttons->setEnabled(!locked);
}

void applyState(QWidget* window, bool edit) {
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (isPartOfAnotherControl(w, window))
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w)) {
            // Browsing shows the fields read-only rather than disabled, so
            // their text stays readable and can be selected and copied.
            w->setEnabled(true);
            setReadOnly(w, !edit);
            setBackground(w, !edit);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const int tag = tagOf(combo);
            if (tag == 99)
                continue;
            const bool enabled = tag == 66 ? !edit : edit;
            combo->setEnabled(enabled);
            setBackground(combo, !enabled);
        } else if (qobject_cast<QCheckBox*>(w)) {
            w->setEnabled(edit);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            if (tagOf(button) == 66)
                button->setEnabled(false);
            else
                button->setEnabled(isEditButton(button) ? edit : !edit);
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            if (edit || tagOf(tool) == 99)
                tool->setEnabled(true);
        }
    }
    lockMainWindow(window, edit);
}

} // namespace

void MODO_CONSULTA(QWidget* window) {
    applyState(window, false);
}

void MODO_EDICAO(QWidget* window) {
    applyState(window, true);
}

void showAsReadOnly(QWidget* field) {
    field->setEnabled(true);
    setReadOnly(field, true);
    setBackground(field, true);
}

QString FILTRO_LISTA(const QListWidget* checkList, const QString& column) {
    QStringList items;
    for (int i = 0; i < checkList->count(); ++i)
        if (checkList->item(i)->checkState() == Qt::Checked)
            items << checkList->item(i)->text();
    return FILTRO_LISTA(items, column);
}

namespace {

void sortBy(ClientDataset* ds, const QString& field, bool descending) {
    const QString asc = QStringLiteral("idx") + field + QStringLiteral("Asc");
    const QString dec = QStringLiteral("idx") + field + QStringLiteral("Dec");
    ds->clearIndexes();
    ds->addIndex(asc, {field});
    ds->addIndex(dec, {field}, {field});
    ds->setIndex(descending ? dec : asc);
}

bool sameFields(const QStringList& fields, const QString& field) {
    return fields.size() == 1 && fields.first().compare(field, Qt::CaseInsensitive) == 0;
}

} // namespace

void ORDENA_GRADE(DatasetModel* model, int column) {
    ClientDataset* ds = model ? model->dataset() : nullptr;
    if (!ds || !ds->isActive())
        return;
    const QString field = model->fieldNameOf(column);
    if (field.isEmpty())
        return;
    if (ds->indexes().isEmpty()) {
        // Already in that order by a plain field list: the click asks for the other direction.
        sortBy(ds, field, sameFields(ds->indexFieldNames(), field));
    } else {
        const ClientDataset::IndexDef* selected = nullptr;
        for (const auto& index : ds->indexes())
            if (!ds->indexName().isEmpty() && index.name == ds->indexName())
                selected = &index;
        const bool turn = selected && sameFields(selected->fields, field);
        const bool descending = turn && selected->descFields.isEmpty();
        sortBy(ds, field, descending);
    }
    ds->first();
}

void sortOnTitleClick(QTableView* grid) {
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, grid, [grid](int column) {
        ORDENA_GRADE(qobject_cast<DatasetModel*>(grid->model()), column);
    });
}
