/*
 * Writes one error-log entry for each row of the month that the court's files cannot carry because
 * a key it needs is NULL or points nowhere. Each log function runs its own queries through
 * eachRow, which throws ExportFailure when a query fails. The helpers missing, commitmentGaps,
 * rowLeftOut and settlementId turn a row's NULL join columns into the entry's text.
 * logPostingsLeftOut runs three queries in a fixed order: the set of entities with an empty chart
 * filters the second query, and the unsent entries it collects are checked by the third.
 * registerUnitNumber only builds an SQL fragment.
 */
#include "export/writers/LeftOutRows.h"

#include "export/ExportFileJob.h"
#include "export/ExportRunValues.h"
#include "sagres/RowValues.h"

#include <QHash>
#include <QSqlError>
#include <QStringList>

namespace {

// "NAME NÃO INFORMADO" for a NULL key, "NAME <key> INEXISTENTE" for one
// that points nowhere, nothing when the row it points at exists.
void missing(QStringList& out, const QString& name, const QString& key, bool found, bool feminine = false) {
    // An existing target adds nothing, whatever the key text. `feminine` only switches the "NÃO
    // INFORMADA/O" ending, for nouns such as FICHA and CONTA BANCÁRIA.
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
    // q.next returns false both at the end and on a failed fetch. This check tells the two apart,
    // so a read error ends the run instead of leaving a shortened log.
    if (q.lastError().isValid())
        throw ExportFailure(q.lastError().text());
}

const QString commitmentAdvice = QStringLiteral(
    "INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS A FICHA, O CREDOR, O VÍNCULO E O VALOR "
    "DO EMPENHO");

// What a settlement or payment row lacks through its commitment: the
// commitment itself, or its allocation, creditor (and, for payments, its
// funding link and amount).
QStringList commitmentGaps(const RowValues& row, bool withLinkAndAmount,
                           const QString& noAmount = QStringLiteral("VALOR DO EMPENHO NÃO INFORMADO")) {
    QStringList what;
    // EMPENHO is the joined commitment's key. When it is NULL, the allocation and creditor joins
    // are empty too, so only the missing commitment is reported, e.g. "EMPENHO INEXISTENTE (PKEMP
    // 500)".
    if (row.value("EMPENHO").isNull()) {
        what << QStringLiteral("EMPENHO INEXISTENTE (PKEMP %1)").arg(row.text("PKEMP"));
        return what;
    }
    missing(what, QStringLiteral("FICHA"), row.text("FICHA"), !row.value("DOTACAO").isNull(), true);
    missing(what, QStringLiteral("CREDOR"), row.text("CODIF"), !row.value("CREDOR").isNull());
    if (withLinkAndAmount) {
        // The link reads "VINGRUPO.VINCODIGO". When both parts are empty it stays empty, so
        // missing reports "VÍNCULO NÃO INFORMADO" rather than ". INEXISTENTE".
        const QString link = row.text("VINGRUPO").isEmpty() && row.text("VINCODIGO").isEmpty()
                                 ? QString()
                                 : row.text("VINGRUPO") + u'.' + row.text("VINCODIGO");
        missing(what, QStringLiteral("VÍNCULO"), link, !row.value("VINCULO").isNull());
        // The commitment log passes "VALOR NÃO INFORMADO" here. Payments keep the default text.
        if (row.value("VADEM").isNull())
            what << noAmount;
    }
    return what;
}

// "LIQUIDAÇÃO NÃO EXPORTADA (SEU EMPENHO TAMBÉM NÃO): FICHA 99 INEXISTENTE".
QString rowLeftOut(const QString& row, const RowValues& values, const QStringList& commitment,
                   const QStringList& own = {}) {
    // The "(SEU EMPENHO TAMBÉM NÃO)" marker appears only when the commitment exists but has gaps
    // of its own. A commitment that does not exist gets the plain ": " and its "EMPENHO
    // INEXISTENTE" gap.
    const bool commitmentLeftOut = !commitment.isEmpty() && !values.value("EMPENHO").isNull();
    return row + (commitmentLeftOut ? QStringLiteral(" (SEU EMPENHO TAMBÉM NÃO): ") : QStringLiteral(": ")) +
           (commitment + own).join(QStringLiteral(", "));
}

// The row's commitment and settlement ("12/1"); a commitment that does not
// exist by its key ("PKEMP 500/1").
QString settlementId(const RowValues& row) {
    // NEMPG is empty when the LEFT JOIN found no commitment, so the key stands in, as in "PKEMP
    // 500/1".
    const QString nempg = row.text("NEMPG");
    return (nempg.isEmpty() ? QStringLiteral("PKEMP ") + row.text("PKEMP") : nempg) + u'/' +
           row.text("NUMSUB");
}
} // namespace

