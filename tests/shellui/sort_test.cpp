// Clicking a grid title sorts by that column; each further click on the same
// title turns the direction.
#include "dataset/ClientDataset.h"
#include "dataset/DatasetModel.h"
#include "shell/ui/WindowHelpers.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three records are added out of order (2 Bruna, 1 Carla, 3 Ana), and the cursor is left on the
// last one, so recNo() of 0 after sorting shows that a sort moves to the first record.
struct Grid {
    ClientDataset ds;
    DatasetModel model{&ds};
    Grid() {
        ds.createDataset({FieldDef("CODIGO", FieldType::Integer), FieldDef("NOME")});
        for (auto [code, name] : {std::pair{2, "Bruna"}, {1, "Carla"}, {3, "Ana"}}) {
            ds.append();
            ds.setValue("CODIGO", code);
            ds.setValue("NOME", name);
            ds.post();
        }
        ds.last();
    }
    // Reads rows by position, so the list follows the dataset's current index order.
    QStringList names() const {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.valueAt(r, "NOME").toString();
        return out;
    }
};

} // namespace

TEST(OrdenaGrade, SameTitleThreeTimesSortsAscendingDescendingAscending) {
    Grid g;
    const int nome = g.model.columnOf("NOME");
    // The first click sorts ascending under the index "idxNOMEAsc"; the next click gives
    // "idxNOMEDec".
    ORDENA_GRADE(&g.model, nome);
    EXPECT_EQ(g.names(), (QStringList{"Ana", "Bruna", "Carla"}));
    EXPECT_EQ(g.ds.indexName(), "idxNOMEAsc");
    EXPECT_EQ(g.ds.recNo(), 0);
    ORDENA_GRADE(&g.model, nome);
    EXPECT_EQ(g.names(), (QStringList{"Carla", "Bruna", "Ana"}));
    EXPECT_EQ(g.ds.indexName(), "idxNOMEDec");
    ORDENA_GRADE(&g.model, nome);
    EXPECT_EQ(g.names(), (QStringList{"Ana", "Bruna", "Carla"}));
    // Another title starts ascending on that column.
    ORDENA_GRADE(&g.model, g.model.columnOf("CODIGO"));
    EXPECT_EQ(g.names(), (QStringList{"Carla", "Bruna", "Ana"}));
    // Three clicks on NOME leave a single index for that field, plus one for CODIGO.
    EXPECT_EQ(g.ds.indexes().size(), 2);
}

TEST(OrdenaGrade, DatasetOrderedByThatFieldListTurnsDescending) {
    Grid g;
    // An order already set through the field list counts as ascending, so the first click goes
    // straight to descending.
    g.ds.setIndexFieldNames({"NOME"});
    ORDENA_GRADE(&g.model, g.model.columnOf("NOME"));
    EXPECT_EQ(g.names(), (QStringList{"Carla", "Bruna", "Ana"}));
}

TEST(OrdenaGrade, ClosedDatasetIsLeftAlone) {
    Grid g;
    g.ds.close();
    // Column 1 is NOME; on a closed dataset no index is built.
    ORDENA_GRADE(&g.model, 1);
    EXPECT_TRUE(g.ds.indexes().isEmpty());
}

TEST(OrdenaGrade, GridTitleClickSorts) {
    Grid g;
    QTableView grid;
    grid.setModel(&g.model);
    // Links header clicks to the same sorting that ORDENA_GRADE performs.
    sortOnTitleClick(&grid);
    grid.resize(400, 200);
    grid.show();
    QHeaderView* header = grid.horizontalHeader();
    const int nome = g.model.columnOf("NOME");
    // A point 5 pixels into the NOME section at half the header's height, in the header viewport's
    // coordinates.
    const QPoint title(header->sectionViewportPosition(nome) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(g.names(), (QStringList{"Ana", "Bruna", "Carla"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(g.names(), (QStringList{"Carla", "Bruna", "Ana"}));
}
