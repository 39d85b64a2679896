#include "export/writers/LeftOutRows.h"

#include "export/ExportFileJob.h"
#include "export/ExportRunValues.h"
#include "export/writers/RowValues.h"

#include <QSqlError>
#include <QStringList>

namespace {

// "NAME NÃO INFORMADO" for a NULL key, "NAME <key> INEXISTENTE" for one
// that points nowhere, nothing when the row it points at exists.
void missing(QStringList& out, const QString& name, const QString& key, bool found, bool feminine = false) {
    if (found)
        return;
    if (key.isEmpty())
        out << name + (feminine ? QStringLiteral(" NÃO INFORMADA") : QStringLiteral(" NÃO INFORMADO"));
    else
        out << name + u' ' + key + QStringLiteral(" INEXISTENTE");
}

// Reads the rows of `sql` apart from the file's own rows (they are not the
// file's progress nor its lines).
template <class Describe> void eachRow(ExportFileJob& job, const SqlStatement& sql, Describe describe) {
    QSqlQuery q = job.select(sql);
    const RowValues row(q);
    while (q.next())
        describe(row);
    if (q.lastError().isValid())
        throw ExportFailure(q.lastError().text());
}

} // namespace

void logCommitmentsLeftOut(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // A commitment whose allocation is missing belongs to no known entity:
    // it is reported in every entity's run.
    // clang-format off
    const SqlStatement sql = R"sql(
        SELECT A.NEMPG, A.FICHA, A.CODIF, A.VINGRUPO, A.VINCODIGO, A.VADEM,
               B.FICHA AS DOTACAO, C.CODIF AS CREDOR, V.VINGRUPO AS VINCULO
          FROM DESPES A
          LEFT JOIN DESDIS B    ON B.FICHA    = A.FICHA
          LEFT JOIN DESFOR C    ON C.CODIF    = A.CODIF
          LEFT JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO
         WHERE )sql" + v.monthCondition("A.DATAE") + R"sql(
           AND (A.VADEM IS NULL OR A.VADEM > 0)
           AND (B.FICHA IS NULL OR C.CODIF IS NULL OR V.VINGRUPO IS NULL OR A.VADEM IS NULL)
           AND (B.FICHA IS NULL OR (B.EXTRA = 'N')sql" + v.entityCondition("B.EMPRESA") + R"sql())
         ORDER BY A.NEMPG)sql";
    // clang-format on
    eachRow(job, sql, [&job](const RowValues& row) {
        QStringList what;
        missing(what, QStringLiteral("FICHA"), row.text("FICHA"), !row.value("DOTACAO").isNull(), true);
        missing(what, QStringLiteral("CREDOR"), row.text("CODIF"), !row.value("CREDOR").isNull());
        const QString link = row.text("VINGRUPO").isEmpty() && row.text("VINCODIGO").isEmpty()
                                 ? QString()
                                 : row.text("VINGRUPO") + u'.' + row.text("VINCODIGO");
        missing(what, QStringLiteral("VÍNCULO"), link, !row.value("VINCULO").isNull());
        if (row.value("VADEM").isNull())
            what << QStringLiteral("VALOR NÃO INFORMADO");
        job.error(QStringLiteral("EMPENHOS"), row.text("NEMPG"),
                  QStringLiteral("EMPENHO NÃO EXPORTADO (NEM SUAS LIQUIDAÇÕES E PAGAMENTOS): ") +
                      what.join(QStringLiteral(", ")),
                  QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS A FICHA, O CREDOR, O "
                                 "VÍNCULO E O VALOR DO EMPENHO"));
    });
}

