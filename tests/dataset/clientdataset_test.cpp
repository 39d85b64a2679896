/*
 * Tests the in-memory dataset and its Qt model without a database. createDataset defines the
 * fields, and setStoredRows loads rows as the unchanged stored state. The tests cover cursor moves
 * and ends, edit states and the change log, conversion of typed text, indexes, filters, sorting of
 * accented text and required fields. The model tests show a grid's edits going through the dataset
 * and the dataset's changes reaching the model's rows and signals.
 */
#include "dataset/ClientDataset.h"
#include "dataset/DatasetModel.h"

#include "QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Agents in load order: codes 3, 1, 2, 1 (a repeated value to show the sort is stable).
void fill(ClientDataset& ds) {
    // Each field spec gives name, type, an optional size and, as used elsewhere in this file, an
    // optional display label.
    ds.createDataset(
        {{"CODIGO", FieldType::Integer}, {"NOME", FieldType::String, 40}, {"DATA", FieldType::Date}});
    const QList<QVariantList> rows = {{3, "Carlos", QDate(2011, 1, 3)},
                                      {1, "ana", QDate(2011, 1, 1)},
                                      {2, "Bruno", QVariant()},
                                      {1, "Ana Maria", QDate(2011, 1, 2)}};
    ds.setStoredRows(rows);
}

// Reads through valueAt, so the list follows the current index and filter, as a grid would show
// it.
QStringList names(const ClientDataset& ds) {
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r)
        out << ds.valueAt(r, "NOME").toString();
    return out;
}

} // namespace

TEST(ClientDataset, CursorMovesAndReportsEnds) {
    ClientDataset ds;
    fill(ds);
    EXPECT_EQ(ds.recNo(), 0);
    ds.first();
    EXPECT_TRUE(ds.bof());
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recNo(), 0);
    int seen = 0;
    // next past the last row sets eof but leaves recNo at 3, not one beyond. last sets eof as
    // well.
    for (ds.first(); !ds.eof(); ds.next())
        ++seen;
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(ds.recNo(), 3);
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.text("NOME"), "Ana Maria");

    EXPECT_TRUE(ds.locate("CODIGO", "2")); // typed text is converted to the field's type
    EXPECT_EQ(ds.text("NOME"), "Bruno");
    // "ANA M" with both options on matches only "Ana Maria", at index 3. The failed locate that
    // follows leaves the cursor there.
    EXPECT_TRUE(ds.locate({"NOME"}, {"ANA M"}, {true, true}));
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_FALSE(ds.locate("CODIGO", 9));
    EXPECT_EQ(ds.recNo(), 3);

    // An empty dataset is at both ends at once, reports recNo -1 and gives null values.
    ClientDataset empty;
    empty.createDataset({{"A", FieldType::Integer}});
    empty.first();
    EXPECT_TRUE(empty.eof() && empty.bof());
    EXPECT_EQ(empty.recNo(), -1);
    EXPECT_TRUE(empty.value("A").isNull());
}

TEST(ClientDataset, EditingKeepsAChangeLogThatCanBeCancelledOrMerged) {
    ClientDataset ds;
    fill(ds);

    // change: the buffer is seen at once, the row only after post
    ds.locate("CODIGO", 2);
    ds.edit();
    EXPECT_EQ(ds.state(), ClientDataset::State::Edit);
    EXPECT_TRUE(ds.setValue("NOME", "Bruna"));
    // An unconvertible value returns false and leaves the buffer as it was.
    EXPECT_FALSE(ds.setValue("CODIGO", "dois")); // refused, buffer untouched
    EXPECT_EQ(ds.value("CODIGO").toInt(), 2);
    ds.post();
    EXPECT_EQ(ds.state(), ClientDataset::State::Browse);
    EXPECT_EQ(ds.rowStatus(2), ClientDataset::RowStatus::Modified);
    // Row 2, column 1 (NOME) keeps its loaded value after the change is posted.
    EXPECT_EQ(ds.oldValueAt(2, 1).toString(), "Bruno");

    // a cancelled edit leaves nothing
    ds.first();
    ds.setValue("NOME", "X");
    ds.cancel();
    EXPECT_EQ(ds.text("NOME"), "Carlos");

    // insert before the current row, append at the end
    ds.moveTo(1);
    // insert places the new row at the cursor (index 1), which pushes ana down. The appended row
    // gets only a code, so its NOME reads empty.
    ds.insert();
    ds.setValue("CODIGO", 7);
    ds.setValue("NOME", "Nova");
    ds.post();
    EXPECT_EQ(ds.recNo(), 1);
    ds.append();
    ds.setValue("CODIGO", 8);
    ds.next(); // moving posts
    EXPECT_EQ(ds.state(), ClientDataset::State::Browse);
    EXPECT_EQ(names(ds), QStringList({"Carlos", "Nova", "ana", "Bruna", "Ana Maria", ""}));

    // an insertion in progress removed or cancelled leaves no trace
    ds.append();
    ds.cancel();
    ds.insert();
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 6);

    // delete a loaded row and an inserted one
    ds.locate("NOME", "Carlos");
    ds.remove();
    ds.locate("CODIGO", 8);
    ds.remove();
    // Code 8 was inserted and then deleted, which leaves no entry, so the count is 3 rather than
    // 4.
    EXPECT_EQ(ds.changeCount(), 3); // Nova inserted, Bruna changed, Carlos deleted

    ds.cancelUpdates();
    EXPECT_EQ(names(ds), QStringList({"Carlos", "ana", "Bruno", "Ana Maria"}));
    EXPECT_EQ(ds.changeCount(), 0);

    ds.locate("CODIGO", 3);
    ds.remove();
    ds.first();
    ds.setValue("NOME", "Anita");
    ds.post();
    // mergeChangeLog makes the current rows the new stored state, so the cancelUpdates that
    // follows has nothing to undo.
    ds.mergeChangeLog();
    EXPECT_EQ(ds.changeCount(), 0);
    ds.cancelUpdates();
    EXPECT_EQ(names(ds), QStringList({"Anita", "Bruno", "Ana Maria"}));
}

