// Fields whose layout names a source column are copied from the query row:
// texts as the writers read them (CHAR padding dropped), dates and amounts as
// they are; the writer's own values are set over them.
#include "ExportDatabase.h"

#include "sagres/RecordBuilder.h"
#include "shell/Win1252.h"

#include <QSqlQuery>
#include <stdexcept>

namespace {

const FieldSpec fields[] = {
    {"INICIO", 2, Fill::Fixed, "00", "", ""},
    {"CODIGO", 6, Fill::Zeros, "", "", "", "CODIGO"}, // a CHAR's padding would come before the zeros
    {"NUMERO", 4, Fill::Number, "", "", "", "NUMERO"},
    {"DATA", 8, Fill::Date, "", "", "", "DATA"},     // a date, not its text
    {"VALOR", 8, Fill::Amount, "", "", "", "VALOR"}, // a NUMERIC as a number
    {"TIPO", 1, Fill::Text, "", "", ""},             // set by the writer
};
const RecordLayout layout{"X.txt", 29, false, fields};

using RecordFromRow = ExportDatabase;

TEST_F(RecordFromRow, CopiesTheLayoutColumnsOfEachRow) {
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT CAST('AB' AS CHAR(4)) AS CODIGO, CAST('12' AS CHAR(3)) AS NUMERO, "
                       "CAST('2011-03-05' AS DATE) AS DATA, CAST(1234.5 AS NUMERIC(15,2)) AS VALOR "
                       "FROM RDB$DATABASE "
                       "UNION ALL SELECT NULL, NULL, NULL, NULL FROM RDB$DATABASE"));
    const RowValues row(q);
    RecordBuilder rec(layout);

    ASSERT_TRUE(q.next());
    rec.fromRow(row).set("TIPO", "1");
    EXPECT_EQ(rec.bytes(), QByteArray("00AB000000120503201101234,501"));

    // NULL columns, and nothing left over from the row before.
    ASSERT_TRUE(q.next());
    rec.fromRow(row);
    EXPECT_EQ(rec.bytes(), QByteArray("0000000000003012189900000,00 "));
}

TEST_F(RecordFromRow, AColumnTheQueryLacksIsNamed) {
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT 1 AS CODIGO FROM RDB$DATABASE"));
    ASSERT_TRUE(q.next());
    const RowValues row(q);
    RecordBuilder rec(layout);
    try {
        rec.fromRow(row);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("NUMERO"), std::string::npos) << e.what();
    }
}

} // namespace
