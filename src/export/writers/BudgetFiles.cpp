// Budget structure files: Orcamento.txt (1), UnidadeOrcamentaria.txt (2),
// Programas.txt (3), Acao.txt (4) and Dotacao.txt (5).
//
// In January files 2 to 5 send everything; in the other months only the rows
// inserted (DT_INSERIR) within the month.
#include "export/ExportFileJob.h"
#include "export/ExportFiles.h"
#include "export/ExportRun.h"
#include "export/writers/LeftOutRows.h"
#include "export/writers/Writers.h"
#include "sagres/FieldFormat.h"
#include "sagres/RecordBuilder.h"
#include "sagres/RowValues.h"

#include <QSet>
#include <QSqlError>

namespace {
// Every error in writeOrcamento is logged under this type; the two solutions below point the
// accountant to the LDO or PPA screen, and a missing register gets the LDO one.
const QString ppaLdo = QStringLiteral("PPA/LDO");
const QString ldoSolution = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");
const QString ppaSolution = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");

// " AND <column> in the month", empty in January: the other months send only
// the rows inserted within them.
SqlStatement insertedInMonth(const ExportRunValues& v, const QString& column) {
    // In January this returns an empty statement, so files 2 to 5 send every row; in any other
    // month it appends " AND " plus the month condition on the column. For example, in March
    // writeProgramas's "WHERE 1 = 1" becomes "WHERE 1 = 1 AND <March condition on A.DT_INSERIR>".
    // That is why those queries open with "WHERE 1 = 1": the appended AND always has something to
    // follow.
    if (v.period.isJanuary())
        return {};
    return " AND " + v.monthCondition(column);
}
} // namespace

// Writes a single record built from the multi-year plan row, with the budget guidelines law and
// date read through sub-selects on the same table.
void writeOrcamento(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // The budget guidelines law is read with FIRST 1 like the multi-year plan's
    // row: a second 'NV' LDO row would otherwise make the sub-selects fail
    // ("multiple rows in singleton select") and end the whole run.
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT P.LEI, P.DTAPROV AS DTVIGENCIA_PPA,
               (SELECT FIRST 1 P.LEI FROM PPA_CADASTRO P
                 WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'LDO') AS LEI_LDO,
               (SELECT FIRST 1 P.DTAPROV FROM PPA_CADASTRO P
                 WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'LDO') AS DTVIGENCIA_LDO
          FROM PPA_CADASTRO P
         WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'PPA')sql");
    // clang-format on
    const RowValues row(q);
    // Without a PPA row nothing is written. A missing LDO row alone does not land here: its
    // sub-selects return NULL, and the checks below log it.
    if (!job.next(q)) {
        job.error(ppaLdo, {}, QStringLiteral("CADASTRO NÃO ENCONTRADO"), ldoSolution);
        job.noRows();
        return;
    }
    // Only the first row read is used; any further PPA 'NV' rows are never fetched.
    job.rowsFound();
    const QDate ppaDate = row.value("DTVIGENCIA_PPA").toDate();
    const QDate ldoDate = row.value("DTVIGENCIA_LDO").toDate();
    const QString lei = row.text("LEI");
    const QString leiLdo = row.text("LEI_LDO");
    // Each check only logs an error. The record is still written, so all four errors can appear
    // alongside one line of the file.
    if (!DATA_VALIDA(ppaDate))
        job.error(ppaLdo, {}, QStringLiteral("DATA DA APROVAÇÃO DO PPA INVALIDA"), ppaSolution);
    if (!DATA_VALIDA(ldoDate))
        job.error(ppaLdo, {}, QStringLiteral("DATA DA APROVAÇÃO DA LDO INVALIDA"), ldoSolution);
    if (lei.trimmed().isEmpty())
        job.error(ppaLdo, {}, QStringLiteral("NUMERO DA LEI ORCAMENTARIA INVALIDO"), ppaSolution);
    if (leiLdo.trimmed().isEmpty())
        job.error(ppaLdo, {}, QStringLiteral("NUMERO DA LEI LDO INVALIDO"), ldoSolution);

    RecordBuilder rec(job.file().layout);
    // The law fields are the number passed through CAMPO_NUMERO with width 4, followed by the
    // exercise year.
    rec.set("EXERCICIO", v.mexer())
        .set("DTVIGENCIA_PPA", ppaDate)
        .set("LEI", CAMPO_NUMERO(lei, 4) + v.mexer())
        .set("DTVIGENCIA_LDO", ldoDate)
        .set("LEI_LDO", CAMPO_NUMERO(leiLdo, 4) + v.mexer());
    job.write(rec);
}

