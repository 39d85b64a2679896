#include "export/ExportPeriod.h"

#include "shell/FieldFormat.h"

ExportPeriod ExportPeriod::of(int month, const QString& mexer) {
    ExportPeriod p;
    bool ok = false;
    const int year = mexer.toInt(&ok);
    if (month < 1 || month > 12 || !ok || mexer.size() != 4)
        return p;
    p.mexer = mexer;
    p.monthText = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    p.first = QDate(year, month, 1);
    p.last = QDate(year, month, ULTIMO_DIA(month, year));
    p.sDtIni = sqlDate(p.first);
    p.sDtFim = sqlDate(p.last);
    return p;
}

QString ExportPeriod::monthYear() const {
    // Characters 5 to 11 of sDtFim ("03.2011") without the dot.
    return TIRA_PONTOS(sDtFim.mid(4, 7));
}

QString ExportPeriod::literalCondition(const QString& column) const {
    return QStringLiteral("(%1 >= %2 AND %1 <= %3)").arg(column, sqlDate(first), sqlDate(last));
}

QString sqlDate(const QDate& date) {
    return QLatin1Char('\'') + date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}
