/*
 * Writes the files that relate local revenue and expense codes to the court's codes (COD_TCE).
 * Each writer first runs a count pre-check: when rows lack a relation, it shows a message, stops
 * the run and writes no rows for this file. Otherwise only rows flagged EXP_TCE = 'S' are written.
 * Each COD_TCE is checked against the court's list, which CourtCodes loads from the
 * table-definition folder on first use. A bad code is logged but its row is still written, with
 * the account code passed through accountCode together with the row's entity.
 */
#include "export/writers/RelationFiles.h"

#include "dataset/ClientDataset.h"
#include "dataset/DataPacket.h"
#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "export/chart/ChartOfAccounts.h"
#include "sagres/FieldFormat.h"
#include "sagres/RecordBuilder.h"
#include "sagres/RowValues.h"
#include "shell/SystemPaths.h"
#include "shell/UserDialogs.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <optional>

namespace {

// Compared with EXP_TCE to pick the rows flagged for export.
const QString exported = QStringLiteral("S");

// The court// The court's list of valid codes for one file, read from the table-definition
// folder the first time a row needs it. Without the file no code is checked:
// installations that never downloaded the auxiliary tables still export.
class CourtCodes {
public:
    // Construction reads nothing; the list is loaded on the first call to accepts.
    explicit CourtCodes(const char* fileName) : m_fileName(QString::fromLatin1(fileName)) {}

    // False only when the list is there and the code is not in it.
    bool accepts(const QString& code) {
        // load sets m_loaded first, so a missing file is looked for only once per list.
        if (!m_loaded)
            load();
        // An absent list accepts everything. A list that loaded with no codes rejects every code.
        return !m_codes || m_codes->contains(code);
    }

private:
    void load() {
        m_loaded = true;
        // The file name is appended directly to the folder path returned for "TD".
        const QString path = CAMINHO_SISTEMA(QStringLiteral("TD")) + m_fileName;
        if (!QFileInfo::exists(path))
            return;
        // A list that cannot be read would let every code through unchecked:
        // the run ends instead, naming the file to download again.
        ClientDataset list;
        QString error;
        if (!DataPacket::loadFromFile(path, list, &error))
            throw ExportFailure(QStringLiteral("Arquivo XML do SAGRES inválido: ") + path +
                                QStringLiteral(": ") + error);
        const int codigo = list.fieldIndex(QStringLiteral("CODIGO"));
        if (codigo < 0)
            throw ExportFailure(QStringLiteral("Arquivo XML do SAGRES sem o campo CODIGO: ") + path);
        QSet<QString> codes;
        for (int row = 0; row < list.recordCount(); ++row)
            codes.insert(columnText(list.valueAt(row, codigo)));
        m_codes = std::move(codes);
    }

    QString m_fileName;
    bool m_loaded = false;
    // nullopt means no file was found, which is kept apart from a file with an empty list.
    std::optional<QSet<QString>> m_codes;
};

// Runs a pre-check count; above zero, tells the user and stops the run after this file.
bool relationsMissing(ExportFileJob& job, const SqlStatement& countSql, const QString& message) {
    // Reads the first column of the first row. No row and no error counts as zero, and a database
    // error ends the run.
    QSqlQuery q = job.select(countSql);
    qlonglong total = 0;
    if (q.next())
        total = q.value(0).toLongLong();
    else if (q.lastError().isValid())
        throw ExportFailure(databaseError(q.lastError()));
    // A zero or negative count means nothing is missing.
    if (total <= 0)
        return false;
    showMessage(message, QStringLiteral("ATENÇÃO"), MsgIcon::Information);
    // The run is stopped and true is returned, so the caller returns before selecting rows or
    // calling finishRows.
    job.stopRun();
    return true;
}

// Builds the user's message with "\r" as line breaks, putting `kind` and `menuItem` into the fixed
// text.
QString missingRelationMessage(const QString& kind, const QString& menuItem) {
    return QStringLiteral("Existem Registro Sem Relacionamento de ") + kind +
           QStringLiteral(" \r\rCaso tenha Efetuado o Relacionamento Anteriormente basta acessar o Menu "
                          ">>\rRelacionamento das Tabelas >>\r        ") +
           menuItem +
           QStringLiteral(
               "\rentão Será Exibido a Mensagem: \r        Informações Salvas Com Sucesso!\r\rCaso "
               "não tenha Relacionado Ainda Será Necessário Relacionar...");
}

// Files 9 and 10 differ only in their queries, list and texts.
struct ExtraFile {
    // This holds the count query for relationsMissing. rowsSql must return EXP_TCE, BALCO, COD_TCE
    // and EMPRESA, the columns writeExtra reads.
    SqlStatement precheckSql;
    SqlStatement rowsSql;
    const char* listFile;
    QString message;
    QString tipo;
    QString codeError; // COD_TCE empty
    QString listError; // COD_TCE not in the court's list
    QString solucao;
};

void writeExtra(ExportFileJob& job, const ExtraFile& f) {
    if (relationsMissing(job, f.precheckSql, f.message))
        return;
    CourtCodes codes(f.listFile);
    QSqlQuery q = job.select(f.rowsSql);
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        // For revenue extra the query already filters on the flag, so this skips nothing there.
        if (row.text("EXP_TCE") != exported)
            continue;
        const QString balco = row.text("BALCO");
        const QString codTce = row.text("COD_TCE");
        // A row with an empty BALCO is logged without an ID and still written.
        if (balco.isEmpty())
            job.error(f.tipo, {}, QStringLiteral("CODIGO DA CONTA CONTABIL INVALIDO"), f.solucao);
        // An empty COD_TCE is logged without consulting the list. A non-empty one is looked up as
        // digits only.
        if (codTce.isEmpty())
            job.error(f.tipo, balco, f.codeError, f.solucao);
        else if (!codes.accepts(SO_NUMEROS(codTce)))
            job.error(f.tipo, balco, f.listError, f.solucao);
        // The record is cleared and not filled from the row, so only BALCO and COD_TCE are set,
        // and nothing from the previous row carries over.
        rec.clear();
        // BALCO is converted with the row's entity read as an integer. COD_TCE is written as read,
        // not reduced to digits.
        rec.set("BALCO", accountCode(balco, row.value("EMPRESA").toLongLong())).set("COD_TCE", codTce);
        job.write(rec);
    }
    job.finishRows();
}

} // namespace

