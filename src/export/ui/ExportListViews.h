#pragma once
// What the export window shows of a run: the icons of the four file
// statuses, the legend under the file list, and the error list's model with
// its row colours (odd rows RGB(226, 241, 241), even RGB(184, 220, 220), text
// always black; the selected row, RGB(255, 184, 149), comes from the view).

#include "export/ExportErrorLog.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QWidget>

// "2" being filled, "1" generated, "0" generated with errors, "3" nothing to export.
QIcon statusIcon(const QString& status);

// The legend line: each status icon with its text.
class StatusLegend : public QWidget {
    Q_OBJECT
public:
    explicit StatusLegend(QWidget* parent = nullptr);
};

class ExportErrorModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ExportErrorModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `log` (not owned; it must outlive the model or be replaced).
    void setLog(const ExportErrorLog* log);
    // The log got one more entry at its end.
    void entryAppended();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QColor oddRowColor() { return QColor(226, 241, 241); }
    static QColor evenRowColor() { return QColor(184, 220, 220); }
    static QColor selectedRowColor() { return QColor(255, 184, 149); }

private:
    const ExportErrorLog* m_log = nullptr;
    int m_rows = 0;
};
