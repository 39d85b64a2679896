/*
 * Builders and helpers shared by the register and search windows. fillGrid turns a row table into
 * a sortable model that a makeGrid view displays. Each cell keeps a sort value and the row's key,
 * so gridKey still finds the current row's key after sorting. FieldKeys is an event filter a
 * window installs on each data field to walk them with Enter, Up and Down. makeDateField,
 * setDateField and dateFieldValue work as a set, and fieldSnapshot and textValue serve the edit
 * and save paths.
 */
#include "registers/ui/RegisterUi.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

int gridKeyRole() {
    // The key role sits above Qt::UserRole, which holds the sort value, so the two never overwrite
    // each other.
    return Qt::UserRole + 1;
}

void fillGrid(QStandardItemModel* model, const RowTable& rows, const QList<GridColumn>& columns) {
    // clear() drops the header titles too, so they are set again right after it.
    model->clear();
    QStringList titles;
    for (const GridColumn& c : columns)
        titles << c.title;
    model->setHorizontalHeaderLabels(titles);
    for (int r = 0; r < rows.rows.size(); ++r) {
        QList<QStandardItem*> items;
        // The key is the row table's first column, whether or not it is among the columns shown.
        const QVariant key = rows.rows[r].value(0);
        for (const GridColumn& c : columns) {
            const QVariant v = rows.value(r, c.column);
            auto* item = new QStandardItem;
            // Dates show as text but sort by the QDate kept in Qt::UserRole, makeGrid's sort role:
            // 31/01/2020 sorts before 01/02/2020, which as text would come first.
            if (v.typeId() == QMetaType::QDate) {
                item->setData(v.toDate().toString(QStringLiteral("dd/MM/yyyy")), Qt::DisplayRole);
                item->setData(v, Qt::UserRole);
            } else {
                // A null value shows as empty text, while Qt::UserRole keeps the null itself.
                item->setData(v.isNull() ? QVariant(QString()) : v, Qt::DisplayRole);
                item->setData(v, Qt::UserRole);
                // A column narrower than its text still lets the whole text be read.
                if (v.typeId() == QMetaType::QString && !v.toString().isEmpty())
                    item->setToolTip(v.toString());
            }
            item->setData(key, gridKeyRole());
            item->setEditable(false);
            items << item;
        }
        model->appendRow(items);
    }
}

QTableView* makeGrid(QStandardItemModel* model, QWidget* parent) {
    auto* grid = new QTableView(parent);
    // Clicking a title sorts by Qt::UserRole, where fillGrid keeps the value itself rather than
    // its display text.
    model->setSortRole(Qt::UserRole);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->setSortingEnabled(true);
    // Column -1 asks for no sort column, so rows keep the order they were filled in until a title
    // is clicked.
    grid->sortByColumn(-1, Qt::AscendingOrder);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QVariant gridKey(const QTableView* grid) {
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? i.data(gridKeyRole()) : QVariant();
}

void FieldKeys::setCheck(QWidget* field, std::function<bool()> check) {
    // Each FieldKeys has one checked field: a second call replaces the first field and its check.
    m_checked = field;
    m_check = std::move(check);
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event) {
    // Anything but a key press goes on unhandled. So does any key other than Enter, Down and Up,
    // and any key of a widget that is not in the field list.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down && key != Qt::Key_Up)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    const int at = m_fields.indexOf(w);
    if (at < 0)
        return false;
    // Up and Down change a combo box's choice; only Enter leaves it.
    if (qobject_cast<QComboBox*>(w) && (key == Qt::Key_Down || key == Qt::Key_Up))
        return false;
    // A failing check swallows the key and leaves the focus wherever the check put it.
    if (w == m_checked && m_check && !m_check())
        return true;
    // Enter and Down step forward and Up steps back, skipping disabled or hidden fields; past
    // either end no field is found and the focus stays.
    const int step = key == Qt::Key_Up ? -1 : 1;
    for (int i = at + step; i >= 0 && i < m_fields.size(); i += step) {
        if (m_fields[i]->isEnabled() && m_fields[i]->isVisible()) {
            // Tab as the reason makes the field take focus as if it had been tabbed into.
            m_fields[i]->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    // The key is swallowed even when no field follows, so Enter never reaches the dialog's own
    // handling.
    return true;
}

QLineEdit* makeDateField(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    // The mask's blank character is '_', which dateFieldValue strips along with the slashes.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return e;
}

void setDateField(QLineEdit* field, const QVariant& date) {
    const QDate d = date.toDate();
    field->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    field->setCursorPosition(0);
}

QVariant dateFieldValue(const QLineEdit* field, bool* ok) {
    QString digits = field->text();
    // `ok` is always written, so it must point somewhere. A cleared field such as "__/__/____"
    // leaves no digits and gives the null date with ok true.
    digits.remove(u'/').remove(u'_');
    *ok = true;
    if (digits.trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::QDate));
    const QDate d = QDate::fromString(field->text(), QStringLiteral("dd/MM/yyyy"));
    // Anything partly typed or impossible fails: "31/02/2020" or "1_/02/2020" sets ok false and
    // returns an invalid QVariant.
    if (!d.isValid()) {
        *ok = false;
        return {};
    }
    return d;
}

QPushButton* makeNavButton(NavMove move, QWidget* parent) {
    auto* b = new QPushButton(parent);
    // The values start as the First button's, so that case only breaks.
    QStyle::StandardPixmap icon = QStyle::SP_MediaSkipBackward;
    const char* name = "btnPrimeiro";
    const char* hint = "Primeiro";
    switch (move) {
    case NavMove::First:
        break;
    case NavMove::Prior:
        icon = QStyle::SP_MediaSeekBackward;
        name = "btnAnterior";
        hint = "Anterior";
        break;
    case NavMove::Next:
        icon = QStyle::SP_MediaSeekForward;
        name = "btnProximo";
        hint = "Próximo";
        break;
    case NavMove::Last:
        icon = QStyle::SP_MediaSkipForward;
        name = "btnUltimo";
        hint = "Último";
        break;
    }
    b->setIcon(QApplication::style()->standardIcon(icon));
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(hint));
    // Not auto-default, so Enter in a field does not press it.
    b->setAutoDefault(false);
    return b;
}

QPushButton* makeButton(const QString& caption, const char* objectName, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    return b;
}

QStringList fieldSnapshot(const QWidget* window) {
    QStringList out;
    // Every line edit and combo box under the window counts, not only the data fields. Texts come
    // first, then combo indices, in findChildren order, so two snapshots of one window compare
    // field by field.
    for (const QLineEdit* e : window->findChildren<QLineEdit*>())
        out << e->text();
    for (const QComboBox* c : window->findChildren<QComboBox*>())
        out << QString::number(c->currentIndex());
    return out;
}

QVariant textValue(const QString& text) {
    // Trimmed, so "  ab " stores "ab" and blank text stores a null QString.
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}
