// The findings list: grouped by rule, a double click opens the finding's
// file at its record and field.
#include "SmallDelivery.h"
#include "check/ui/FindingsWindow.h"
#include "sagres/layouts/Layouts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(FindingsWindow, GroupsByRuleAndOpensTheRecord) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SmallDelivery d;
    // Commitment 5 was never sent, which is a reference finding. The second commitment dated in
    // 2010 falls outside the fiscal year, which is a form finding.
    d.records[&layouts::Liquidacao] << SmallDelivery::settlement(5, 1, 10.0);
    QList<QVariantMap>& commitments = d.records[&layouts::Empenhos];
    commitments[1]["DATAE"] = QDate(2010, 12, 31);
    ASSERT_TRUE(d.write(dir.path()));

    FindingsWindow window(checkDelivery({dir.path(), {}, {}}));
    QTreeWidget* list = window.list();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(list->topLevelItem(0)->text(0).startsWith(QStringLiteral("1. Forma dos arquivos (1)")));
    EXPECT_TRUE(list->topLevelItem(1)->text(0).startsWith(QStringLiteral("2. Referências")));

    QString opened;
    int record = -1;
    QString field;
    window.setOpener([&](const QString& path, int r, const QString& f) {
        opened = path;
        record = r;
        field = f;
        return true;
    });
    // A rule's group item carries no finding, so opening it fails. Its first child opens the
    // commitments file at 1-based record 2, field DATAE.
    EXPECT_FALSE(window.openFinding(list->topLevelItem(0)));
    ASSERT_TRUE(window.openFinding(list->topLevelItem(0)->child(0)));
    EXPECT_EQ(opened, QDir(dir.path()).filePath(SmallDelivery::prefix + QStringLiteral("Empenhos.txt")));
    EXPECT_EQ(record, 2);
    EXPECT_EQ(field, QStringLiteral("DATAE"));
}
