// Check 1 (January only): a budget unit that SAGRES receives once per
// delivery must belong to one entity and have one manager. Units whose
// carried-over commitments sit in another entity than the unit's budget, or
// that have two managers, come out of the union below twice.

#include "export/preflight/PreflightChecks.h"

#include "shell/SqlPieces.h"
#include "shell/SqlRunner.h"
#include "shell/UserDialogs.h"

#include <QDate>
#include <QSet>

namespace {

// A manager's unit as a number; NULL when empty or not a number, so that such
// a row matches no unit instead of ending the check with a conversion error.
#define GESTOR_UNIDADE                                                                                       \
    "CASE WHEN TRIM(G.UNIDADE) SIMILAR TO '[0-9]{1,18}' THEN CAST(TRIM(G.UNIDADE) AS BIGINT) END"

// The selections of the budget units file, with the entity number instead of
// its SAGRES code and without entity and date conditions.
const char* const kUnitCombinations =
    "SELECT DISTINCT    T.CODLO AS \"CODLO\",    T.CODAUDESP AS \"UNIDADE\",    "
    "CAST(SUBSTRING(COALESCE(T.NOME,'') FROM 1 FOR 60) AS VARCHAR(60)) AS \"NOME\",    "
    "CAST(SUBSTRING(COALESCE(A.CPF,'') FROM 1 FOR 15) AS VARCHAR(15)) AS \"CPF\",    "
    "CAST(COALESCE(E.EMPRESA,0) AS INTEGER) AS \"EMPRESA\"  FROM TABUNIDADE T    "
    "INNER JOIN DESDIS D               ON D.CODLO   = T.CODLO    "
    "INNER JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA    "
    "LEFT  JOIN VODAV_GESTOR G         ON " GESTOR_UNIDADE " = T.CODAUDESP    "
    "LEFT  JOIN VODAV_AGENTEPOLITICO A ON A.CODIGO  = G.CODIGO_AG "
    "WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) "
    "UNION "
    "SELECT DISTINCT    P.CODLO_ANT AS \"CODLO\",    T.CODAUDESP AS \"UNIDADE\",    "
    "CAST(SUBSTRING(COALESCE(T.NOME,'') FROM 1 FOR 60) AS VARCHAR(60)),    "
    "CAST(SUBSTRING(COALESCE(A.CPF,'') FROM 1 FOR 15) AS VARCHAR(15)),    "
    "CAST(COALESCE(E.EMPRESA,0) AS INTEGER) FROM DESPES P    "
    "INNER JOIN TABUNIDADE T          ON T.CODLO = P.CODLO_ANT    "
    "LEFT JOIN DESDIS D               ON D.FICHA   = P.FICHA    "
    "LEFT JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA    "
    "LEFT JOIN VODAV_GESTOR G         ON " GESTOR_UNIDADE " = T.CODAUDESP    "
    "LEFT JOIN VODAV_AGENTEPOLITICO A ON A.CODIGO  = G.CODIGO_AG "
    "WHERE (NOT E.EMPRESA IS NULL) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')) "
    "UNION "
    "SELECT DISTINCT    P.CODLO_ANT AS \"CODLO\",    T.CODAUDESP AS \"UNIDADE\",    "
    "CAST(SUBSTRING(COALESCE(T.NOME,'') FROM 1 FOR 60) AS VARCHAR(60)),    "
    "CAST(SUBSTRING(COALESCE(A.CPF,'') FROM 1 FOR 15) AS VARCHAR(15)),    "
    "CAST(COALESCE(E.EMPRESA,0) AS INTEGER)  FROM CALCULA_APAGAR(?) C    "
    "INNER JOIN DESDIS D               ON D.FICHA = C.FICHA    "
    "INNER JOIN DESPES P               ON P.PKEMP = C.PKEMP    "
    "LEFT  JOIN TABUNIDADE T           ON T.CODLO = P.CODLO_ANT    "
    "LEFT  JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA    "
    "LEFT  JOIN VODAV_GESTOR G         ON " GESTOR_UNIDADE " = T.CODAUDESP    "
    "LEFT  JOIN VODAV_AGENTEPOLITICO A ON A.CODIGO  = G.CODIGO_AG "
    "WHERE      (D.BALCO LIKE " CARRIED_OVER_PATTERN ") AND (C.VADEM > 0) "
    "AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')) "
    "ORDER BY 1";

// What the accountant must look at: every unit of the budget (EMPENHO 0), and
// every commitment whose former unit belongs, through the commitment's own
// allocation, to another entity than the unit's first budget allocation;
// the same for the commitments carried over and still owed on 1 January.
#define FIRST_ENTITY_OF_UNIT(codlo)                                                                          \
    "(SELECT FIRST 1 D2.EMPRESA FROM TABUNIDADE T2 INNER JOIN DESDIS D2 ON D2.CODLO = T2.CODLO "             \
    " WHERE T2.CODLO = " codlo " AND D2.EXTRA = 'N' ORDER BY D2.FICHA)"

const char* const kDetail =
    "SELECT DISTINCT CAST(T.CODLO AS VARCHAR(20)) AS CODLO, CAST(T.CODAUDESP AS VARCHAR(20)) AS UNIDADE, "
    "  CAST(0 AS INTEGER) AS EMPENHO, CAST(? AS DATE) AS DATA, "
    "  CAST(E.EMPRESA AS INTEGER) AS ENTIDADE, CAST(E.NOME AS VARCHAR(100)) AS NOME_ENTIDADE, "
    "  CAST(A.CPF AS VARCHAR(20)) AS CPF "
    " FROM TABUNIDADE T "
    "  INNER JOIN DESDIS D ON D.CODLO = T.CODLO AND D.EXTRA = 'N' "
    "  INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "  LEFT JOIN VODAV_GESTOR G ON " GESTOR_UNIDADE " = T.CODAUDESP "
    "  LEFT JOIN VODAV_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG "
    "UNION "
    "SELECT DISTINCT CAST(P.CODLO_ANT AS VARCHAR(20)), CAST(T.CODAUDESP AS VARCHAR(20)), "
    "  CAST(P.NEMPG AS INTEGER), CAST(P.DATAE AS DATE), "
    "  CAST(E.EMPRESA AS INTEGER), CAST(E.NOME AS VARCHAR(100)), CAST(A.CPF AS VARCHAR(20)) "
    " FROM DESPES P "
    "  INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
    "  INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
    "  INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "  LEFT JOIN VODAV_GESTOR G ON " GESTOR_UNIDADE " = T.CODAUDESP "
    "  LEFT JOIN VODAV_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG "
    " WHERE D.EMPRESA <> " FIRST_ENTITY_OF_UNIT(
        "P.CODLO_ANT") " "
                       "UNION "
                       "SELECT DISTINCT CAST(P.CODLO_ANT AS VARCHAR(20)), CAST(T.CODAUDESP AS VARCHAR(20)), "
                       "  CAST(P.NEMPG AS INTEGER), CAST(P.DATAE AS DATE), "
                       "  CAST(E.EMPRESA AS INTEGER), CAST(E.NOME AS VARCHAR(100)), CAST(A.CPF AS "
                       "VARCHAR(20)) "
                       " FROM CALCULA_APAGAR(?) C "
                       "  INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                       "  INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
                       "  INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                       "  INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                       "  LEFT JOIN VODAV_GESTOR G ON " GESTOR_UNIDADE " = T.CODAUDESP "
                       "  LEFT JOIN VODAV_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG "
                       " WHERE D.BALCO LIKE " CARRIED_OVER_PATTERN " AND C.VADEM > 0 "
                       "  AND D.EMPRESA <> " FIRST_ENTITY_OF_UNIT("P.CODLO_ANT") " "
                                                                                 "ORDER BY 1, 3";

#undef FIRST_ENTITY_OF_UNIT

QString unitKey(const QVariant& codlo) {
    return codlo.toString().trimmed().toUpper();
}

} // namespace

