// The main window's first show on a real installation: client record, fiscal
// year texts and the one-time corrections; and the manager register check.
#include "shell/FirebirdConnection.h"
#include "shell/StartupCorrections.h"
#include "shell/Tdm.h"
#include "shell/ui/ModalBackdrop.h"
#include "shell/ui/TFrmPrincipalPI2011.h"

#include "ScriptedDialogs.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs statements on the database through a connection of its own, closed afterwards.
void seed(const QString& path, const QStringList& statements) {
    // Seeds through its own named connection rather than Tdm's, so the rows exist before the
    // window's connection opens. closeFirebird frees the name for the next call.
    ASSERT_TRUE(openFirebird("seed", FirebirdSettings{path, {}}));
    {
        // The query is scoped so it is destroyed before its connection is closed.
        QSqlQuery q(QSqlDatabase::database("seed"));
        for (const QString& s : statements)
            ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
    }
    closeFirebird("seed");
}

QStringList rows(const QString& sql) {
    QSqlQuery q(Tdm::instance().connection());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            cols << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString().trimmed());
        out << cols.join('|');
    }
    return out;
}

// Row with CODIGO 1, the value the ordenador and manager inserts refer to through CODIGO_AG.
const QString kAgent = "INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'ANA')";

} // namespace

// Seeds a client record and classification rows, shows the main window, and checks the status
// panels, the resolution text and the corrections applied on first show.
TEST(ShowStep, ClientRecordAndOneTimeCorrections) {
    TestInstallation inst;
    seed(inst.databasePath(),
         {"INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2009', 'PREFEITURA MUNICIPAL DE TESTE')",
          // Expense classification without SAGRES codes yet: they move.
          "INSERT INTO DESDIS (FICHA, BALCO_TCE) VALUES (1, '3.1.90.11')",
          "INSERT INTO DESDIS (FICHA, BALCO_TCE) VALUES (2, NULL)",
          // Revenue classification already moved: left alone.
          "INSERT INTO RECDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (1, '1112.02.00', 'OLD')",
          "INSERT INTO RECDIS (FICHA, COD_TCE, BALCO_TCE) VALUES (2, NULL, '1113.05.00')", kAgent,
          "INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, '')",
          "INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (2, 1, '02.01')"});
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    {
        // Built in its own scope so its destructor runs before the final check that the connection
        // is closed.
        TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
        w.show();
        EXPECT_FALSE(w.databaseMissing());
        // A normal first show raises no dialog; on failure the texts that were shown are printed.
        EXPECT_TRUE(d.shown.isEmpty()) << d.texts().join('\n').toStdString();
        EXPECT_EQ(w.statusPanel(1), "2009");
        EXPECT_EQ(w.statusPanel(2), "PREFEITURA MUNICIPAL DE TESTE");
        EXPECT_EQ(w.resolutionLabel()->text(), "Resolução nº 1.605/2007");
        EXPECT_FALSE(w.resolutionLabel()->isVisible());
        // The fiscal year read from CADCLI.MEXER is also kept on Tdm.
        EXPECT_EQ(Tdm::instance().MEXER, "2009");

        // The expense row's BALCO_TCE value moves into COD_TCE and BALCO_TCE becomes null; a row
        // with null stays null in both.
        EXPECT_EQ(rows("SELECT FICHA, COD_TCE, BALCO_TCE FROM DESDIS ORDER BY FICHA"),
                  (QStringList{"1|3.1.90.11|NULL", "2|NULL|NULL"}));
        // Revenue rows come back exactly as seeded.
        EXPECT_EQ(rows("SELECT FICHA, COD_TCE, BALCO_TCE FROM RECDIS ORDER BY FICHA"),
                  (QStringList{"1|1112.02.00|OLD", "2|NULL|1113.05.00"}));
        // An empty UNIDADE becomes NULL, and a filled one stays as it was.
        EXPECT_EQ(rows("SELECT CODIGO, UNIDADE FROM VODAV_ORDENADOR ORDER BY CODIGO"),
                  (QStringList{"1|NULL", "2|02.01"}));
    }
    EXPECT_FALSE(Tdm::instance().isConnected()); // the main window closes it
}

