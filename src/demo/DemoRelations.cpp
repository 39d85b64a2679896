/*
 * Adds rows to the demo database for entity 4 that have no SAGRES relation yet. All writes go
 * through the shared DemoWriter, and failures are reported with w.fail. copyRow clones the first
 * row a SELECT returns, with chosen columns overridden, so copied rows keep the columns of the
 * suite's own data. nextValue reads one integer, such as the next free key. The steps run in a
 * fixed order because each copy points at a sheet inserted just before it. Each copy runs only
 * while w.ok() still holds.
 */
#include "demo/DemoRelations.h"

#include "demo/DemoWriter.h"

#include <QDate>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <initializer_list>
#include <utility>

using namespace demo_relations;

namespace {

// Inserts a copy of the first row that `select` returns, with `changes`
// applied (columns the table lacks are skipped), so the new row reads like
// the suite's own.
void copyRow(DemoWriter& w, const char* table, const QString& select,
             std::initializer_list<std::pair<const char*, QVariant>> changes) {
    QSqlDatabase db = w.database();
    QSqlQuery source(db);
    // Both a query that fails and a query that returns no row are reported through w.fail, and
    // then nothing is inserted.
    if (!source.exec(select) || !source.next()) {
        w.fail(QStringLiteral("demo: no row of %1 to copy %2")
                   .arg(QLatin1String(table), source.lastError().text()));
        return;
    }
    // The record holds every column of the source row, key columns included. Unless a key is named
    // in changes, the copy keeps the source row's key value.
    QSqlRecord row = source.record();
    // If a change names a column the table lacks, it is dropped silently instead of making the
    // INSERT fail.
    for (const auto& [name, value] : changes)
        if (row.indexOf(QLatin1String(name)) >= 0)
            row.setValue(QLatin1String(name), value);
    // The column list and the placeholders are built in record order. For example, a three-column
    // row gives "A,B,C" and "?,?,?".
    QStringList names, marks;
    for (int i = 0; i < row.count(); ++i) {
        names << row.fieldName(i);
        marks << QStringLiteral("?");
    }
    QSqlQuery insert(db);
    // The table name and the column names are spliced into the SQL text. Only the values go
    // through bound parameters.
    if (!insert.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QLatin1String(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))))) {
        w.fail(insert.lastError().text());
        return;
    }
    // Values are bound by position in the same order as the column names, so the i-th "?" receives
    // field i. A null field is bound as a null value.
    for (int i = 0; i < row.count(); ++i)
        insert.addBindValue(row.value(i));
    if (!insert.exec())
        w.fail(insert.lastError().text());
}

// Runs a query that returns one value and gives back its first column as an int. On failure it
// calls w.fail and returns 0. On an empty table, MAX(...) + 1 is NULL, which toInt also turns into
// 0.
int nextValue(DemoWriter& w, const char* sql) {
    QSqlQuery q(w.database());
    if (!q.exec(QString::fromLatin1(sql)) || !q.next()) {
        w.fail(q.lastError().text());
        return 0;
    }
    return q.value(0).toInt();
}

} // namespace

