// Carried-over commitment files: RestosInscritos.txt (22), the commitments of
// earlier years still to be paid on 1 January; EstornoRestos.txt (23), their
// cancellations in the month; PagamentosRestos.txt (24), their payments; and
// RetencaoRestos.txt (25), what was withheld from those payments.
//
// A commitment is carried over when its allocation's ledger account begins
// with 3211. Its unit and classification are those of its own year (the
// *_ANT columns of DESPES), which is what the court registered back then.
#include "export/writers/CarriedOverFiles.h"

#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "export/chart/AccountClassifiers.h"
#include "export/writers/CommitmentRules.h"
#include "export/writers/FileLookup.h"
#include "sagres/FieldFormat.h"
#include "sagres/RecordBuilder.h"
#include "sagres/RowValues.h"

#include <QSqlError>
#include <initializer_list>

namespace {
const QString restosTag = QStringLiteral("RESTOSINSCRITOS");

// A per-row look-up: prepared once, run with the row's values bound, read
// as the first column of its first row (empty when there is none). Only the
// history of RestosInscritos.txt is read this way: it is found through the
// suite's own index on the commitment number, a few rows per line, in the
// January export only; every other look-up is read once per file
// (FileLookup).
class FirstValue {
public:
    FirstValue(const QSqlDatabase& db, const QString& sql) : m_query(db) {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(sql))
            fail();
    }

    QString text(std::initializer_list<QVariant> values) {
        int i = 0;
        for (const QVariant& v : values)
            m_query.bindValue(i++, v);
        if (!m_query.exec())
            fail();
        if (!m_query.next()) {
            if (m_query.lastError().isValid())
                fail();
            return {};
        }
        const QString value = columnText(m_query.value(0));
        m_query.finish();
        return value;
    }

private:
    [[noreturn]] void fail() const { throw ExportFailure(databaseError(m_query.lastError())); }

    QSqlQuery m_query;
};

// Commitment type of a carried-over commitment: its own type, and "EX" (the
// suite's mark of a carried-over commitment) as an ordinary one.
QString carriedOverType(const QString& tpem) {
    if (tpem == QLatin1String("EX"))
        return QStringLiteral("1");
    return commitmentType(tpem);
}
} // namespace