// Writes one relationship per revenue code. The name of each code is looked up through a prepared
// query, and both code and SAGRES code are written as digits.
void writeRelacionamentoReceitaOrcamentaria(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // Both queries use the same RECEITA_NIVEL period, so the pre-check and the rows cover the same
    // data.
    const SqlStatement levels =
        "RECEITA_NIVEL(" + boundValue(v.period.first) + ", " + boundValue(v.period.last) + ") A";
    const SqlStatement entity = v.entityCondition(QStringLiteral("R.EMPRESA"));
    // clang-format off
    if (relationsMissing(job, R"sql(
        SELECT COUNT(*) AS TOT
          FROM )sql" + levels + R"sql(
          INNER JOIN RECDIS R ON R.FICHA = A.FICHA
         WHERE A.N6 <> '')sql" + entity + " AND R.EXP_TCE = 'S' AND R.COD_TCE IS NULL",
                         missingRelationMessage(QStringLiteral("Receita Orçamentária"),
                                                QStringLiteral("11. Relacionamento Receita Orçamentária"))))
        return;

    // CONTAB is '111', then N6's first character, '0' and N6's second: N6 "1234…" gives "111102".
    // GROUP BY 1, 2, 3, 6, 7 groups on N6, COD_TCE, CONTAB, EXP_TCE and EMPRESA. A group is kept
    // when either sum, rounded to two decimals, is not zero.
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT SUBSTRING(COALESCE(A.N6,'') FROM 1 FOR 10) AS N6,
               SUBSTRING(COALESCE(R.COD_TCE,'') FROM 1 FOR 10) AS COD_TCE,
               ('111' || SUBSTRING(COALESCE(A.N6,'') FROM 1 FOR 1) || '0' ||
                SUBSTRING(COALESCE(A.N6,'') FROM 2 FOR 1)) AS CONTAB,
               SUM(A.ORCADA_INICIAL), SUM(A.MES), R.EXP_TCE, R.EMPRESA
          FROM )sql" + levels + R"sql(
          INNER JOIN RECDIS R ON R.FICHA = A.FICHA
         WHERE A.N6 <> '')sql" + entity + R"sql(
         GROUP BY 1, 2, 3, 6, 7
        HAVING CAST(SUM(A.ORCADA_INICIAL) AS NUMERIC(14,2)) <> 0
            OR CAST(SUM(A.MES) AS NUMERIC(14,2)) <> 0)sql");
    // clang-format on

    // The revenue's name, asked per code written. The code is bound, never
    // pasted into the statement.
    QSqlQuery names(job.database());
    // The statement is prepared once, forward-only, and run again for each code written.
    names.setForwardOnly(true);
    if (!names.prepare(
            QStringLiteral("SELECT DISTINCT N6.NOMRE AS NOME6 FROM RECDIS R LEFT JOIN RECTAB N6 ON "
                           "N6.CODRE=SUBSTRING(R.CODRE FROM 1 FOR 10)||'.00'  WHERE SUBSTRING(R.CODRE "
                           "FROM 1 FOR 10) = ?")))
        throw ExportFailure(databaseError(names.lastError()));
    auto nameOf = [&names](const QString& n6) {
        names.addBindValue(n6);
        if (!names.exec())
            throw ExportFailure(databaseError(names.lastError()));
        QString name;
        // A code with no name gives an empty name. lastError tells that case apart from a failed
        // fetch.
        if (names.next())
            name = columnText(names.value(0));
        else if (names.lastError().isValid())
            throw ExportFailure(databaseError(names.lastError()));
        // Releasing the result lets the next exec of the same prepared statement start afresh.
        names.finish();
        return name;
    };

    const QString tipo = QStringLiteral("RELACIONAMENTO RECEITA ORÇAMENTÁRIA");
    const QString solucao = QStringLiteral(
        "INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 11. RELACIONAMENTO RECEITA ORÇAMENTÁRIA");
    CourtCodes codes("VODAV_RECEITAORC_2010.XML");
    // SAGRES takes one relationship per revenue code: the first row of a code
    // (its SAGRES code and entity) is the one written.
    QSet<QString> written;
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        if (row.text("EXP_TCE") != exported)
            continue;
        const QString n6 = row.text("N6");
        // Rows after the first for the same N6, even with another COD_TCE or entity, are skipped
        // without being logged.
        if (written.contains(n6))
            continue;
        const QString codTce = row.text("COD_TCE");
        // Either error is logged and the row is still written.
        if (codTce.isEmpty())
            job.error(tipo, n6, QStringLiteral("CODIGO DA RECEITA INVALIDO"), solucao);
        else if (!codes.accepts(SO_NUMEROS(codTce)))
            job.error(tipo, n6, QStringLiteral("CODIGO RELACIONADO DA RECEITA INVALIDO"), solucao);
        rec.clear();
        // The name is looked up with the unstripped N6, because the lookup compares against the
        // raw first ten characters of CODRE.
        rec.set("N6", SO_NUMEROS(n6))
            .set("NOME6", nameOf(n6))
            .set("COD_TCE", SO_NUMEROS(codTce))
            .set("CONTAB", accountCode(row.text("CONTAB"), row.value("EMPRESA").toLongLong()));
        job.write(rec);
        // The code is recorded only after its record is written.
        written.insert(n6);
    }
    job.finishRows();
}