// Order matters here. The DESDIS sheet linkSheet must exist before the commitment that points
// FICHA at it. RECDIS sheet budgetRevenueSheet must exist before the receipt that is copied onto
// it.
void addUnrelatedRelationItems(DemoWriter& w) {
    // VINCODIGO_TCE gets a null QString variant, so the new link 004.002 is stored with no SAGRES
    // code.
    w.insert("VINCODIGO", {{"VINGRUPO", QStringLiteral("004")},
                           {"VINCODIGO", QStringLiteral("002")},
                           {"VINCODIGONOME", QStringLiteral("FNAS - IGD BOLSA FAMILIA")},
                           {"VINCODIGO_TCE", QVariant(QMetaType(QMetaType::QString))}});
    // A budget sheet of the fund on the new link, shaped like its first sheet.
    w.exec(
        QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
            "PROJATIV, CFPRO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC, DOTAC, CREDITO, ESPECIAL, "
            "EXTRA, "
            "BALCO, VINGRUPO, VINCODIGO, EXP_TCE, DT_INSERIR) "
            "SELECT FIRST 1 %1, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
            "PROJATIV, "
            "CFPRO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CATEC, 0, CREDITO, ESPECIAL, 'N', BALCO, '004', "
            "'002', 'S', DT_INSERIR FROM DESDIS WHERE EMPRESA = 4 AND EXTRA = 'N' ORDER BY FICHA")
            .arg(linkSheet));
    // One commitment on it in November, shaped like the fund's first one
    // (creditor, history, bidding).
    if (w.ok()) {
        // Both keys are one above the current maximum. For example, if MAX(NEMPG) is 57, nempg is
        // 58 and DOCUM becomes "NE 58".
        const int pkemp = nextValue(w, "SELECT MAX(PKEMP) + 1 FROM DESPES");
        const int nempg = nextValue(w, "SELECT MAX(NEMPG) + 1 FROM DESPES");
        // The template is entity 4's first commitment by PKEMP that passes the filter. Keys,
        // sheet, link, date and value are replaced. SUBEM is set to 0 and DTLIQ is cleared to
        // null.
        copyRow(w, "DESPES",
                QStringLiteral(
                    "SELECT FIRST 1 * FROM DESPES WHERE EMPRESA = 4 AND PKEMPA IS NULL AND ANO_RESTO IS "
                    "NULL AND VADEM > 0 ORDER BY PKEMP"),
                {{"PKEMP", pkemp},
                 {"NEMPG", nempg},
                 {"FICHA", linkSheet},
                 {"VINGRUPO", QStringLiteral("004")},
                 {"VINCODIGO", QStringLiteral("002")},
                 {"DATAE", QDate(2011, 11, 16)},
                 {"VADEM", 3200.0},
                 {"DOCUM", QStringLiteral("NE %1").arg(nempg)},
                 {"SUBEM", 0},
                 {"DTLIQ", QVariant(QMetaType(QMetaType::QDate))}});
    }

    // A null string variant, so COD_TCE is written as SQL NULL rather than as an empty string.
    const QVariant noCode(QMetaType(QMetaType::QString));
    // This sheet stays on link 004.001, not the new 004.002. EXP_TCE "N" leaves it unmarked. The
    // receipt copied next takes its FICHA.
    w.insert("RECDIS", {{"FICHA", budgetRevenueSheet},
                        {"CODRE", QStringLiteral("1325.01.00.00")},
                        {"BALCO", QStringLiteral("111101")},
                        {"EMPRESA", 4},
                        {"EXTRA", QStringLiteral("N")},
                        {"TOTOR", 0.0},
                        {"VINGRUPO", QStringLiteral("004")},
                        {"VINCODIGO", QStringLiteral("001")},
                        {"COD_TCE", noCode},
                        {"EXP_TCE", QStringLiteral("N")}});
    // One receipt of it in November, shaped like the fund's first receipt.
    if (w.ok())
        copyRow(w, "RECEIT",
                QStringLiteral("SELECT FIRST 1 E.* FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
                               "WHERE R.EMPRESA = 4 AND R.EXTRA = 'N' ORDER BY E.DTLAN"),
                {{"SEQ", nextValue(w, "SELECT MAX(SEQ) + 1 FROM RECEIT")},
                 {"FICHA", budgetRevenueSheet},
                 {"DTLAN", QDate(2011, 11, 16)},
                 {"VAREC", 450.0}});
    // An extra-budget revenue sheet (EXTRA "S") on account 323101. It has no code and is not
    // marked for export.
    w.insert("RECDIS", {{"FICHA", extraRevenueSheet},
                        {"CODRE", QStringLiteral("8001.01.00.00")},
                        {"BALCO", QStringLiteral("323101")},
                        {"EMPRESA", 4},
                        {"EXTRA", QStringLiteral("S")},
                        {"TOTOR", 0.0},
                        {"VINGRUPO", QStringLiteral("004")},
                        {"VINCODIGO", QStringLiteral("001")},
                        {"COD_TCE", noCode},
                        {"EXP_TCE", QStringLiteral("N")}});
    // An extra-budget expense sheet that fills only the identifying columns. DOTAC is 0, and it is
    // dated 1 January so it counts as present from the start of the year.
    w.insert("DESDIS", {{"FICHA", extraExpenseSheet},
                        {"EMPRESA", 4},
                        {"PODER", QStringLiteral("02")},
                        {"ORGAO", QStringLiteral("008")},
                        {"UNIDADE", QStringLiteral("01")},
                        {"CODLO", QStringLiteral("0200801")},
                        {"DOTAC", 0.0},
                        {"EXTRA", QStringLiteral("S")},
                        {"BALCO", QStringLiteral("323101")},
                        {"VINGRUPO", QStringLiteral("004")},
                        {"VINCODIGO", QStringLiteral("001")},
                        {"COD_TCE", noCode},
                        {"EXP_TCE", QStringLiteral("N")},
                        {"DT_INSERIR", QDate(2011, 1, 1)}});
}