void writeRestosInscritos(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // What was carried over is stated once, as it stood on 1 January.
    if (!v.period.isJanuary()) {
        job.noRows();
        return;
    }
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT D.CODLO_ANT, B.EMPRESA, T.CODAUDESP AS UNIDADE,
               SUBSTRING(D.CODLO_ANT FROM 2 FOR 5) AS CODLO,
               SUBSTRING(D.CFPRO_ANT FROM 1 FOR 2) AS FUNCAO,
               SUBSTRING(D.CFPRO_ANT FROM 4 FOR 3) AS SUBFUNCAO,
               SUBSTRING(D.CFPRO_ANT FROM 8 FOR 4) AS PROGRAMA,
               SUBSTRING(D.CFPRO_ANT FROM 13 FOR 4) AS PROJATIV,
               SUBSTRING(D.CATEC_ANT FROM 1 FOR 1) AS CATEGORIA,
               SUBSTRING(D.CATEC_ANT FROM 3 FOR 1) AS GRUPO,
               SUBSTRING(D.CATEC_ANT FROM 5 FOR 2) AS MODALIDADE,
               SUBSTRING(D.CATEC_ANT FROM 8 FOR 2) AS ELEMENTO,
               SUBSTRING(D.CATEC_ANT FROM 11 FOR 2) AS DESDOBRO,
               D.LICIT, D.NUMLIC, D.NEMPG, D.TPEM, D.DATAE, F.INSMF, F.CODIF, V.VINCODIGO_TCE,
               SUM(D.VADEM) AS VADEM, SUM(A.PROCESSADO) AS PROCESSADO,
               SUM(A.NPROCESSADO) AS NPROCESSADO
          FROM CALCULA_APAGAR()sql" + boundValue(v.period.first) + R"sql() A
          INNER JOIN DESDIS B     ON B.FICHA = A.FICHA
          INNER JOIN DESPES D     ON D.PKEMP = A.PKEMP
          INNER JOIN DESFOR F     ON F.CODIF = A.CODIF
          INNER JOIN VINCODIGO V  ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO
          LEFT  JOIN TABUNIDADE T ON T.CODLO = D.CODLO_ANT
         WHERE )sql" + carriedOverAccount("B.BALCO") + " AND A.VADEM > 0" +
        v.entityCondition("B.EMPRESA") + R"sql(
         GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21)sql");
    // clang-format on
    const RowValues row(q);

    // The CPF of each unit's expense authoriser: the first authoriser row of
    // the unit, in the order the register stores them, whose agent exists.
    // clang-format off
    const FileLookup authoriserCpf(job.select(R"sql(
        SELECT Z.UNIDADE,
               (SELECT X.CPF FROM VODAV_AGENTEPOLITICO X WHERE X.CODIGO = Z.CODIGO_AG) AS AG_CPF
          FROM VODAV_ORDENADOR Z
         WHERE EXISTS (SELECT 1 FROM VODAV_AGENTEPOLITICO X WHERE X.CODIGO = Z.CODIGO_AG))sql"),
                                   1, FileLookup::NullKey::NoMatch);
    // clang-format on
    // Commitment numbers repeat across the years a commitment may come from,
    // and the year's own commitments reuse them: the row of that number and
    // date, not an annulment, is the commitment itself.
    FirstValue history(job.database(),
                       QStringLiteral("SELECT FIRST 1 CAST(SUBSTRING(PRODU FROM 1 FOR 510) AS VARCHAR (510)) "
                                      "PRODU FROM DESPES WHERE NEMPG = ? ORDER BY CASE WHEN DATAE = ? AND "
                                      "VADEM > 0 THEN 0 ELSE 1 END"));

    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        const QString unidade = row.text("UNIDADE");
        const QString nempg = row.text("NEMPG");
        const QString categoria = row.text("CATEGORIA");
        const QString grupo = row.text("GRUPO");
        const QString modalidade = row.text("MODALIDADE");
        const QString elemento = row.text("ELEMENTO");
        const QString funcao = row.text("FUNCAO");
        const QString subfuncao = row.text("SUBFUNCAO");
        const QString programa = row.text("PROGRAMA");
        const QString projativ = row.text("PROJATIV");
        const QString codif = row.text("CODIF");
        const QVariant datae = row.value("DATAE");

        const QVariantList* cpf = authoriserCpf.find({unidade});
        const QString authoriser = cpf ? CAMPO_NUMERO(LIMPA_TEXTO(columnText(cpf->first())), 11) : QString();
        QString bidding = biddingNumber(row.text("NUMLIC"));

        // A former unit beginning with 99 is no budget unit of the court; the
        // other checks wait until the accountant has corrected it.
        const bool unitInvalid = row.text("CODLO_ANT").left(2) == QLatin1String("99");
        if (unitInvalid)
            job.error(
                restosTag, nempg + QLatin1Char('/') + row.text("EMPRESA"),
                QStringLiteral("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"),
                QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA A "
                               "UNIDADE ORÇAMENTÁRIA"));

        bool noDocument = false;
        const QString creditor = creditorDocument(isPersonnelNature(categoria, grupo, modalidade, elemento),
                                                  row.text("INSMF"), codif, &noDocument);
        if (noDocument && !unitInvalid)
            job.error(restosTag, codif, QStringLiteral("CPF/CNPJ CREDOR INVALIDO"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));

        if (!unitInvalid) {
            if (LIMPA_TEXTO(authoriser).trimmed().isEmpty())
                job.error(
                    restosTag, row.text("CODLO"), QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
                    QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE "
                                   "ORDENADORES DE DESPESA"));
            if (funcao.isEmpty() || subfuncao.isEmpty() || programa.isEmpty() || projativ.isEmpty())
                job.error(
                    restosTag, nempg, QStringLiteral("EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"),
                    QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > 7 > 9 (CLIQUE EM MANUTENCAO "
                                   "TIPO)"));
        }

        const QString modality = biddingModality(row.text("LICIT"));
        // Dispensed bids and those of no known modality carry no number.
        if (modality == QLatin1String("9") || modality == QLatin1String("6"))
            bidding.clear();
        else
            bidding = CAMPO_NUMERO(bidding, 9);

        const QString produ = history.text({row.value("NEMPG"), datae});

        rec.fromRow(row)
            .set("ANO", datae)
            .set("MODALIDADE_LICITACAO", modality)
            .set("NUMERO_LICITACAO", ZEROS_ESQUERDA(bidding, 9))
            .set("TIPO", carriedOverType(row.text("TPEM")))
            .set("HISTORICO", LIMPA_TEXTO(TIRA_QUEBRA(produ)))
            .set("CREDOR", creditor)
            .set("CLASSE_OBJETO", objectClass(grupo, elemento))
            .set("FONTE", row.text("VINCODIGO_TCE"))
            .set("ORDENADOR", authoriser)
            .set("NUMERO_LICITACAO_2", bidding);
        job.write(rec);
    }
    job.finishRows();
}