bool PreflightChecks::duplicateBudgetUnits() {
    // The union below runs over every commitment of the year: the user waits.
    struct Wait {
        CheckReportViewer* viewer;
        explicit Wait(CheckReportViewer* v) : viewer(v) {
            if (viewer)
                viewer->waitStarted();
        }
        ~Wait() {
            if (viewer)
                viewer->waitFinished();
        }
    } wait(m_viewer);

    // Commitments carried over and still owed on 1 January.
    const QDate january(m_values.period.fiscalYear(), 1, 1);
    const SqlRunner run(m_db);

    // A unit that comes twice in a row differs in entity, manager, name or code.
    QSet<QString> repeated;
    QString previous;
    bool first = true;
    for (const auto& row : run.rows({QString::fromUtf8(kUnitCombinations), {january}})) {
        const QString codlo = row.value(0).toString();
        if (!first && codlo == previous)
            repeated.insert(unitKey(codlo));
        previous = codlo;
        first = false;
    }
    if (repeated.isEmpty())
        return true;

    CheckReport report;
    for (const auto& row : run.rows({QString::fromUtf8(kDetail), {january, january}})) {
        if (!repeated.contains(unitKey(row.value(0))))
            continue;
        QVariantMap r = CheckReport::rowOf(row);
        r.insert("ACAO",
                 r.value("EMPENHO").toLongLong() <= 0 ? QStringLiteral("OK") : QStringLiteral("CORRIJIR"));
        r.insert("ENTIDADE_NOME", r.value("ENTIDADE").toString() + QStringLiteral(" - ") +
                                      r.value("NOME_ENTIDADE").toString().trimmed());
        report.rows.append(r);
    }
    if (report.rows.isEmpty())
        return true;

    showMessage(
        QStringLiteral(
            "Existem Unidade Orçamentárias Duplicadas,\r"
            "Verifique os Restos à Pagar que possam estar Em Entidade Diferentes com a Mesma Undiade "
            "Orçamentária,\rVerifique Também se não Existema Mais de Um Agente Político Cadastra para "
            "a Mesma Unidade Orçamentária!"),
        stopTitle(), MsgIcon::Warning);

    report.name = QStringLiteral("unidades_duplicadas");
    report.titleLines = {
        QStringLiteral("RELAÇÃO DE EMPENHO COM UNIDADE ORÇAMENTÁRIA DIFERENTE"),
        QStringLiteral("OU GESTORES / ORDENADORES IGUAIS COM DUAS OU MAIS UNIDADES ORÇAMENTÁRIAS")};
    report.headerLines = clientHeader();
    report.shadeAlternateRows = true;
    using F = CheckReportColumn::Format;
    report.columns = {
        {QStringLiteral("Unidade"), "CODLO", F::Text, 10, Qt::AlignLeft},
        {QStringLiteral("Empenho"), "EMPENHO", F::Text, 10, Qt::AlignRight},
        {QStringLiteral("Data do Emp."), "DATA", F::Date, 12, Qt::AlignLeft},
        {QStringLiteral("Entidade"), "ENTIDADE_NOME", F::Text, 36, Qt::AlignLeft},
        {QStringLiteral("TIPO"), "ACAO", F::Text, 8, Qt::AlignLeft},
        {QStringLiteral("Gestor"), "CPF", F::Text, 15, Qt::AlignLeft},
    };
    present(report);

    const QString question = QStringLiteral(
        "Foi Encontrado Problemas com as Unidades Orçamentárias!, Deseja Interromper a Exportação?");
    if (dialogs().show(UserMessage{stopTitle(), question, MsgIcon::Question, BtnYes | BtnNo, 0}) == BtnYes) {
        m_result.message = question;
        return false;
    }
    return true;
}
