#pragma once
// Pieces shared by the register and search windows: grids filled from a row
// table, the keyboard walk through the data fields, date fields that may stay
// empty, and the navigation buttons.

#include "registers/RowTable.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;

struct GridColumn {
    QString column; // column of the row table
    QString title;  // header shown
};

// Replaces the model's rows by `rows`; numbers and dates sort as such, dates
// are shown dd/mm/yyyy. The row table's value of the first column is kept in
// Qt::UserRole + 1 of every cell, so a sorted grid still knows its row's key.
void fillGrid(QStandardItemModel* model, const RowTable& rows, const QList<GridColumn>& columns);
// A read-only grid, sorted by a click on a column title.
QTableView* makeGrid(QStandardItemModel* model, QWidget* parent);
// The key (first column) of the grid's current row, null when there is none.
QVariant gridKey(const QTableView* grid);
int gridKeyRole();

// Enter and Down move to the next field of `fields`, Up to the previous one
// (in a combo box Up and Down change the choice); Enter is swallowed. When `check` is given for a field, it
// runs first and the focus stays when it returns false.
class FieldKeys : public QObject {
public:
    explicit FieldKeys(QObject* parent) : QObject(parent) {}
    void setFields(const QList<QWidget*>& fields) { m_fields = fields; }
    void setCheck(QWidget* field, std::function<bool()> check);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> m_fields;
    QWidget* m_checked = nullptr;
    std::function<bool()> m_check;
};

// A masked dd/mm/yyyy field that may stay empty.
QLineEdit* makeDateField(QWidget* parent);
void setDateField(QLineEdit* field, const QVariant& date);
// The date typed: null QVariant (of type QDate) when empty; `ok` false when
// something was typed that is not a date.
QVariant dateFieldValue(const QLineEdit* field, bool* ok);

// A navigation button (first, prior, next, last) without caption.
QPushButton* makeNavButton(NavMove move, QWidget* parent);
// A push button with a caption that Enter in a field does not press.
QPushButton* makeButton(const QString& caption, const char* objectName, QWidget* parent);

// What the fields of `window` show (texts, combo choices), to tell later
// whether the user changed anything since.
QStringList fieldSnapshot(const QWidget* window);

// The value of a text field for a record: null when empty.
QVariant textValue(const QString& text);