void writeEstornoRestos(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE,
               (SELECT D.NEMPG FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS NUMEST,
               (SELECT D.DATAE FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS DATAE,
               (SELECT D.DTLIQ FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS DTLIQ,
               A.NEMPG, A.DATAE AS DATAEST, A.VADEM, A.PRODU, A.DTLIQ AS DTLIQEST
          FROM DESPES A
          INNER JOIN DESDIS B     ON B.FICHA = A.FICHA
          LEFT  JOIN TABUNIDADE T ON T.CODLO = A.CODLO_ANT
         WHERE A.VADEM < 0 AND )sql" + v.monthCondition("A.DATAE") +
        v.entityCondition("B.EMPRESA") + " AND " + carriedOverAccount("B.BALCO"));
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        const QString produ = row.text("PRODU");
        rec.fromRow(row)
            .set("ANO", row.value("DATAE"))
            .set("HISTORICO", produ.isEmpty() ? QStringLiteral("NAO INFORMADO") : TIRA_QUEBRA(produ));
        job.write(rec);
    }
    job.finishRows();
}

void writePagamentosRestos(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    const SqlStatement from = R"sql(
          FROM RATEIO_PAGAMENTO A
          INNER JOIN DESPES B     ON B.PKEMP = A.PKEMP
          INNER JOIN DESDIS C     ON C.FICHA = B.FICHA
          INNER JOIN DESCON D     ON A.CONTA = D.CONTA
          INNER JOIN VINCODIGO V  ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO
          LEFT  JOIN TABUNIDADE T ON T.CODLO = B.CODLO_ANT
         WHERE )sql" + v.monthCondition("A.DTLAN") + v.entityCondition("C.EMPRESA") +
        " AND " + carriedOverAccount("C.BALCO");
    const QString document = R"sql(,
               CASE WHEN A.NUMSUB = 0
                    THEN (SELECT FIRST 1 G.DOCUM FROM DESPES G WHERE G.PKEMP = A.PKEMP)
                    ELSE (SELECT FIRST 1 H.DOC FROM DESSUB H WHERE H.PKEMP = A.PKEMP)
               END AS NRNOTA)sql";
    // Cash has no account number at the court: twelve zeros and type 1.
    QSqlQuery q = job.select(R"sql(
        SELECT T.CODAUDESP AS UNIDADE, A.NEMPG, A.ID, A.DTLAN, A.VALOR, A.CONTA, D.BALCO,
               A.CHEQN, B.DATAE, D.CLASSPI, V.VINCODIGO_TCE)sql" + document + from + R"sql(
           AND (NOT D.BALCO LIKE '3111%' OR D.BALCO IS NULL)
        UNION ALL
        SELECT T.CODAUDESP AS UNIDADE, A.NEMPG, A.ID, A.DTLAN, A.VALOR,
               CAST('000000000000' AS VARCHAR(12)) AS CONTA, D.BALCO, A.CHEQN, B.DATAE,
               CAST('1' AS VARCHAR(2)), V.VINCODIGO_TCE)sql" + document + from + R"sql(
           AND D.BALCO LIKE '3111%'
         ORDER BY 2)sql");
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        rec.fromRow(row)
            .set("ANO", row.value("DATAE"))
            .set("CONTA", row.text("CONTA").trimmed())
            .set("ZEROS_11", QStringLiteral("0"))
            .set("ZEROS_3", QStringLiteral("0"))
            .set("ZEROS_6", QStringLiteral("0"))
            .set("ZEROS_12", QStringLiteral("0"))
            .set("FONTE", row.text("VINCODIGO_TCE"))
            .set("TIPO_CONTA", CODIGO_TIPO_CONTA(row.text("BALCO"), row.text("CLASSPI")));
        job.write(rec);
    }
    job.finishRows();
}

