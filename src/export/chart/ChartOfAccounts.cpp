#include "export/chart/ChartOfAccounts.h"

#include "export/ExportRun.h"

namespace {

QString trimmedRight(QString s) {
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// " AND (<column> >= ? AND <column> <= ?)": the rows inserted in the month.
SqlStatement insertedInMonth(const ExportRunValues& values, const QString& column) {
    return " AND " + values.period.condition(column);
}

} // namespace

QString accountCode(const QString& balco, qlonglong entity) {
    return trimmedRight(balco) + QString::number(entity).rightJustified(2, QLatin1Char('0'));
}

AccountLevel accountLevel(const QString& balco, qlonglong entity) {
    const QString code = trimmedRight(balco);
    // Each test overrides the ones before it: the shortest significant prefix decides.
    AccountLevel result = entity == 0 ? AccountLevel{5, code.left(4) + QStringLiteral("0000")}
                                      : AccountLevel{6, code + QStringLiteral("00")};
    if (code.mid(4, 2) == QLatin1String("00"))
        result = {4, code.left(3) + QStringLiteral("00000")};
    if (code.mid(3, 3) == QLatin1String("000"))
        result = {3, code.left(2) + QStringLiteral("000000")};
    if (code.mid(2, 4) == QLatin1String("0000"))
        result = {2, code.left(1) + QStringLiteral("0000000")};
    if (code.mid(1, 5) == QLatin1String("00000"))
        result = {1, QStringLiteral("00000000")};
    return result;
}

SqlStatement elencoContasQuery(const ExportRunValues& values) {
    const bool january = values.period.isJanuary();
    // January with "Exportar Elenco Contábil" sends the whole chart.
    const SqlStatement conditions =
        (values.chart && january ? SqlStatement()
                                 : insertedInMonth(values, QStringLiteral("CONPLA_VELD.DT_INSERIR"))) +
        entityCondition(QStringLiteral("CONPLA_VELD.EMPRESA"), values.onlyEntity());
    const QString functions =
        QStringLiteral("\n          LEFT JOIN CONPLA_FUNCAO ON CONPLA_FUNCAO.BALCO = CONPLA_VELD.BALCO");
    // clang-format off
    SqlStatement sql = R"sql(
        SELECT DISTINCT CONPLA_VELD.BALCO, CONPLA_VELD.TITCO, CONPLA_VELD.D_C,
               CAST(SUBSTRING(CONPLA_VELD.BALCO FROM 5 FOR 2) AS VARCHAR(2)) AS "ESCRITURADA",
               CAST(SUBSTRING(CONPLA_VELD.BALCO FROM 1 FOR 1) AS VARCHAR(1)) AS "CONTABIL",
               CONPLA_FUNCAO.FUNCAO, CONPLA_FUNCAO.FUNCIONAMENTO,
               CAST(CONPLA_VELD.EMPRESA AS INTEGER) AS "EMPRESA"
          FROM CONPLA_VELD
          LEFT JOIN CONDIA ON CONDIA.BALCO = CONPLA_VELD.BALCO AND CONDIA.EMPRESA = CONPLA_VELD.EMPRESA)sql" +
        functions + R"sql(
         WHERE NOT CONPLA_VELD.BALCO IS NULL)sql" + conditions;
    // Every account once more without entity, its bookkeeping digits forced to "00".
    sql += R"sql(
        UNION
        SELECT DISTINCT CONPLA_VELD.BALCO, CONPLA_VELD.TITCO, CONPLA_VELD.D_C,
               CAST('00' AS VARCHAR(2)) AS ESCRITURADA,
               CAST(SUBSTRING(CONPLA_VELD.BALCO FROM 1 FOR 1) AS VARCHAR(1)) AS "CONTABIL",
               CONPLA_FUNCAO.FUNCAO, CONPLA_FUNCAO.FUNCIONAMENTO, CAST('0' AS INTEGER) AS "EMPRESA"
          FROM CONPLA_VELD
          LEFT JOIN CONDIA ON CONDIA.BALCO = CONPLA_VELD.BALCO AND CONDIA.EMPRESA = CONPLA_VELD.EMPRESA)sql" +
        functions + R"sql(
         WHERE NOT CONPLA_VELD.BALCO IS NULL)sql" + conditions;
    // January also sends the synthetic accounts of the common chart.
    if (january)
        sql += R"sql(
        UNION
        SELECT DISTINCT CONPLA.BALCO, CONPLA.TITCO, CONPLA.D_C,
               CAST(SUBSTRING(CONPLA.BALCO FROM 5 FOR 2) AS VARCHAR(2)) AS "ESCRITURADA",
               CAST(SUBSTRING(CONPLA.BALCO FROM 1 FOR 1) AS VARCHAR(1)) AS "CONTABIL",
               CONPLA_FUNCAO.FUNCAO, CONPLA_FUNCAO.FUNCIONAMENTO, CAST('0' AS INTEGER) AS "EMPRESA"
          FROM CONPLA
          LEFT JOIN CONPLA_FUNCAO ON CONPLA_FUNCAO.BALCO = CONPLA.BALCO
         WHERE CONPLA.BALCO LIKE '%00')sql";
    // clang-format on
    // By account and entity, so the file reads as the chart does and the row
    // that wins for a repeated account (the first) is the same in every run.
    return sql + "\n         ORDER BY 1, 8, 2";
}

SqlStatement cadastroContasQuery(const ExportRunValues& values) {
    // Cash accounts (3111) are not bank accounts for SAGRES; its own "1 - Caixa"
    // is linked by hand to the CAIXA SAGRES ledger account. January sends
    // every bank account, the other months those inserted in them.
    // clang-format off
    return R"sql(
        SELECT DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR, DESCON.BALCO,
               DESCON.EMPRESA, DESCON.CONTAC, DESCON.CLASSPI
          FROM DESCON
         WHERE DESCON.BALCO NOT LIKE '3111%')sql" +
        (values.period.isJanuary() ? SqlStatement() : insertedInMonth(values, QStringLiteral("DESCON.DT_INSERIR"))) +
        entityCondition(QStringLiteral("DESCON.EMPRESA"), values.onlyEntity());
    // clang-format on
}