// 2009 gives the 2007 resolution, while 2010 and 2012 both give the 2009 one.
TEST(ShowStep, ResolutionByFiscalYear) {
    for (auto [year, label] : {std::pair{"2009", "Resolução nº 1.605/2007"},
                               {"2010", "Resolução nº 905/2009"},
                               {"2012", "Resolução nº 905/2009"}}) {
        // A fresh installation for each year, so one year's CADCLI row and corrections never reach
        // the next.
        TestInstallation inst;
        seed(inst.databasePath(),
             {QString("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('%1', 'X')").arg(year)});
        TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
        w.show();
        EXPECT_EQ(w.resolutionLabel()->text(), QString::fromUtf8(label)) << year;
        EXPECT_EQ(w.statusPanel(1), year);
    }
}

// A manager row with an empty or null UNIDADE is in the old layout, and any one such row causes
// every manager row to be deleted after a message. No rows, or only filled ones, leave the table
// alone and show nothing.
TEST(ManagerRegister, OldLayoutRowsAreDeletedAfterTheMessage) {
    struct Case {
        QStringList managers; // UNIDADE of each manager row ("NULL" for none)
        bool deleted;
    } cases[] = {
        {{}, false},
        {{"'01.01'", "'02.01'"}, false},
        {{"'01.01'", "NULL"}, true},
        {{"''"}, true},
    };
    for (const Case& c : cases) {
        // Each case gets its own database file.
        const QString path = createTestDatabase("gestor");
        QStringList statements{kAgent};
        for (int i = 0; i < c.managers.size(); ++i)
            statements << QString("INSERT INTO VODAV_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (%1, 1, %2)")
                              .arg(i + 1)
                              .arg(c.managers[i]);
        seed(path, statements);
        ASSERT_TRUE(Tdm::instance().openDatabase(path));
        ScriptedDialogs d;
        ScopedDialogs scope(d);
        // The scripted dialogs answer the message, so the check runs without a visible box.
        EXPECT_EQ(checkChangedManagerRegister(Tdm::instance().connection()), c.deleted);
        const qlonglong left = rows("SELECT COUNT(*) FROM VODAV_GESTOR").value(0).toLongLong();
        if (c.deleted) {
            ASSERT_EQ(d.shown.size(), 1);
            EXPECT_TRUE(
                d.last().text.startsWith("Foi Necessário mudar a Estrutura do Arquivo de Gestores,\ragora"));
            EXPECT_EQ(left, 0);
        } else {
            EXPECT_TRUE(d.shown.isEmpty());
            EXPECT_EQ(left, c.managers.size());
        }
        // Disconnects so that the next case's openDatabase starts with no open connection.
        Tdm::instance().disconnect();
    }
}

// With an old-layout manager row, opening the export window first shows the manager register over
// one backdrop, and only then opens the export window.
TEST(ManagerRegister, ExportWithOldLayoutManagersOpensTheManagerRegisterFirst) {
    TestInstallation inst;
    seed(inst.databasePath(), {"INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2011', 'X')", kAgent,
                               "INSERT INTO VODAV_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, NULL)"});
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    registerWindows();
    TFrmPrincipalPI2011 w({"sagrespi", kLaunchMarker, "maria"});
    w.show();
    ASSERT_TRUE(registeredWindow("mnuGestor"));

    QStringList steps;
    // The register is modal and holds openExportWindow, so a repeating timer closes any active
    // modal widget other than the first backdrop. It also records whether one backdrop level is in
    // use.
    QTimer closeRegister;
    QObject::connect(&closeRegister, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != backdropAt(1)) {
            steps << "manager register" + QString(backdropLevelsInUse() == 1 ? " above a backdrop" : "");
            modal->close();
        }
    });
    closeRegister.start(100);
    // The factory records when the export window is created, which happens only after the register
    // has been closed.
    w.openExportWindow([&](QWidget* p) {
        steps << "export window";
        return new QWidget(p);
    });
    EXPECT_EQ(steps, (QStringList{"manager register above a backdrop", "export window"}));
    EXPECT_EQ(d.shown.size(), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VODAV_GESTOR"), QStringList{"0"});

    // Once redone, the export window opens directly.
    steps.clear();
    // The rows were deleted the first time, so the check finds nothing and the register is
    // skipped.
    w.openExportWindow([&](QWidget* p) {
        steps << "export window";
        return new QWidget(p);
    });
    EXPECT_EQ(steps, QStringList{"export window"});
}
