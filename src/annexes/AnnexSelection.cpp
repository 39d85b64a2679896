/*
 * Builds and reads the annex selection. of() checks a month and a four-digit year and derives the
 * period dates and their quoted text forms. setEntity() splits an entity box entry into a code and
 * a name. The remaining methods turn that state into header lines and into SQL conditions whose
 * values are bound as parameters. monthName() depends on the fixed "NN - " prefix that
 * annexMonthTexts() gives every entry.
 */
#include "annexes/AnnexSelection.h"

#include <QRegularExpression>

namespace {

const char* const kMonthNames[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                   "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace

// Month m pairs with kMonthNames[m - 1] and is zero-padded to two digits, so 3 gives "03 - Março".
QStringList annexMonthTexts() {
    QStringList list;
    for (int m = 1; m <= 12; ++m)
        list << QStringLiteral("%1 - %2")
                    .arg(m, 2, 10, QLatin1Char('0'))
                    .arg(QString::fromUtf8(kMonthNames[m - 1]));
    return list;
}

bool isLinkFilterValue(const QString& text) {
    // The text is trimmed first, so " 7 " passes. "" passes as the blank filter, while "1234" and
    // "1a" fail.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));
    return digits.match(text.trimmed()).hasMatch();
}

AnnexSelection AnnexSelection::of(int month, const QString& mexer) {
    AnnexSelection s;
    // A non-numeric year reads as 0 and fails the 1900 check, so "abcd" returns the default
    // selection with month 0.
    const int year = mexer.toInt();
    if (month < 1 || month > 12 || mexer.size() != 4 || year < 1900)
        return s;
    s.month = month;
    s.mexer = mexer;
    s.monthText = annexMonthTexts().at(month - 1);
    const QDate first(year, month, 1);
    s.DtIni = month == 1 ? first.addDays(1) : first;
    // daysInMonth() counts leap years, so February 2012 gives DtFim 29 February and sDtFim
    // '29.02.2012'.
    s.DtFim = QDate(year, month, first.daysInMonth());
    const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    s.sDtIni = QStringLiteral("'01.%1.%2'").arg(mm, mexer);
    s.sDtFim = QStringLiteral("'%1.%2.%3'").arg(s.DtFim.day()).arg(mm, mexer);
    return s;
}

void AnnexSelection::setEntity(const QString& entityBoxText) {
    // The first two characters are the code and the name starts after "NN - ". For example, "01 -
    // PREFEITURA" gives CodEmp "01" and, once trimmed, "PREFEITURA".
    CodEmp = entityBoxText.left(2);
    entityName = isConsolidated() ? QString() : entityBoxText.mid(4).trimmed();
}

QString AnnexSelection::monthName() const {
    // This skips the five-character "NN - " prefix. Ten characters are enough for the longest
    // name, "Fevereiro".
    return monthText.mid(5, 10).trimmed();
}

QString AnnexSelection::reference() const {
    return monthName().toUpper() + QStringLiteral(" DE ") + mexer;
}

QString AnnexSelection::entityLine() const {
    return QStringLiteral("Entidade: ") + (isConsolidated() ? QStringLiteral("Consolidado") : entityName);
}

QString AnnexSelection::linkLine() const {
    // A code given without a group prints nothing.
    if (VGRUPO.trimmed().isEmpty())
        return {};
    return QStringLiteral("VINGRUPO = ") + VGRUPO.trimmed() + QStringLiteral(" VINCODIGO = ") +
           VCODIGO.trimmed();
}

SqlCondition AnnexSelection::entityCondition(const QString& column) const {
    if (isConsolidated())
        return {};
    // The code is bound as a number, so "01" compares as 1.
    return {QStringLiteral(" AND ") + column + QStringLiteral(" = ?"), {entity()}};
}

SqlCondition AnnexSelection::linkCondition(const QString& groupColumn, const QString& codeColumn,
                                           bool groupAlways) const {
    SqlCondition c;
    const QString group = VGRUPO.trimmed();
    const QString code = VCODIGO.trimmed();
    // STARTING WITH matches a prefix, so a group "00" keeps rows with "001" and "002".
    if (groupAlways || !group.isEmpty()) {
        c.text += QStringLiteral(" AND ") + groupColumn + QStringLiteral(" STARTING WITH ?");
        // An empty text, not a null one: a null would match no row at all.
        c.values << QVariant(group.isNull() ? QStringLiteral("") : group);
    }
    if (!code.isEmpty()) {
        c.text += QStringLiteral(" AND ") + codeColumn + QStringLiteral(" STARTING WITH ?");
        c.values << QVariant(code);
    }
    return c;
}
