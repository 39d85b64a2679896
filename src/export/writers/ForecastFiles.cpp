// Revenue forecast and budget amendment files: PrevisaoReceita.txt (11),
// AtualizacaoOrcamentaria.txt (12) and Decretos.txt (13).
//
// Decree and law numbers are sent as four digits followed by the fiscal
// year (decree 15 of 2011 is 00152011).
#include "export/writers/ForecastFiles.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "export/RecordBuilder.h"
#include "export/writers/RowValues.h"
#include "shell/FieldFormat.h"

namespace {
QString withYear(const QString& number, const QString& mexer) {
    return CAMPO_NUMERO(number, 4) + mexer;
}
} // namespace

QString amendmentCode(bool initialAllocation, const QString& ie, double valor) {
    if (ie == QLatin1String("8") || ie == QLatin1String("9")) {
        if (valor > 0)
            return QStringLiteral("13");
        if (valor < 0)
            return QStringLiteral("12");
        return {};
    }
    if (ie == QLatin1String("1"))
        return valor > 0 ? (initialAllocation ? QStringLiteral("04") : QStringLiteral("08"))
                         : QStringLiteral("11");
    static const struct {
        const char* ie;
        const char* withoutAllocation;
        const char* withAllocation;
    } codes[] = {{"2", "09", "03"}, {"3", "07", "02"}, {"4", "06", "01"}, {"5", "02", "02"}};
    for (const auto& c : codes)
        if (ie == QLatin1String(c.ie))
            return QString::fromLatin1(initialAllocation ? c.withAllocation : c.withoutAllocation);
    return {};
}

SqlStatement queryPrevisaoReceita(const ExportRunValues& v) {
    // clang-format off
    return R"sql(
        SELECT DISTINCT SUBSTRING(COALESCE(A.N6,'') FROM 1 FOR 10) AS CODRE,
               SUM(COALESCE(A.ORCADA_INICIAL, 0)) AS TOTOR
          FROM RECEITA_NIVEL()sql" + boundValue(v.period.first) + ", " + boundValue(v.period.last) + R"sql() A
          INNER JOIN RECDIS R ON R.FICHA = A.FICHA
         WHERE COALESCE(A.N6,'') <> '')sql" + entityCondition("R.EMPRESA", v.onlyEntity()) + R"sql(
           AND COALESCE(A.ORCADA_INICIAL, 0) <> 0
         GROUP BY 1)sql";
    // clang-format on
}

void fillPrevisaoReceita(ExportFileJob&, const RowValues& row, RecordBuilder& rec) {
    rec.set("CODRE", SO_NUMEROS(row.text("CODRE")));
}

SqlStatement queryAtualizacaoOrcamentaria(const ExportRunValues& v) {
    // clang-format off
    return R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV,
               C.CREDITO, B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO,
               SUM(COALESCE(B.VALOR,0)) AS VALOR, SUM(COALESCE(C.DOTAC,0)) AS DOTAC
          FROM DESDIS C
          INNER JOIN DESALD B     ON B.FICHA = C.FICHA
          INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO
          LEFT  JOIN TABUNIDADE T ON T.CODLO = C.CODLO
         WHERE )sql" + v.period.condition("B.DTLAN") + entityCondition("C.EMPRESA", v.onlyEntity()) + R"sql(
         GROUP BY T.CODAUDESP, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO,
                  B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO
        HAVING SUM(B.VALOR) <> 0)sql";
    // clang-format on
}

void fillAtualizacaoOrcamentaria(ExportFileJob& job, const RowValues& row, RecordBuilder& rec) {
    const double valor = row.value("VALOR").toDouble();
    rec.set("DECRETO", withYear(row.text("DECRETO"), job.values().mexer()))
        .set("TIPO", amendmentCode(row.value("DOTAC").toDouble() != 0, row.text("IE"), valor));
}

SqlStatement queryDecretos(const ExportRunValues& v) {
    // A decree without a law of its own is authorised by the budget law.
    // clang-format off
    return R"sql(
        SELECT DECRETO, COALESCE(LEI, (SELECT FIRST 1 PARAMORC.LEI FROM PARAMORC)) AS "LEI", DTLAN
          FROM CADDECRETO
         WHERE )sql" + v.period.condition("DTLAN");
    // clang-format on
}

void fillDecretos(ExportFileJob& job, const RowValues& row, RecordBuilder& rec) {
    const QString decreto = row.text("DECRETO");
    const QString lei = row.text("LEI");
    if (lei.trimmed().isEmpty())
        job.error(QStringLiteral("DECRETOS"), decreto, QStringLiteral("NUMERO DA LEI INVALIDO"),
                  QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 5-MONUTENCAO DE DOTACAO, "
                                 "1-SUPLEMENTACAO"));
    const QString mexer = job.values().mexer();
    rec.set("DECRETO", withYear(decreto, mexer)).set("LEI", withYear(lei, mexer));
}
