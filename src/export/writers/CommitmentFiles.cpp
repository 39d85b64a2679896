// Commitment files: Empenhos.txt (14), the month's commitments, and
// EmpenhoEstorno.txt (15), the month's commitment annulments.
#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "export/writers/CommitmentRules.h"
#include "export/writers/LeftOutRows.h"
#include "export/writers/Writers.h"
#include "sagres/FieldFormat.h"
#include "sagres/RecordBuilder.h"
#include "sagres/RowValues.h"

#include <QSqlError>
#include <QStringList>
#include <iterator>

namespace {
// The columns of a line of Empenhos.txt but its history, in the order the
// lines are sorted after the commitment number.
const char* const commitmentColumns[] = {
    "T.CODAUDESP",  "B.FUNCAO",   "B.SUBFUNCAO", "B.PROGRAMA", "B.PROJATIV", "A.CATEGORIA", "A.GRUPO",
    "A.MODALIDADE", "A.ELEMENTO", "A.DESDOBRO",  "A.LICIT",    "A.NUMLIC",   "A.NEMPG",     "A.TPEM",
    "A.DATAE",      "A.VADEM",    "C.INSMF",     "O.NUMERO",   "O.ANO",      "C.CODIF",     "V.VINCODIGO_TCE",
};
constexpr int commitmentNumberColumn = 13; // A.NEMPG, 1-based
} // namespace