// Takes the month's commitments with a positive or NULL amount that lack an allocation, creditor,
// link or amount. The extra-budget and entity tests apply only when the allocation exists. One
// entry is written per commitment, keyed by NEMPG.
void logCommitmentsLeftOut(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // A commitment whose allocation is missing belongs to no known entity:
    // it is reported in every entity's run.
    // clang-format off
    const SqlStatement sql = R"sql(
        SELECT A.NEMPG, A.PKEMP AS EMPENHO, A.FICHA, A.CODIF, A.VINGRUPO, A.VINCODIGO, A.VADEM,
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
        job.error(
            QStringLiteral("EMPENHOS"), row.text("NEMPG"),
            QStringLiteral("EMPENHO NÃO EXPORTADO (NEM SUAS LIQUIDAÇÕES E PAGAMENTOS): ") +
                commitmentGaps(row, true, QStringLiteral("VALOR NÃO INFORMADO")).join(QStringLiteral(", ")),
            commitmentAdvice);
    });
}

// Only settlements with a positive VADEM are read. When the allocation exists it must be
// non-extra, pass ownYearAccount on its BALCO and belong to the entity. Link and amount are not
// checked for settlements.
void logSettlementsLeftOut(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // A settlement whose commitment has no allocation belongs to no known
    // entity: it is reported in every entity's run.
    // clang-format off
    const SqlStatement sql = R"sql(
        SELECT A.PKEMP, A.NUMSUB, P.PKEMP AS EMPENHO, P.NEMPG, P.FICHA, P.CODIF,
               B.FICHA AS DOTACAO, C.CODIF AS CREDOR
          FROM VIEWLIQ A
          LEFT JOIN DESPES P ON P.PKEMP = A.PKEMP
          LEFT JOIN DESDIS B ON B.FICHA = P.FICHA
          LEFT JOIN DESFOR C ON C.CODIF = P.CODIF
         WHERE )sql" + v.monthCondition("A.DATAE") + R"sql( AND A.VADEM > 0
           AND (P.PKEMP IS NULL OR B.FICHA IS NULL OR C.CODIF IS NULL)
           AND (B.FICHA IS NULL OR (B.EXTRA = 'N' AND )sql" + ownYearAccount("B.BALCO") +
        v.entityCondition("B.EMPRESA") + R"sql())
         ORDER BY P.NEMPG, A.NUMSUB, A.PKEMP)sql";
    // clang-format on
    eachRow(job, sql, [&job](const RowValues& row) {
        job.error(QStringLiteral("LIQUIDACAO"), settlementId(row),
                  rowLeftOut(QStringLiteral("LIQUIDAÇÃO NÃO EXPORTADA"), row, commitmentGaps(row, false)),
                  commitmentAdvice);
    });
}

// Takes payment shares with a positive VALOR. Beyond the commitment's gaps, it also checks that
// the share's bank account exists in DESCON. DISTINCT keeps one row per repeated share
// combination.
void logPaymentsLeftOut(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    const SqlStatement sql = R"sql(
        SELECT DISTINCT A.NEMPG, A.NUMSUB, A.PKEMP, A.CONTA, B.PKEMP AS EMPENHO, B.FICHA, B.CODIF,
               B.VINGRUPO, B.VINCODIGO, B.VADEM, C.FICHA AS DOTACAO, D.CODIF AS CREDOR,
               E.CONTA AS CONTA_BANCARIA, G.VINGRUPO AS VINCULO
          FROM RATEIO_PAGAMENTO A
          LEFT JOIN DESPES B    ON B.PKEMP = A.PKEMP
          LEFT JOIN DESFOR D    ON D.CODIF = B.CODIF
          LEFT JOIN DESDIS C    ON C.FICHA = B.FICHA
          LEFT JOIN DESCON E    ON E.CONTA = A.CONTA
          LEFT JOIN VINCODIGO G ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO
         WHERE )sql" + v.monthCondition("A.DTLAN") + R"sql( AND A.VALOR > 0
           AND (B.PKEMP IS NULL OR D.CODIF IS NULL OR C.FICHA IS NULL OR E.CONTA IS NULL
                OR G.VINGRUPO IS NULL OR B.VADEM IS NULL)
           AND (B.VADEM IS NULL OR B.VADEM > 0)
           AND (C.FICHA IS NULL OR (C.EXTRA = 'N' AND )sql" + ownYearAccount("C.BALCO") +
        v.entityCondition("C.EMPRESA") + R"sql())
         ORDER BY A.NEMPG, A.NUMSUB, A.CONTA)sql";
    // clang-format on
    eachRow(job, sql, [&job](const RowValues& row) {
        // The commitment's gaps are used twice: for the message, and to pick the advice. When they
        // are empty, the only thing missing is the bank account, so the advice points to the
        // account register instead.
        const QStringList commitment = commitmentGaps(row, true);
        QStringList own;
        missing(own, QStringLiteral("CONTA BANCÁRIA"), row.text("CONTA"),
                !row.value("CONTA_BANCARIA").isNull(), true);
        job.error(QStringLiteral("PAGAMENTOS"), settlementId(row),
                  rowLeftOut(QStringLiteral("PAGAMENTO NÃO EXPORTADO"), row, commitment, own),
                  commitment.isEmpty()
                      ? QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO "
                                       "A CONTA BANCÁRIA DO PAGAMENTO")
                      : commitmentAdvice);
    });
}