// Typed text follows Brazilian conventions. "1.234,56" becomes 1234.56, dates are day/month/year
// and an impossible date is refused, and "S" reads true. An empty string sets null, and an unknown
// field returns false.
TEST(ClientDataset, ValuesAreConvertedToTheFieldTypes) {
    ClientDataset ds;
    ds.createDataset({{"I", FieldType::Integer},
                      {"F", FieldType::Float},
                      {"D", FieldType::Date},
                      {"B", FieldType::Boolean},
                      {"M", FieldType::Memo}});
    ds.append();
    EXPECT_TRUE(ds.setValue("F", "1.234,56"));
    EXPECT_DOUBLE_EQ(ds.value("F").toDouble(), 1234.56);
    EXPECT_TRUE(ds.setValue("D", "06/03/2011"));
    EXPECT_EQ(ds.value("D").toDate(), QDate(2011, 3, 6));
    EXPECT_FALSE(ds.setValue("D", "31/02/2011"));
    EXPECT_TRUE(ds.setValue("B", "S"));
    EXPECT_TRUE(ds.value("B").toBool());
    EXPECT_TRUE(ds.setValue("M", QByteArray("Educação")));
    EXPECT_EQ(ds.text("M"), QStringLiteral("Educação"));
    EXPECT_TRUE(ds.setValue("I", ""));
    EXPECT_TRUE(ds.isNull("I"));
    EXPECT_FALSE(ds.setValue("NAO_EXISTE", 1));
}

TEST(ClientDataset, IndexesSortBothWaysStablyAndKeepTheCurrentRow) {
    ClientDataset ds;
    fill(ds);
    ds.addIndex("idxCODIGOAsc", {"CODIGO"});
    // The third argument lists CODIGO, and this index sorts those codes descending.
    ds.addIndex("idxCODIGODec", {"CODIGO"}, {"CODIGO"});
    ds.addIndex("idxNOME", {"NOME"}, {}, true);
    ds.locate("CODIGO", 2);

    ds.setIndex("idxCODIGOAsc");
    EXPECT_EQ(ds.indexName(), "idxCODIGOAsc");
    EXPECT_EQ(names(ds), QStringList({"ana", "Ana Maria", "Bruno", "Carlos"})); // equal codes keep load order
    EXPECT_EQ(ds.text("NOME"), "Bruno");

    ds.setIndex("idxCODIGODec");
    EXPECT_EQ(names(ds), QStringList({"Carlos", "Bruno", "ana", "Ana Maria"}));
    // Bruno stays current through the index change and is now at index 1.
    EXPECT_EQ(ds.recNo(), 1);

    ds.setIndex("idxNOME");
    EXPECT_EQ(names(ds), QStringList({"ana", "Ana Maria", "Bruno", "Carlos"}));

    ds.setIndexFieldNames({"DATA"}); // nulls first
    EXPECT_TRUE(ds.indexName().isEmpty());
    // The DATA dates are Jan 1 for ana, Jan 2 for Ana Maria and Jan 3 for Carlos. Bruno has none,
    // so he leads.
    EXPECT_EQ(names(ds), QStringList({"Bruno", "ana", "Ana Maria", "Carlos"}));

    // a posted row moves to its place and stays current
    ds.setIndex("idxCODIGOAsc");
    ds.append();
    ds.setValue("CODIGO", 0);
    ds.setValue("NOME", "Zero");
    ds.post();
    // Code 0 sorts ahead of 1, so the posted row moves to index 0 and stays current.
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_EQ(ds.text("NOME"), "Zero");

    ds.setIndex("");
    // An empty index name restores load order, with the appended row last.
    EXPECT_EQ(names(ds), QStringList({"Carlos", "ana", "Bruno", "Ana Maria", "Zero"}));
    ds.clearIndexes();
    EXPECT_TRUE(ds.indexes().isEmpty());
}