void writeUnidadeOrcamentaria(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // The entity condition and the month filter are appended to each of the three UNION branches,
    // so every source of units obeys both. UNION, unlike UNION ALL, drops rows repeated across the
    // branches.
    const SqlStatement tail =
        v.entityCondition(QStringLiteral("D.EMPRESA")) + insertedInMonth(v, QStringLiteral("T.DT_INSERIR"));
    // clang-format off
    const QString columns = R"sql(
               T.CODAUDESP AS "UNIDADE",
               CAST(SUBSTRING(COALESCE(T.NOME,'') FROM 1 FOR 60) AS VARCHAR(60)) AS "NOME",
               CAST(SUBSTRING(COALESCE(A.CPF,'') FROM 1 FOR 15) AS VARCHAR(15)) AS "CPF",
               CAST(COALESCE(E.CODAUDESP,'0') AS INTEGER) AS "CODAUDESP")sql";
    // A manager whose unit is empty or not a number matches no unit (logged below).
    const QString managers = QStringLiteral(R"sql(
          LEFT  JOIN VODAV_GESTOR G         ON %1 = T.CODAUDESP
          LEFT  JOIN VODAV_AGENTEPOLITICO A ON A.CODIGO  = G.CODIGO_AG)sql")
                                 .arg(registerUnitNumber(QStringLiteral("G.UNIDADE")));
    // The units of the year's allocations, those of the commitments' former
    // units and those of the commitments carried over and still to be paid.
    const SqlStatement sql = R"sql(
        SELECT DISTINCT T.CODLO AS "CODLO",)sql" + columns + R"sql(
          FROM TABUNIDADE T
          INNER JOIN DESDIS D               ON D.CODLO   = T.CODLO
          INNER JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA)sql" + managers + R"sql(
         WHERE D.EXTRA = 'N' AND NOT T.CODLO IS NULL AND T.CODLO <> '')sql" + tail + R"sql(
        UNION
        SELECT DISTINCT P.CODLO_ANT AS "CODLO",)sql" + columns + R"sql(
          FROM DESPES P
          INNER JOIN TABUNIDADE T           ON T.CODLO   = P.CODLO_ANT
          LEFT  JOIN DESDIS D               ON D.FICHA   = P.FICHA
          LEFT  JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA)sql" + managers + R"sql(
         WHERE NOT E.EMPRESA IS NULL AND NOT P.CODLO_ANT IS NULL AND P.CODLO_ANT <> '')sql" + tail + R"sql(
        UNION
        SELECT DISTINCT P.CODLO_ANT AS "CODLO",)sql" + columns + R"sql(
          FROM CALCULA_APAGAR()sql" + boundValue(v.period.first) + R"sql() C
          INNER JOIN DESDIS D               ON D.FICHA   = C.FICHA
          INNER JOIN DESPES P               ON P.PKEMP   = C.PKEMP
          LEFT  JOIN TABUNIDADE T           ON T.CODLO   = P.CODLO_ANT
          LEFT  JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA)sql" + managers + R"sql(
         WHERE )sql" + carriedOverAccount("D.BALCO") + R"sql( AND C.VADEM > 0
           AND NOT P.CODLO_ANT IS NULL AND P.CODLO_ANT <> '')sql" + tail;
    // clang-format on

    // The SAGRES unit codes of the year, read once for the whole file instead
    // of one look-up per row.
    QSet<QString> unitCodes;
    {
        // This is read with codes.next() rather than job.next(), since it is a side query and not
        // the file's own rows.
        QSqlQuery codes = job.select(
            QStringLiteral("SELECT DISTINCT CODAUDESP FROM TABUNIDADE WHERE CODAUDESP IS NOT NULL"));
        while (codes.next())
            unitCodes.insert(columnText(codes.value(0)));
        // A read that fails part-way would leave the set short and report
        // existing units as missing: end the run as any other query error does.
        if (codes.lastError().isValid())
            throw ExportFailure(databaseError(codes.lastError()));
    }

    // Used as the error type for every check on this file's rows.
    const QString tipo = QStringLiteral("UNIDADE ORCAMENTARIA");
    QSqlQuery q = job.select(sql);
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        const QString codlo = row.text("CODLO");
        const QString unidade = row.text("UNIDADE");
        const QString nome = row.text("NOME");
        const QString cpf = row.text("CPF");
        // The checks are chosen in order: an empty SAGRES code first, then a code missing from
        // TABUNIDADE (as with a carried-over commitment's former unit), and only for a known code
        // the name and manager checks. Whichever case applies, the row is still written below.
        if (unidade.isEmpty()) {
            job.error(tipo, {}, QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
        } else if (!unitCodes.contains(unidade)) {
            job.error(
                tipo, {}, QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
                QStringLiteral("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"));
        } else {
            // The key of this error is "(CODLO) (UNIDADE)", so the accountant can find the unit by
            // either code.
            if (nome.isEmpty())
                job.error(tipo,
                          QStringLiteral("(") + codlo + QStringLiteral(") (") + unidade + QStringLiteral(")"),
                          QStringLiteral("DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"),
                          QStringLiteral("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, "
                                         "TABELA DA DESPESA"));
            // The CPF comes through left joins with COALESCE, so a unit with no matching manager
            // gets '' and ends up here, just like a CPF with no digits.
            if (SO_NUMEROS(cpf).isEmpty())
                job.error(
                    tipo, codlo, QStringLiteral("GESTOR NÃO ENCONTRADO"),
                    QStringLiteral(
                        "INFORME NO MENU \"CADASTROS AUXILIARES\" > \"CADASTRO DE GESTORES (VERIFIQUE SE "
                        "AS DATAS ESTÃO NO EXERCICIO)\""));
        }
        // Written even when errors were logged above.
        rec.fromRow(row);
        job.write(rec);
    }
    job.finishRows();
    // Run after finishRows, once this file's rows are complete.
    logRegisterUnitsLeftOut(job, UnitRegister::Managers);
}