// The first query must run before the second, because the second skips the lines of entities it
// found. The third query runs only when some entry was not sent at all.
void logPostingsLeftOut(ExportFileJob& job, const QSet<QString>& sentEntries) {
    const ExportRunValues& v = job.values();
    // A line without entity belongs to no known chart: reported in every run.
    const std::optional<int> entity = v.onlyEntity();

    // An entity with lines in the month and no chart at all: none of its
    // entries can be sent. One entry for the entity rather than one per line.
    QSet<QString> emptyCharts;
    // clang-format off
    const SqlStatement withoutChart = R"sql(
        SELECT E.EMPRESA
          FROM (SELECT DISTINCT A.EMPRESA FROM CONDIA A
                 WHERE )sql" + v.monthCondition("A.DATAE") + " AND A.EMPRESA IS NOT NULL" +
        (entity ? " AND A.EMPRESA = " + boundValue(*entity) : SqlStatement()) + R"sql() E
         WHERE NOT EXISTS (SELECT 1 FROM CONPLA_VELD B WHERE B.EMPRESA = E.EMPRESA)
         ORDER BY E.EMPRESA)sql";
    // clang-format on
    eachRow(job, withoutChart, [&job, &emptyCharts](const RowValues& row) {
        // The entity is kept as text, so the second query's row.text("EMPRESA") can be compared
        // with it directly.
        const QString empresa = row.text("EMPRESA");
        emptyCharts.insert(empresa);
        job.error(
            QStringLiteral("LANCAMENTO CONTABIL"), QStringLiteral("ENTIDADE ") + empresa,
            QStringLiteral(
                "PLANO DE CONTAS DA ENTIDADE %1 VAZIO: NENHUM LANÇAMENTO DA ENTIDADE FOI EXPORTADO "
                "(ELENCOCONTAS, LANCAMENTOCONTABIL E LANCAMENTOCONTABILITEM SAEM SEM ELA)")
                .arg(empresa),
            QStringLiteral("INFORME NO MODULO DIARIO/RAZAO MENU PLANO DE CONTAS AS CONTAS DA ENTIDADE"));
    });

    // clang-format off
    const SqlStatement sql = R"sql(
        SELECT A.SEQUENCIA, A.IE, A.IMP, A.BALCO, A.EMPRESA
          FROM CONDIA A
          LEFT JOIN CONPLA_VELD B ON B.BALCO = A.BALCO AND B.EMPRESA = A.EMPRESA
         WHERE )sql" + v.monthCondition("A.DATAE") + " AND B.BALCO IS NULL" +
        (entity ? " AND (A.EMPRESA IS NULL OR A.EMPRESA = " + boundValue(*entity) + ")" : SqlStatement()) + R"sql(
         ORDER BY A.SEQUENCIA)sql";
    // clang-format on
    // Entries not sent at all, with what their left-out lines lack, in the
    // order of their first line.
    QStringList unsent;
    QHash<QString, QStringList> unsentGaps;
    eachRow(job, sql, [&](const RowValues& row) {
        // Lines of an entity with an empty chart are already covered by that entity's entry. A
        // line without IE or IMP has no entry key and is skipped.
        if (emptyCharts.contains(row.text("EMPRESA")) || row.text("IE").isEmpty() ||
            row.text("IMP").isEmpty())
            return;
        // The key has the same "IE/IMP" form as `sentEntries`, e.g. "5/120", so the two can be
        // compared.
        const QString key = row.text("IE") + u'/' + row.text("IMP");
        const QString balco = row.text("BALCO");
        // A missing account is reported first, then a missing entity, and only then an account
        // absent from the chart. For example, BALCO "1111" with EMPRESA "2" gives "CONTA 1111
        // INEXISTENTE NO PLANO DE CONTAS DA ENTIDADE 2".
        const QString gap = balco.isEmpty() ? QStringLiteral("CONTA NÃO INFORMADA")
                            : row.text("EMPRESA").isEmpty()
                                ? QStringLiteral("ENTIDADE NÃO INFORMADA")
                                : QStringLiteral("CONTA %1 INEXISTENTE NO PLANO DE "
                                                 "CONTAS DA ENTIDADE %2")
                                      .arg(balco, row.text("EMPRESA"));
        // A gap is never empty, so `gaps` is empty only on an entry's first line. That adds each
        // key to `unsent` once, in SEQUENCIA order, while its gaps build up without duplicates.
        if (!sentEntries.contains(key)) {
            QStringList& gaps = unsentGaps[key];
            if (gaps.isEmpty())
                unsent << key;
            if (!gaps.contains(gap))
                gaps << gap;
            return;
        }
        // A line of an entry that was sent is logged by itself, with its SEQUENCIA as the ID.
        job.error(QStringLiteral("LANCAMENTO CONTABIL"), row.text("SEQUENCIA"),
                  QStringLiteral("LINHA DO LANÇAMENTO %1 NÃO EXPORTADA: ").arg(key) + gap,
                  QStringLiteral("CORRIJA A CONTA DO LANÇAMENTO NO MODULO CONTAS OU CADASTRE-A NO PLANO DE "
                                 "CONTAS DA ENTIDADE (O LANÇAMENTO FICA SEM ESSA LINHA E NÃO FECHA)"));
    });
    if (unsent.isEmpty())
        return;

    // Of those, the entries left out whole: not one line with an account of
    // its entity's chart (the others are another entity's, or net to zero).
    QSet<QString> wholeLeftOut;
    // clang-format off
    const SqlStatement noChartLine = R"sql(
        SELECT A.IE, A.IMP
          FROM CONDIA A
          LEFT JOIN CONPLA_VELD B ON B.BALCO = A.BALCO AND B.EMPRESA = A.EMPRESA
         WHERE )sql" + v.monthCondition("A.DATAE") + R"sql(
         GROUP BY A.IE, A.IMP
        HAVING COUNT(B.BALCO) = 0)sql";
    // clang-format on
    eachRow(job, noChartLine, [&wholeLeftOut](const RowValues& row) {
        wholeLeftOut.insert(row.text("IE") + u'/' + row.text("IMP"));
    });
    // Walking `unsent` rather than `wholeLeftOut` keeps the entries in first-line order.
    for (const QString& key : unsent) {
        if (!wholeLeftOut.contains(key))
            continue;
        job.error(QStringLiteral("LANCAMENTO CONTABIL"), key,
                  QStringLiteral("LANÇAMENTO %1 NÃO EXPORTADO: NENHUMA LINHA TEM CONTA DO PLANO DE CONTAS DA "
                                 "ENTIDADE (%2)")
                      .arg(key, unsentGaps.value(key).join(QStringLiteral(", "))),
                  QStringLiteral("CORRIJA A CONTA E A ENTIDADE DAS LINHAS DO LANÇAMENTO NO MODULO CONTAS OU "
                                 "CADASTRE AS CONTAS NO PLANO DE CONTAS DA ENTIDADE"));
    }
}

// Turns a column into SQL that yields a BIGINT only for 1 to 18 digits after trimming, which
// always fits a BIGINT. Otherwise it yields NULL: " 00012 " gives 12, while "12A" and "" give
// NULL.
QString registerUnitNumber(const QString& column) {
    return QStringLiteral("CASE WHEN TRIM(%1) SIMILAR TO '[0-9]{1,18}' THEN CAST(TRIM(%1) AS BIGINT) END")
        .arg(column);
}

// Selects register rows whose UNIDADE is not NULL but does not convert to a number. A NULL unit is
// not logged.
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
        // A unit of spaces is reported as empty; anything else is quoted, trimmed, as not being a
        // SAGRES code.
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