void writeEmpenhos(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    const SqlStatement commitments = R"sql(
          FROM DESPES A
          INNER JOIN DESDIS B     ON B.FICHA      = A.FICHA
          INNER JOIN DESFOR C     ON C.CODIF      = A.CODIF
          INNER JOIN VINCODIGO V  ON V.VINGRUPO   = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO
          LEFT  JOIN CADOBRA O    ON O.SEQUENCIAL = A.CODOBRA
          LEFT  JOIN TABUNIDADE T ON T.CODLO      = B.CODLO
         WHERE A.VADEM > 0 AND B.EXTRA = 'N')sql" +
        v.entityCondition("B.EMPRESA") + " AND " + v.monthCondition("A.DATAE");
    // One line per distinct row of the month's commitments, sorted by the
    // commitment number and then by the other columns. The history (up to
    // 2000 characters) stays out of the grouping and the sort, which would
    // otherwise hold every line's history in the database's sort memory: it
    // is read after the sort, by the key of the group's first commitment.
    // Commitments alike in every other column come as one group; its
    // distinct histories are read apart, rarely (EMPENHOS > 1).
    QStringList select, groupBy, orderBy;
    for (int i = 0; i < int(std::size(commitmentColumns)); ++i) {
        select << QString::fromLatin1(commitmentColumns[i]);
        groupBy << QString::number(i + 1);
        if (i + 1 != commitmentNumberColumn)
            orderBy << QString::number(i + 1);
    }
    select[0] += QStringLiteral(" AS UNIDADE");
    orderBy.prepend(QString::number(commitmentNumberColumn));
    QSqlQuery q = job.select(R"sql(
        SELECT E.*,
               (SELECT P.PRODU FROM DESPES P WHERE P.PKEMP = E.PKEMP) AS PRODU,
               (SELECT FIRST 1 X.CPF
                  FROM VODAV_AGENTEPOLITICO X
                  INNER JOIN VODAV_ORDENADOR Z ON X.CODIGO = Z.CODIGO_AG
                 WHERE )sql" + registerUnitNumber(QStringLiteral("Z.UNIDADE")) + R"sql( = E.UNIDADE) AS "AG_CPF"
          FROM (SELECT )sql" + select.join(QStringLiteral(", ")) + R"sql(,
                       MIN(A.PKEMP) AS PKEMP, COUNT(DISTINCT A.PKEMP) AS EMPENHOS)sql" + commitments + R"sql(
                 GROUP BY )sql" + groupBy.join(QStringLiteral(",")) + R"sql(
                 ORDER BY )sql" + orderBy.join(QStringLiteral(",")) + ") E");
    // The distinct histories of a group of several commitments, in the order
    // they sort.
    QStringList sameGroup;
    for (const char* column : commitmentColumns)
        sameGroup << QStringLiteral(" AND %1 IS NOT DISTINCT FROM ?").arg(QLatin1String(column));
    const SqlStatement historiesOfGroup = "SELECT DISTINCT A.PRODU" + commitments + sameGroup.join(QString()) +
                                          " ORDER BY 1";
    // clang-format on
    const RowValues row(q);

    const QString tipo = QStringLiteral("EMPENHOS");
    RecordBuilder rec(job.file().layout);
    const auto writeCommitment = [&](const QString& produ) {
        const QString unidade = row.text("UNIDADE");
        const QString categoria = row.text("CATEGORIA");
        const QString grupo = row.text("GRUPO");
        const QString modalidade = row.text("MODALIDADE");
        const QString elemento = row.text("ELEMENTO");
        const QString nempg = row.text("NEMPG");
        const QString codif = row.text("CODIF");

        QString bidding = biddingNumber(row.text("NUMLIC"));

        bool noDocument = false;
        const QString creditor = creditorDocument(isPersonnelNature(categoria, grupo, modalidade, elemento),
                                                  row.text("INSMF"), codif, &noDocument);
        if (noDocument)
            job.error(tipo, codif, QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));

        const QString authoriser = LIMPA_TEXTO(row.text("AG_CPF"));
        if (authoriser.trimmed().isEmpty())
            job.error(tipo, unidade, QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
                      QStringLiteral(
                          "INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES "
                          "DE DESPESA\""));

        const QString modality = biddingModality(row.text("LICIT"));
        // Dispensed bids and those of no known modality carry no number.
        if (modality == QLatin1String("9") || modality == QLatin1String("6"))
            bidding.clear();
        else
            bidding = CAMPO_NUMERO(bidding, 9);

        QString history = LIMPA_TEXTO(TIRA_QUEBRA(produ)).left(510);
        if (history.isEmpty())
            history = QStringLiteral("NADA INFORMADO");
        if (history.size() < 50)
            job.error(tipo, nempg, QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"));

        const QVariant datae = row.value("DATAE");
        rec.fromRow(row)
            .set("ANO", datae)
            .set("MODALIDADE_LICITACAO", modality)
            .set("NUMERO_LICITACAO", bidding)
            .set("TIPO", commitmentType(row.text("TPEM")))
            .set("HISTORICO", history)
            .set("CREDOR", creditor)
            .set("CLASSE_OBJETO", objectClass(grupo, elemento))
            .set("NUMERO_LICITACAO_2", bidding)
            .set("FONTE", row.text("VINCODIGO_TCE"))
            .set("ORDENADOR", authoriser);
        job.write(rec);
    };
    while (job.next(q)) {
        if (row.value("EMPENHOS").toInt() <= 1) {
            writeCommitment(row.text("PRODU"));
            continue;
        }
        SqlStatement histories = historiesOfGroup;
        QVariantList values = histories.values();
        for (int i = 0; i < int(std::size(commitmentColumns)); ++i)
            values << q.value(i);
        histories = SqlStatement(histories.text(), values);
        QSqlQuery group = job.select(histories);
        while (group.next())
            writeCommitment(columnText(group.value(0)));
        if (group.lastError().isValid())
            throw ExportFailure(databaseError(group.lastError()));
    }
    job.finishRows();
    logCommitmentsLeftOut(job);
    logRegisterUnitsLeftOut(job, UnitRegister::Authorisers);
}

void writeEmpenhoEstorno(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // Annulments of commitments carried over from earlier years (allocation
    // account 3211...) go to EstornoRestos.txt only, as settlements and
    // payments of those commitments stay out of the year's files.
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE,
               (SELECT D.NEMPG FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS NUMEST,
               A.NEMPG, A.DATAE, A.VADEM, A.PRODU, A.DTLIQ
          FROM DESPES A
          INNER JOIN DESDIS B     ON B.FICHA = A.FICHA
          INNER JOIN DESFOR C     ON C.CODIF = A.CODIF
          LEFT  JOIN TABUNIDADE T ON T.CODLO = B.CODLO
         WHERE A.VADEM < 0 AND B.EXTRA = 'N'
           AND )sql" + ownYearAccount("B.BALCO") +
        v.entityCondition("B.EMPRESA") + " AND " + v.monthCondition("A.DATAE"));
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        QString history = TIRA_QUEBRA(row.text("PRODU"));
        if (row.text("PRODU").isEmpty())
            history = QStringLiteral("NAO INFORMADO");
        rec.fromRow(row)
            .set("EXERCICIO", v.mexer())
            .set("VADEM", -row.value("VADEM").toDouble())
            .set("HISTORICO", history);
        job.write(rec);
    }
    job.finishRows();
}
