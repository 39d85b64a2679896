#pragma once
// The lists that some pre-flight checks put in front of the accountant before
// asking whether the export should stop: what is wrong, one row per record.
// A check only fills the report; the window previews it, the command line
// prints it as a table and keeps a PDF of it next to the files.

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

struct CheckReportColumn {
    enum class Format { Text, Date, Money };
    QString caption;
    QString field; // name of the row value shown in this column
    Format format = Format::Text;
    int width = 20; // share of the page width, in characters of the table
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct CheckReport {
    QString name;            // short tag, used for the saved PDF's file name
    QStringList titleLines;  // "RELAÇÃO DE ...", and a second line when there is one
    QStringList headerLines; // "Exercício: 2011", municipality, address, tax number
    QString footer;          // printed at the foot of every page, may be empty
    QList<CheckReportColumn> columns;
    QList<QVariantMap> rows;
    bool shadeAlternateRows = false;

    // A row of `rows` from a record: its values by upper-case column name.
    static QVariantMap rowOf(const QSqlRecord& record);

    // The text shown in a cell: dates as dd/mm/yyyy, amounts as 1.234,50.
    QString cell(int row, int column) const;
    // The whole report as a plain-text table (title, header, columns, rows).
    QString toText() const;
};

// Brazilian display of amounts: thousands dot, decimal comma, leading minus.
QString formatMoney(double value);

// Shows a report to the user (preview window, terminal). Checks call it
// before they ask their question, so the answer can rest on the list.
class CheckReportViewer {
public:
    virtual ~CheckReportViewer() = default;
    virtual void show(const CheckReport& report) = 0;
    // A long check starts and ends: the window shows its wait window meanwhile.
    virtual void waitStarted() {}
    virtual void waitFinished() {}
};
