/*
 * Provides the export window's status icons, their legend, and a table model over an export error
 * log. statusIcon() paints each status as a 16-pixel disc. StatusLegend lays out the four statuses
 * with their texts from ExportStatusList. ExportErrorModel reads the entries of the log it is
 * given and follows its growth through entryAppended().
 */
#include "export/ui/ExportListViews.h"

#include "export/ExportStatusList.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

// "1" gives a green disc with a tick, "0" a red disc with a cross, and "3" a grey disc with a
// dash. Any other status text, including an empty one, falls to the amber disc.
QIcon statusIcon(const QString& status) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1.5, 1.5, 13, 13);
    QPen white(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (status == QLatin1String("1")) {
        p.setBrush(QColor(46, 160, 67));
        p.setPen(QColor(30, 110, 45));
        p.drawEllipse(disc);
        p.setPen(white);
        QPainterPath tick;
        tick.moveTo(4.5, 8.2);
        tick.lineTo(7, 10.8);
        tick.lineTo(11.5, 5.2);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else if (status == QLatin1String("0")) {
        p.setBrush(QColor(210, 40, 40));
        p.setPen(QColor(150, 20, 20));
        p.drawEllipse(disc);
        p.setPen(white);
        p.drawLine(QPointF(5.3, 5.3), QPointF(10.7, 10.7));
        p.drawLine(QPointF(10.7, 5.3), QPointF(5.3, 10.7));
    } else if (status == QLatin1String("3")) {
        p.setBrush(QColor(150, 150, 150));
        p.setPen(QColor(100, 100, 100));
        p.drawEllipse(disc);
        p.setPen(white);
        p.drawLine(QPointF(4.8, 8), QPointF(11.2, 8));
    } else {
        // Being filled: an hourglass-like amber disc.
        p.setBrush(QColor(240, 170, 20));
        p.setPen(QColor(170, 110, 0));
        p.drawEllipse(disc);
        p.setPen(QPen(Qt::white, 1.6));
        p.drawLine(QPointF(8, 4), QPointF(8, 8.5));
        p.drawLine(QPointF(8, 8.5), QPointF(11, 10));
    }
    return QIcon(pm);
}

StatusLegend::StatusLegend(QWidget* parent) : QWidget(parent) {
    // Two rows of two: in one row the legend alone made the export window
    // wider than a 1024-pixel screen.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    int at = 0;
    // The pairs fill the grid row by row: at = 0..3 gives (row, column) (0,0), (0,2), (1,0),
    // (1,2). Each label sits in the column after its icon.
    for (const char* s : {"2", "1", "0", "3"}) {
        const QString status = QString::fromLatin1(s);
        auto* icon = new QLabel(this);
        icon->setPixmap(statusIcon(status).pixmap(16, 16));
        const int row = at / 2, column = (at % 2) * 2;
        grid->addWidget(icon, row, column);
        grid->addWidget(new QLabel(ExportStatusList::legend(status), this), row, column + 1);
        ++at;
    }
    // The stretch in column 4 keeps the two pairs pushed to the left.
    grid->setColumnStretch(4, 1);
}

// The row count is cached rather than read from the log each time, so entryAppended() can tell how
// many rows are new. A null log gives an empty table.
void ExportErrorModel::setLog(const ExportErrorLog* log) {
    beginResetModel();
    m_log = log;
    m_rows = log ? int(log->entries().size()) : 0;
    endResetModel();
}

void ExportErrorModel::entryAppended() {
    if (!m_log)
        return;
    const int now = int(m_log->entries().size());
    // A log that did not grow, for example one cleared and refilled to the same size, cannot be
    // described as an insertion, so the whole model is reset instead.
    if (now <= m_rows) {
        setLog(m_log);
        return;
    }
    // Only the new rows are inserted. For example, with 3 cached and 5 now, rows 3 and 4 are
    // announced.
    beginInsertRows({}, m_rows, now - 1);
    m_rows = now;
    endInsertRows();
}

int ExportErrorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int ExportErrorModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 6;
}

QVariant ExportErrorModel::data(const QModelIndex& index, int role) const {
    // index.row() is checked against the cached count, so a view never reads past the rows it was
    // told about.
    if (!m_log || !index.isValid() || index.row() >= m_rows)
        return {};
    const ExportError& e = m_log->entries().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return e.status;
        case 1:
            return e.seq;
        case 2:
            return e.tipo;
        case 3:
            return e.id;
        case 4:
            return e.erro;
        case 5:
            // The display column shows corrigir(), while the tooltip of the same column shows
            // solucao.
            return e.corrigir();
        }
        return {};
    case Qt::ToolTipRole:
        // The columns are narrower than their texts: the whole text on hover.
        switch (index.column()) {
        case 2:
            return e.tipo;
        case 3:
            return e.id.isEmpty() ? QVariant() : QVariant(e.id);
        case 4:
            return e.erro;
        case 5:
            return e.solucao;
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() <= 1 ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Record numbers count from 1: the first row is odd.
        return index.row() % 2 == 0 ? oddRowColor() : evenRowColor();
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    }
    return {};
}

QVariant ExportErrorModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[] = {"...", "SEQ", "TIPO", "CHAVE", "ERRO", "SOLUÇÃO"};
    // There are six titles, matching columnCount(). Any other section gets an empty title.
    return section >= 0 && section < 6 ? QString::fromUtf8(titles[section]) : QString();
}