void logPostingsLeftOut(ExportFileJob& job, const QSet<QString>& sentEntries) {
    const ExportRunValues& v = job.values();
    // A line without entity belongs to no known chart: reported in every run.
    const std::optional<int> entity = v.onlyEntity();
    // clang-format off
    const SqlStatement sql = R"sql(
        SELECT A.SEQUENCIA, A.IE, A.IMP, A.BALCO, A.EMPRESA
          FROM CONDIA A
          LEFT JOIN CONPLA_VELD B ON B.BALCO = A.BALCO AND B.EMPRESA = A.EMPRESA
         WHERE )sql" + v.monthCondition("A.DATAE") + " AND B.BALCO IS NULL" +
        (entity ? " AND (A.EMPRESA IS NULL OR A.EMPRESA = " + boundValue(*entity) + ")" : SqlStatement()) + R"sql(
         ORDER BY A.SEQUENCIA)sql";
    // clang-format on
    eachRow(job, sql, [&job, &sentEntries](const RowValues& row) {
        if (!sentEntries.contains(row.text("IE") + u'/' + row.text("IMP")))
            return;
        const QString balco = row.text("BALCO");
        const QString erro =
            balco.isEmpty() ? QStringLiteral("LINHA DO LANÇAMENTO %1/%2 NÃO EXPORTADA: CONTA NÃO INFORMADA")
                                  .arg(row.text("IE"), row.text("IMP"))
            : row.text("EMPRESA").isEmpty()
                ? QStringLiteral("LINHA DO LANÇAMENTO %1/%2 NÃO EXPORTADA: ENTIDADE NÃO INFORMADA")
                      .arg(row.text("IE"), row.text("IMP"))
                : QStringLiteral("LINHA DO LANÇAMENTO %1/%2 NÃO EXPORTADA: CONTA %3 INEXISTENTE NO PLANO DE "
                                 "CONTAS DA ENTIDADE %4")
                      .arg(row.text("IE"), row.text("IMP"), balco, row.text("EMPRESA"));
        job.error(QStringLiteral("LANCAMENTO CONTABIL"), row.text("SEQUENCIA"), erro,
                  QStringLiteral("CORRIJA A CONTA DO LANÇAMENTO NO MODULO CONTAS OU CADASTRE-A NO PLANO DE "
                                 "CONTAS DA ENTIDADE (O LANÇAMENTO FICA SEM ESSA LINHA E NÃO FECHA)"));
    });
}

QString registerUnitNumber(const QString& column) {
    return QStringLiteral("CASE WHEN TRIM(%1) SIMILAR TO '[0-9]{1,18}' THEN CAST(TRIM(%1) AS BIGINT) END")
        .arg(column);
}

void logRegisterUnitsLeftOut(ExportFileJob& job, UnitRegister which) {
    const bool authorisers = which == UnitRegister::Authorisers;
    const QString table = authorisers ? QStringLiteral("VODAV_ORDENADOR") : QStringLiteral("VODAV_GESTOR");
    const SqlStatement sql = QStringLiteral("SELECT R.CODIGO, R.UNIDADE FROM %1 R "
                                            "WHERE R.UNIDADE IS NOT NULL AND %2 IS NULL ORDER BY R.CODIGO")
                                 .arg(table, registerUnitNumber(QStringLiteral("R.UNIDADE")));
    const QString tipo = authorisers ? QStringLiteral("ORDENADOR DE DESPESA") : QStringLiteral("GESTOR");
    const QString solucao =
        authorisers
            ? QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE "
                             "ORDENADORES DE DESPESAS\" A UNIDADE ORÇAMENTÁRIA (CÓDIGO SAGRES) DO REGISTRO")
            : QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE "
                             "GESTORES\" A UNIDADE ORÇAMENTÁRIA (CÓDIGO SAGRES) DO REGISTRO");
    eachRow(job, sql, [&](const RowValues& row) {
        const QString unit = row.value("UNIDADE").toString();
        job.error(
            tipo, row.text("CODIGO"),
            unit.trimmed().isEmpty()
                ? QStringLiteral("REGISTRO NÃO EXPORTADO: UNIDADE ORÇAMENTÁRIA VAZIA")
                : QStringLiteral("REGISTRO NÃO EXPORTADO: UNIDADE ORÇAMENTÁRIA \"%1\" NÃO É UM CÓDIGO SAGRES")
                      .arg(unit.trimmed()),
            solucao);
    });
}
