// Revenue forecast and budget amendment files: PrevisaoReceita.txt (11),
// AtualizacaoOrcamentaria.txt (12) and Decretos.txt (13).
//
// Decree and law numbers are sent as four digits followed by the fiscal
// year (decree 15 of 2011 is 00152011).
#include "export/writers/ForecastFiles.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "sagres/FieldFormat.h"
#include "sagres/RecordBuilder.h"
#include "sagres/RowValues.h"

namespace {
// Pads `number` to four digits with CAMPO_NUMERO and appends `mexer` unchanged; both callers pass
// v.mexer().
QString withYear(const QString& number, const QString& mexer) {
    return CAMPO_NUMERO(number, 4) + mexer;
}
} // namespace

// Kinds 8 and 9 are decided by sign alone, and zero gives an empty code. For kind 1, a positive
// amount gives 04 with an initial allocation or 08 without one; zero or a negative amount gives
// 11. The other kinds come from the table and ignore the sign. For example, kind "3" with no
// allocation gives "07", and kind "5" gives "02" either way.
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
    // Each row holds a kind, its code for a group with no initial allocation, and its code for a
    // group that had one.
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

// Sums the initial budgeted amount per first ten characters of N6 over the run's period. Rows with
// an empty N6 or a zero initial amount are left out. CODRE is written as digits only through
// SO_NUMEROS.
void writePrevisaoReceita(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT SUBSTRING(COALESCE(A.N6,'') FROM 1 FOR 10) AS CODRE,
               SUM(COALESCE(A.ORCADA_INICIAL, 0)) AS TOTOR
          FROM RECEITA_NIVEL()sql" + boundValue(v.period.first) + ", " + boundValue(v.period.last) + R"sql() A
          INNER JOIN RECDIS R ON R.FICHA = A.FICHA
         WHERE COALESCE(A.N6,'') <> '')sql" + v.entityCondition("R.EMPRESA") + R"sql(
           AND COALESCE(A.ORCADA_INICIAL, 0) <> 0
         GROUP BY 1)sql");
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    // `row` is built once on `q` and read again after each job.next, so it always reflects the
    // record just fetched.
    while (job.next(q)) {
        rec.fromRow(row).set("EXERCICIO", v.mexer()).set("CODRE", SO_NUMEROS(row.text("CODRE")));
        job.write(rec);
    }
    job.finishRows();
}

void writeAtualizacaoOrcamentaria(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV,
               C.CREDITO, B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO,
               SUM(COALESCE(B.VALOR,0)) AS VALOR, SUM(COALESCE(C.DOTAC,0)) AS DOTAC
          FROM DESDIS C
          INNER JOIN DESALD B     ON B.FICHA = C.FICHA
          INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO
          LEFT  JOIN TABUNIDADE T ON T.CODLO = C.CODLO
         WHERE )sql" + v.monthCondition("B.DTLAN") + v.entityCondition("C.EMPRESA") + R"sql(
         GROUP BY T.CODAUDESP, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO,
                  B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO
        HAVING SUM(B.VALOR) <> 0)sql");
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        // VALOR is read before the record is built because its sign picks the code. A group's
        // DOTAC other than zero counts as an initial allocation. For example, DOTAC 0, kind "4"
        // and VALOR 1000 give "06".
        const double valor = row.value("VALOR").toDouble();
        rec.fromRow(row)
            .set("EXERCICIO", v.mexer())
            .set("DECRETO", withYear(row.text("DECRETO"), v.mexer()))
            .set("TIPO", amendmentCode(row.value("DOTAC").toDouble() != 0, row.text("IE"), valor));
        job.write(rec);
    }
    job.finishRows();
}

// Lists the decrees whose DTLAN falls in the month. Decree and law numbers both go through
// withYear.
void writeDecretos(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // A decree without a law of its own is authorised by the budget law.
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DECRETO, COALESCE(LEI, (SELECT FIRST 1 PARAMORC.LEI FROM PARAMORC)) AS "LEI", DTLAN
          FROM CADDECRETO
         WHERE )sql" + v.monthCondition("DTLAN"));
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        const QString decreto = row.text("DECRETO");
        const QString lei = row.text("LEI");
        // A blank law is logged but does not stop the row: the record is still written, with the
        // blank law padded and given the year.
        if (lei.trimmed().isEmpty())
            job.error(QStringLiteral("DECRETOS"), decreto, QStringLiteral("NUMERO DA LEI INVALIDO"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 5-MONUTENCAO DE DOTACAO, "
                                     "1-SUPLEMENTACAO"));
        rec.fromRow(row)
            .set("EXERCICIO", v.mexer())
            .set("DECRETO", withYear(decreto, v.mexer()))
            .set("LEI", withYear(lei, v.mexer()));
        job.write(rec);
    }
    job.finishRows();
}
