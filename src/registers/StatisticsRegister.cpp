/*
 * Supports the statistics register of VODAV_ESTATISTICA, one row per reference "mm/yyyy" with the
 * 21 columns CAMPO_01 to CAMPO_21. Free functions give the captions, column names and the twelve
 * references of a year. StatisticsRegister edits the row through its RegisterRecord (load,
 * startEdit, then the record's save). hasRow and copy read straight from m_db with readRows,
 * outside the record. copy reloads m_record onto the target, so whatever row it held before is
 * replaced.
 */
#include "registers/StatisticsRegister.h"

#include "registers/RowTable.h"

const QStringList& statisticsCaptions() {
    static const QStringList captions{
        "Número de alunos no ensino fundamental da Zona Rural:",
        "Número de alunos no ensino fundamental da Zona Urbana:",
        "Número de alunos no ensino infantil da Zona Rural:",
        "Número de alunos no ensino infantil da Zona Urbana:",
        "Número de alunos de outros níveis da Zona Rural:",
        "Número de alunos de outros níveis da Zona Urbana:",
        "O número de equipes de PSF:",
        "Número de hospitais:",
        "Número de motores estacionários:",
        "Número de profissionais da educação efetivos:",
        "Número de professores efetivos:",
        "Número de profissionais da educação não efetivos:",
        "Número de professores não efetivos:",
        "Número de Postos de Saúde da Zona Rural:",
        "Número de Postos de Saúde da Zona Urbana:",
        "Número de profissionais de saúde efetivos:",
        "Número de profissionais de saúde não efetivos:",
        "Número de Unidades Escolares da Zona Rural:",
        "Número de Unidades Escolares da Zona Urbana:",
        "Número de veículos locados:",
        "Número de veículos próprios:",
    };
    return captions;
}

QString statisticsColumn(int index) {
    // Zero-based index padded to two digits: 0 gives "CAMPO_01", 20 gives "CAMPO_21".
    return QStringLiteral("CAMPO_%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QStringList referencesOfYear(const QString& year) {
    QStringList refs;
    for (int m = 1; m <= 12; ++m)
        refs << QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(year);
    return refs;
}

namespace {

RecordTable statisticsTable() {
    QStringList columns{"REFERENCIA"};
    for (int i = 0; i < 21; ++i)
        columns << statisticsColumn(i);
    return {QStringLiteral("VODAV_ESTATISTICA"), QStringLiteral("REFERENCIA"), columns, false};
}

} // namespace

StatisticsRegister::StatisticsRegister(QSqlDatabase db) : m_db(db), m_record(db, statisticsTable()) {
}

bool StatisticsRegister::load(const QString& reference) {
    return m_record.load(
        {QStringLiteral("SELECT * FROM VODAV_ESTATISTICA\r\nWHERE REFERENCIA =?"), {reference}});
}

void StatisticsRegister::startEdit(const QString& reference) {
    // Only a record already holding this reference is edited in place; otherwise the record is
    // emptied and a new row carrying only REFERENCIA is appended, so callers must load the month
    // first.
    if (m_record.hasRecord() && m_record.value(QStringLiteral("REFERENCIA")).toString() == reference) {
        m_record.edit();
        return;
    }
    m_record.clear();
    m_record.append({{"REFERENCIA", reference}});
}

QString StatisticsRegister::checkCopyChoice(int basePosition, int newPosition) {
    // Tested first, so two empty choices (-1 and -1) report this message rather than asking for a
    // base.
    if (basePosition == newPosition)
        return QStringLiteral("A Referência Base deve ser diferente da Nova Referência...");
    if (basePosition < 0)
        return QStringLiteral("Selecione uma Referência Base Antes de Duplicar os Registros...");
    if (newPosition < 0)
        return QStringLiteral("Selecione a Nova Referência Antes de Duplicar os Registros...");
    return {};
}

bool StatisticsRegister::hasRow(const QString& reference, QString* error) const {
    const RowTable t =
        readRows(m_db, {QStringLiteral("SELECT COUNT(*) AS TOT FROM VODAV_ESTATISTICA WHERE REFERENCIA = ?"),
                        {reference}});
    *error = t.error;
    // COUNT gives a single row; on failure value returns an invalid QVariant, but t.ok() already
    // answers false.
    return t.ok() && t.value(0, QStringLiteral("TOT")).toInt() > 0;
}

bool StatisticsRegister::copy(const QString& base, const QString& target, QString* error) {
    error->clear();
    const RowTable b =
        readRows(m_db, {QStringLiteral("SELECT * FROM VODAV_ESTATISTICA WHERE REFERENCIA = ?"), {base}});
    if (!b.ok()) {
        *error = b.error;
        return false;
    }
    // A base without a row returns false with error left empty, which tells it apart from a
    // database failure.
    if (b.rows.isEmpty())
        return false;
    if (load(target)) {
        m_record.edit();
    } else {
        // load returning false with no record error means the target month has no row, so one is
        // appended below.
        if (!m_record.error().isEmpty()) {
            *error = m_record.error();
            return false;
        }
        m_record.append({{"REFERENCIA", target}});
    }
    // Only the first row of the base is read, and REFERENCIA is not copied, so the target keeps
    // its own reference.
    for (int i = 0; i < 21; ++i)
        m_record.setValue(statisticsColumn(i), b.value(0, statisticsColumn(i)));
    *error = m_record.save();
    return error->isEmpty();
}
