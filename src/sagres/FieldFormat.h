#pragma once
// Field helpers of the SAGRES fixed-width files: every writer cleans a value
// with these and cuts or pads it to the field's width with CAMPO_TEXTO.
// Plain functions without state; argument order is the system's own
// (CAMPO_TEXTO takes the width first, CAMPO_NUMERO last).
//
// Dates: the suite's date values count days from 30/12/1899 (value 0, which
// is also what a NULL date column gives), the time of day as the fraction.
// The QDate overloads treat a null/invalid QDate (a NULL column read with
// toDate()) as that value 0.

#include <QChar>
#include <QDate>
#include <QString>

// First `width` characters of `text`, right-padded with spaces to `width`
// (empty for a width of 0 or less).
QString CAMPO_TEXTO(int width, const QString& text);
// The same with "0" as filler on the right.
QString CAMPO_ZEROS(int width, const QString& text);
// Number text without ".", "-" and spaces, LIMPA_TEXTO applied, left-padded
// with "0" to `width`; never cut. A decimal comma is kept.
QString CAMPO_NUMERO(const QString& text, int width);
// Like CAMPO_NUMERO, but a negative number keeps a leading "-":
// "-" + (width - 1) characters.
QString CAMPO_VALOR(const QString& text, int width);
// "ddmmyyyy".
QString CAMPO_DATA(double date);
QString CAMPO_DATA(const QDate& date);
// Left-padded with "0" to `width`; never cut.
QString ZEROS_ESQUERDA(const QString& text, int width);
// Only the characters "0" to "9", in order.
QString SO_NUMEROS(const QString& text);
// Accented letters replaced by their plain letters (º, ª, ° pass unchanged).
QString TIRA_ACENTOS(const QString& text);
// Every CR and LF removed.
QString TIRA_QUEBRA(const QString& text);
// Every "." removed.
QString TIRA_PONTOS(const QString& text);
// Every space replaced by "_".
QString TROCA_ESPACOS(const QString& text);
// Padded with `fill` to `length`: on the left for side '-', on the right for
// side '+'. Any other side returns the text as it is.
QString COMPLETA_TEXTO(const QString& text, int length, QChar fill, QChar side);
// Text safe for the files: ' " \ / and CR become spaces; "-", "`" and "´"
// are removed; accents removed; a-z upper-cased; trimmed of characters up to
// code 32. An LF inside the text stays.
QString LIMPA_TEXTO(const QString& text);
// Fixed point with `decimals` decimals and a decimal comma, no thousands
// separator, "-" for negative values; rounded half away from zero on the
// value's 18 significant digits (1234.5 → "1234,50", 0.005 → "0,01").
QString VALOR_TEXTO(int decimals, double value);
// VALOR_TEXTO read back as a number (money compared at two decimals).
double ARREDONDA(int decimals, double value);
// Number of the last day of the month (28 to 31); 0 for a month outside 1..12.
int ULTIMO_DIA(int month, int year);
// False for the date value 0 (a NULL column); true for a real calendar date.
bool DATA_VALIDA(double date);
bool DATA_VALIDA(const QDate& date);

// Conversions between date values and QDate (time of day dropped).
QDate dateFromValue(double date);
double valueFromDate(const QDate& date);