// Sends one line per program, with its objectives taken from the PPA program table when one
// matches.
void writeProgramas(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS
          FROM TABPROGRAMA A
          LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA
         WHERE 1 = 1)sql" + insertedInMonth(v, QStringLiteral("A.DT_INSERIR")));
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    while (job.next(q)) {
        const QString programa = row.text("PROGRAMA");
        const QString nome = row.text("NOME");
        QString objetivos = row.text("OBJETIVOS");
        // An empty name only logs an error; the row is still sent with a blank name.
        if (nome.isEmpty())
            job.error(QStringLiteral("PROGRAMAS"), programa,
                      QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
                      QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"));
        // A program without objectives sends this fixed text instead.
        if (objetivos.isEmpty())
            objetivos = QStringLiteral("NADA INFORMADO");
        // Name and objectives leave the last character of their fields blank.
        rec.fromRow(row)
            .set("NOME", TIRA_QUEBRA(LIMPA_TEXTO(nome)).left(69))
            .set("OBJETIVOS", TIRA_QUEBRA(LIMPA_TEXTO(objetivos)).left(149));
        // For example, a 100-character cleaned name is cut to its first 69 characters.
        job.write(rec);
    }
    job.finishRows();
}

// Sends one line per action, with the suite's type mapped to the court's: 1 stays 1, 2 stays 2, 3
// and 4 become 0, and any other type gives NULL.
void writeAcao(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME,
               CASE WHEN TABPROJATIV.TIPO = '1' THEN '1'
                    WHEN TABPROJATIV.TIPO = '2' THEN '2'
                    WHEN TABPROJATIV.TIPO IN ('3', '4') THEN '0'
               END AS TIPO
          FROM TABPROJATIV
          LEFT JOIN DESORC ON DESORC.PROJATIV = TABPROJATIV.PROJATIV
         WHERE 1 = 1)sql" + insertedInMonth(v, QStringLiteral("TABPROJATIV.DT_INSERIR")));
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    // DISTINCT keeps one row per action even when several DESORC rows match it through the left
    // join.
    while (job.next(q)) {
        const QString projativ = row.text("PROJATIV");
        const QString nome = row.text("NOME");
        // As with programs, a missing name is logged and the row is still written.
        if (nome.isEmpty())
            job.error(QStringLiteral("ACAO"), projativ, QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
        rec.fromRow(row);
        job.write(rec);
    }
    job.finishRows();
}

// Sends each allocation sum per unit and classification. Only non-extra ('N') allocations with a
// non-zero amount are included; the unit is the SAGRES code of the allocation's CODLO, or NULL
// when TABUNIDADE has no match.
void writeDotacao(ExportFileJob& job) {
    const ExportRunValues& v = job.values();
    // clang-format off
    QSqlQuery q = job.select(R"sql(
        SELECT DISTINCT T.CODAUDESP AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV,
               D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, SUM(COALESCE(D.DOTAC,0)) AS DOTAC
          FROM DESDIS D
          LEFT JOIN TABUNIDADE T ON T.CODLO = D.CODLO
         WHERE D.DOTAC <> 0)sql" + v.entityCondition(QStringLiteral("D.EMPRESA")) +
        insertedInMonth(v, QStringLiteral("D.DT_INSERIR")) + R"sql( AND D.EXTRA = 'N'
         GROUP BY T.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEGORIA,
                  D.GRUPO, D.MODALIDADE, D.ELEMENTO)sql");
    // clang-format on
    const RowValues row(q);
    RecordBuilder rec(job.file().layout);
    // Two allocations of 100 and 50 with the same unit and classification arrive as one row of
    // 150, because of the GROUP BY.
    while (job.next(q)) {
        // The exercise year is not among the query's columns, so it is set on every record here.
        rec.fromRow(row).set("EXERCICIO", v.mexer());
        job.write(rec);
    }
    job.finishRows();
}
