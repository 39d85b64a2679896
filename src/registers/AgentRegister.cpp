/*
 * Backs the political agents register with a RegisterRecord bound to VODAV_AGENTEPOLITICO, keyed
 * by a generated CODIGO, together with the list statement and the search conditions that filter
 * it. listCondition and pickCondition turn typed text into a SearchCondition that list() joins to
 * the statement through withCondition and whose values it binds. Empty or blank text gives no
 * condition, so the whole table is listed.
 */
#include "registers/AgentRegister.h"

const QList<AgentKind>& agentKinds() {
    // Function-local static, built on the first call and shared by every caller afterwards; the
    // names shown by agentListStatement are separate literals, so a kind added here must be added
    // to its CASE as well.
    static const QList<AgentKind> kinds{{"1", "PREFEITO"},
                                        {"2", "VICE-PREFEITO"},
                                        {"3", "VEREADOR"},
                                        {"4", "VEREADOR-PRESIDENTE"},
                                        {"5", "SECRETÁRIO MUNICIPAL"}};
    return kinds;
}

QString agentListStatement() {
    return QStringLiteral(
        "SELECT   CODIGO, CPF, NOME,   CASE TIPO     WHEN '1' THEN 'PREFEITO'     WHEN '2' THEN "
        "'VICE-PREFEITO'     WHEN '3' THEN 'VEREADOR'     WHEN '4' THEN 'VEREADOR-PRESIDENTE'     "
        "WHEN '5' THEN 'SECRETARIO MUNICIPAL'   END AS TIPO FROM VODAV_AGENTEPOLITICO ");
}

namespace {

RecordTable agentTable() {
    // The final true marks CODIGO as a generated key: RegisterRecord posts a new row with key 0
    // and keeps the key the insert returns.
    return {QStringLiteral("VODAV_AGENTEPOLITICO"),
            QStringLiteral("CODIGO"),
            {"CODIGO", "CPF", "RG", "ORGAO", "NOME", "MUNICIPIO", "UF", "EMAIL", "TIPO", "DATA"},
            true};
}

} // namespace

AgentRegister::AgentRegister(QSqlDatabase db) : m_db(db), m_record(db, agentTable()) {
}

bool AgentRegister::load(const QVariant& codigo) {
    return m_record.load(
        {QStringLiteral("SELECT * FROM VODAV_AGENTEPOLITICO AG\r\nWHERE CODIGO =?"), {codigo}});
}

void AgentRegister::startInsert() {
    m_record.clear();
    // CODIGO is given as 0 explicitly; append would add it anyway because the table's key is
    // generated.
    m_record.append({{"CODIGO", 0}});
}

RowTable AgentRegister::list(const SearchCondition& cond) const {
    // ORDER BY comes after the condition so the condition stays inside the WHERE clause; the
    // condition's values bind its placeholders in order.
    return readRows(m_db, {agentListStatement() + withCondition(QStringLiteral(" WHERE "), cond) +
                               QStringLiteral(" ORDER BY CODIGO"),
                           cond.values});
}

SearchCondition AgentRegister::listCondition(bool byCode, const QString& text) {
    // An empty search lists every agent, those without a name included.
    if (text.trimmed().isEmpty())
        return {};
    if (byCode)
        return codeEquals(QStringLiteral("CODIGO"), text);
    return containsText(QStringLiteral("NOME"), text);
}

SearchCondition AgentRegister::pickCondition(PickOption option, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    switch (option) {
    case PickOption::Code:
        return codeEquals(QStringLiteral("CODIGO"), t);
    case PickOption::BeginsWith:
        return likeTerms(QStringLiteral("NOME"), t);
    case PickOption::Contains:
        // Contains differs from BeginsWith only by the ';' put before the text, which likeTerms
        // reads.
        return likeTerms(QStringLiteral("NOME"), u';' + t);
    }
    // Reached only for a value outside the three enumerators; no condition then.
    return {};
}