TEST(ClientDataset, FilterHidesRows) {
    ClientDataset ds;
    fill(ds);
    const int nome = ds.fieldIndex("NOME");
    // The filter gets a RowValue that is called with a field index. The index is looked up once,
    // outside the lambda.
    ds.setFilter([nome](const ClientDataset::RowValue& v) {
        return v(nome).toString().startsWith("an", Qt::CaseInsensitive);
    });
    EXPECT_EQ(names(ds), QStringList({"ana", "Ana Maria"}));
    ds.setFilter(nullptr);
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST(DatasetModel, ShowsAndEditsTheDatasetWithProperSignals) {
    ClientDataset ds;
    ds.createDataset({{"CODIGO", FieldType::Integer, 0, "Código"},
                      {"NOME", FieldType::String, 40},
                      {"TCE", FieldType::String, 1},
                      {"VALOR", FieldType::Float}});
    ds.field("CODIGO").readOnly = true;
    DatasetModel model(&ds);
    // The tester checks the model's invariants as it changes and stops the test at the first
    // breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // With TCE as the check column, "S" shows as checked and setting Checked stores "S".
    model.setCheckColumn("TCE");
    ds.setStoredRows({{1, "Ana", "S", 1234.5}, {2, "Bruno", "N", -2.0}});

    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    // Floats display with thousands dot and decimal comma: 1234.5 shows as "1.234,50".
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), "1.234,50");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.setData(model.index(1, 1), "Bruna"));
    EXPECT_TRUE(model.setData(model.index(1, 2), Qt::Checked, Qt::CheckStateRole));
    // The read-only code and the text "abc" for a Float are both refused.
    EXPECT_FALSE(model.setData(model.index(1, 0), 9));
    EXPECT_FALSE(model.setData(model.index(1, 3), "abc"));
    EXPECT_GE(changed.count(), 2);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.state(), ClientDataset::State::Browse);
    EXPECT_EQ(ds.text("NOME"), "Bruna");
    EXPECT_EQ(ds.text("TCE"), "S");
    // Both accepted edits fell on row 1 and were posted, so they count as one change.
    EXPECT_EQ(ds.changeCount(), 1);

    ds.append();
    ds.setValue("NOME", "Nova");
    ds.post();
    EXPECT_EQ(model.rowCount(), 3);
    ds.remove();
    EXPECT_EQ(model.rowCount(), 2);
    // Descending by NOME gives Bruna first and Ana second.
    ds.addIndex("d", {"NOME"}, {"NOME"});
    ds.setIndex("d");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Bruna");
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    EXPECT_TRUE(model.setData(model.index(0, 3), "10,5")); // the order holds: only the row repaints
    EXPECT_EQ(resets.count(), 0);
    // "Aline" sorts after "Bruna" in descending order. The model resets, and the cursor follows
    // the row to index 1.
    EXPECT_TRUE(model.setData(model.index(0, 1), "Aline")); // the row moves
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Aline");
    EXPECT_EQ(ds.recNo(), 1);

    // setColumns picks and orders the shown columns; columnOf gives a field's place among them.
    model.setColumns({"NOME", "VALOR"});
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.columnOf("VALOR"), 1);
}

TEST(ClientDataset, TextSortsInBrazilianOrder) {
    ClientDataset ds;
    ds.createDataset({{"NOME", FieldType::String, 20}});
    ds.setStoredRows({{"Zé"}, {"Álvaro"}, {"Alvaro"}, {"Bruno"}, {"Élida"}});
    ds.setIndexFieldNames({"NOME"});
    // Accented names sort beside their base letter, and a tie puts the unaccented name first, as
    // with Alvaro before Álvaro.
    EXPECT_EQ(names(ds), QStringList({"Alvaro", "Álvaro", "Bruno", "Élida", "Zé"}));
}

TEST(ClientDataset, RequiredFieldsRefuseThePostAndDefaultsFillNewRows) {
    ClientDataset ds;
    // The label "Nome do Agente" is the name used in the error at 678.
    ds.createDataset({{"CODIGO", FieldType::Integer}, {"NOME", FieldType::String, 40, "Nome do Agente"}});
    ds.field("CODIGO").defaultValue = 0;
    ds.field("NOME").required = true;
    ds.append();
    EXPECT_EQ(ds.value("CODIGO"), QVariant(0));
    ds.setValue("NOME", "  ");
    // A value of only spaces counts as empty for a required field. The post fails, and the dataset
    // stays in Insert until a value is given.
    EXPECT_FALSE(ds.post());
    EXPECT_EQ(ds.lastError(), "Field 'Nome do Agente' must have a value");
    EXPECT_EQ(ds.state(), ClientDataset::State::Insert);
    ds.first(); // cannot leave the row either
    EXPECT_EQ(ds.state(), ClientDataset::State::Insert);
    ds.setValue("NOME", "Ana");
    EXPECT_TRUE(ds.post());
    EXPECT_EQ(ds.changeCount(), 1);

    // a stored row with an empty required text can still be changed elsewhere
    ds.setStoredRows({{1, ""}});
    ds.setValue("CODIGO", 2);
    EXPECT_TRUE(ds.post());
}