void writeRetencaoRestos(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    // The month's withholdings on carried-over commitments.
    const QString withheldFrom = R"sql(
          FROM RECEIT A
          INNER JOIN DESPES B     ON B.PKEMP = A.PKEMP
          LEFT  JOIN DESDIS C     ON C.FICHA = B.FICHA)sql";
    const SqlStatement withheldWhere = R"sql(
         WHERE )sql" + v.monthCondition("A.DTLAN") + v.entityCondition("C.EMPRESA") +
        " AND " + carriedOverAccount("C.BALCO");
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, SUM(A.VAREC) AS VAREC)sql" +
        withheldFrom + R"sql(
          LEFT  JOIN RECDIS D     ON D.FICHA = A.FICHA
          LEFT  JOIN TABUNIDADE T ON T.CODLO = B.CODLO_ANT)sql" + withheldWhere + R"sql(
         GROUP BY T.CODAUDESP, B.NEMPG, A.PKEMP, B.DATAE)sql");

    // The payment share each commitment's withholding paid: the first of the
    // month's shares whose cheque is 'DESCONTO'.
    const FileLookup paymentId(job.select(R"sql(
        SELECT R.PKEMP, R.ID
          FROM RATEIO_PAGAMENTO R
         WHERE )sql" + v.monthCondition("R.DTLAN") + " AND R.CHEQN = 'DESCONTO'"),
                               1, FileLookup::NullKey::NoMatch);
    // The revenue code of each commitment's first revenue posting, of any
    // date: the commitments withheld from are listed once, and their
    // postings read in the order they are stored.
    const FileLookup revenueCode(job.select(R"sql(
        SELECT K.PKEMP, D.CODRE
          FROM (SELECT DISTINCT A.PKEMP)sql" + withheldFrom + withheldWhere + R"sql() K
          LEFT JOIN RECEIT R ON R.PKEMP = K.PKEMP
          LEFT JOIN RECDIS D ON D.FICHA = R.FICHA)sql"),
                                 1, FileLookup::NullKey::NoMatch);
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        const QVariant pkemp = row.value("PKEMP");
        // ISS (1113.05) and income tax withheld at source (1112.04) have
        // types of their own; any other withholding is type 5.
        const QString codre = revenueCode.text({pkemp}).left(7);
        QString tipo = QStringLiteral("5");
        if (codre == QLatin1String("1113.05"))
            tipo = QStringLiteral("1");
        else if (codre == QLatin1String("1112.04"))
            tipo = QStringLiteral("2");

        rec.fromRow(row).set("ANO", row.value("DATAE")).set("ID", paymentId.text({pkemp})).set("TIPO", tipo);
        job.write(rec);
    }
    job.finishRows();
}
