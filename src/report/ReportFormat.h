#pragma once
// Numbers and dates as the accountants read them on paper: decimal comma,
// thousands dot, dates dd/mm/yyyy.

#include <QDate>
#include <QString>
#include <QVariant>

namespace ReportFormat {

// The amount pattern of every statement.
inline const QString AmountPattern = QStringLiteral("#,0.00;-#,0.00");

// Formats `value` with a picture of the kind the reports use:
// sections "positive;negative;zero" (the zero section optional), "0" a digit
// always printed, "#" a digit printed when significant, "," thousands
// separator wanted, "." the decimal point; other characters before the first
// or after the last digit are printed as they stand ("-" in the negative
// section, "R$ "). The value is rounded half away from zero to the decimals
// of the section, on its 15 significant digits, before the section is chosen,
// so -0.001 prints as 0,00 and not as -0,00. Without a negative section a
// negative value gets a leading "-".
QString formatNumber(double value, const QString& pattern);

// "1.234,50", "-1.234,50"; empty for zero (after rounding) when blankWhenZero.
QString formatAmount(double value, bool blankWhenZero = false);

// dd/mm/yyyy; empty for an invalid (null) date.
QString formatDate(const QDate& date);

} // namespace ReportFormat