// The pre-check counts flagged extra revenue records with no COD_TCE. The rows query already
// limits itself to flagged records. The RECTAB join keeps only records whose CODRE is in RECTAB.
void writeRelacionamentoReceitaExtra(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    const QString solucao = QStringLiteral(
        "INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA");
    const SqlStatement entity = v.entityCondition(QStringLiteral("RECDIS.EMPRESA"));
    // clang-format off
    writeExtra(job,
               {R"sql(
        SELECT COUNT(*) AS TOT
          FROM RECDIS
          INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
         WHERE RECDIS.EXTRA = 'S')sql" + entity + " AND RECDIS.EXP_TCE = 'S' AND RECDIS.COD_TCE IS NULL",
                R"sql(
        SELECT DISTINCT RECDIS.COD_TCE, RECDIS.BALCO, RECDIS.EMPRESA, RECDIS.EXP_TCE
          FROM RECDIS
          INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE
         WHERE RECDIS.EXTRA = 'S')sql" + entity + R"sql( AND RECDIS.EXP_TCE = 'S'
         GROUP BY RECDIS.COD_TCE, RECDIS.BALCO, RECDIS.EMPRESA, RECDIS.EXP_TCE)sql",
                     // clang-format on
                     "VODAV_RECEITAEXT_2010.XML",
                     missingRelationMessage(QStringLiteral("Receita Extra"),
                                            QStringLiteral("09. Relacionamento Receita Extra")),
                     QStringLiteral("RELACIONAMENTO RECEITA EXTRA"),
                     QStringLiteral("CODIGO DA RECEITA EXTRA INVALIDO"),
                     QStringLiteral("CODIGO RELACIONADO DA RECEITA INVALIDO"), solucao});
}

// The pre-check counts flagged extra expense allocations with no COD_TCE. The TABUNIDADE join in
// both queries keeps only allocations whose CODLO is in TABUNIDADE.
void writeRelacionamentoDespesaExtra(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    const QString solucao = QStringLiteral(
        "INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA");
    // Here the export flag is tested row by row, not in the query.
    const SqlStatement entity = v.entityCondition(QStringLiteral("DESDIS.EMPRESA"));
    // clang-format off
    writeExtra(job,
               {R"sql(
        SELECT COUNT(*) AS TOT
          FROM DESDIS
          INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO
         WHERE DESDIS.EXTRA = 'S' AND DESDIS.EXP_TCE = 'S')sql" + entity + " AND DESDIS.COD_TCE IS NULL",
                R"sql(
        SELECT DISTINCT DESDIS.COD_TCE, DESDIS.BALCO, DESDIS.EMPRESA, DESDIS.EXP_TCE
          FROM DESDIS
          INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO
         WHERE DESDIS.EXTRA = 'S')sql" + entity + R"sql(
         GROUP BY DESDIS.COD_TCE, DESDIS.BALCO, DESDIS.EMPRESA, DESDIS.EXP_TCE)sql",
                     // clang-format on
                     "VODAV_DESPESAEXT_2010.XML",
                     missingRelationMessage(QStringLiteral("Despesa Extra"),
                                            QStringLiteral("10. Relacionamento Despesa Extra")),
                     QStringLiteral("RELACIONAMENTO DESPESA EXTRA"),
                     QStringLiteral("CODIGO DA DESPESA EXTRA INVALIDO"),
                     QStringLiteral("CODIGO RELACIONADO DA DESPESA INVALIDO"), solucao});
}
