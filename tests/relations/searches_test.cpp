// The two searches of the municipal annexes: bank accounts (with the
// funding-link picker they open) and stock destinations.
#include "DatabaseTestCase.h"
#include "DatasetColumn.h"
#include "ModalAnswer.h"
#include "relations/AccountSearch.h"
#include "relations/DestinationSearch.h"
#include "relations/ui/TFrmPesqDestino.h"
#include "relations/ui/TFrmPesquisaVinculo.h"
#include "relations/ui/TFrmpesqconta.h"
#include "shell/IniFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Fixture whose database holds two entities (1 and 10), two link groups, three link codes and
// three bank accounts; every test in the file searches this data.
class Searches : public DatabaseTestCase {
protected:
    // The base fixture's SetUp runs first so that exec has a database to write to; the inserts
    // then give each test the same starting rows.
    void SetUp() override {
        DatabaseTestCase::SetUp();
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (10, 'FUNDO')");
        exec("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'PROPRIOS')");
        exec("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'VINCULADOS')");
        exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'LIVRE')");
        exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '015', 'FUNDEB')");
        exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '020', 'SEM USO')");
        // The last column packs group and code together: the first three characters become
        // VINGRUPO and the rest VINCODIGO, so "002015" is stored as group "002", code "015".
        const char* accounts[][7] = {
            // CONTA, BANCO, RECUR, BALCO, EMPRESA, TIPO, VINGRUPO.VINCODIGO
            {"11111-1", "001", "FPM", "111201", "1", "C", "001001"},
            {"22222-2", "104", "FUNDEB D'AGUA", "111202", "1", "A", "002015"},
            {"33333-3", "001", "SAUDE", "111203", "10", "", "001001"},
        };
        // EMPRESA is bound as an integer, and an empty TIPO is bound as a null QVariant, so the
        // third account has no type at all rather than an empty string.
        for (const auto& a : accounts)
            exec("INSERT INTO DESCON (CONTA, BANCO, RECUR, BALCO, EMPRESA, TIPO, VINGRUPO, VINCODIGO) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {a[0], a[1], a[2], a[3], QString::fromLatin1(a[4]).toInt(),
                  *a[5] ? QVariant(QString::fromLatin1(a[5])) : QVariant(), QString::fromLatin1(a[6]).left(3),
                  QString::fromLatin1(a[6]).mid(3)});
    }
};

} // namespace

// Each case sets one or two filter fields and lists the accounts expected, in RECUR order: FPM,
// FUNDEB D'AGUA, SAUDE gives 11111-1, 22222-2, 33333-3 when nothing filters.
TEST_F(Searches, AccountFilters) {
    struct Case {
        const char* what;
        AccountSearchFilter filter;
        QStringList contas; // ordered by RECUR
    };
    // Builds a default filter and lets the case's lambda set only the fields it needs, so every
    // other field keeps its empty default.
    auto f = [](auto set) {
        AccountSearchFilter filter;
        set(filter);
        return filter;
    };
    // "11120" is a prefix of all three BALCO values (111201 to 111203), while "111202" picks one.
    // The bank case keeps the two accounts of bank 001, and the injected quote text must give no
    // rows rather than an error.
    const QList<Case> cases{
        {"consolidated", {}, {"11111-1", "22222-2", "33333-3"}},
        // "01" is entity 1 and only entity 1 (not 10, whose text also begins with 1).
        {"entity 01", f([](auto& x) { x.codEmp = "01"; }), {"11111-1", "22222-2"}},
        {"entity 10", f([](auto& x) { x.codEmp = "10"; }), {"33333-3"}},
        {"account start", f([](auto& x) { x.conta = "2222"; }), {"22222-2"}},
        {"title with an apostrophe", f([](auto& x) { x.recurso = "fundeb d'a"; }), {"22222-2"}},
        {"bank", f([](auto& x) { x.banco = "001"; }), {"11111-1", "33333-3"}},
        {"ledger start", f([](auto& x) { x.balco = "11120"; }), {"11111-1", "22222-2", "33333-3"}},
        {"ledger", f([](auto& x) { x.balco = "111202"; }), {"22222-2"}},
        {"types, with the empty type",
         f([](auto& x) {
             // The empty string in the list selects the account whose TIPO is null (33333-3)
             // alongside the "C" account.
             x.tipos = {"C", ""};
         }),
         {"11111-1", "33333-3"}},
        {"link group", f([](auto& x) { x.vinGrupo = "002"; }), {"22222-2"}},
        {"link group and code",
         f([](auto& x) {
             // Group "00" begins both 001 and 002, but code "01" begins only 015, not 001, so the
             // two prefixes together leave the FUNDEB account alone.
             x.vinGrupo = "00";
             x.vinCodigo = "01";
         }),
         {"22222-2"}},
        {"link with a blank as one character", f([](auto& x) { x.vinGrupo = "0 2"; }), {"22222-2"}},
        {"nothing", f([](auto& x) { x.conta = "9' OR '1'='1"; }), {}},
    };
    // ASSERT stops at the first search that fails to open, printing the case name with the
    // database error; the column comparison lets the remaining cases run.
    for (const Case& c : cases) {
        ClientDataset data;
        ASSERT_TRUE(openAccountSearch(data, db, c.filter))
            << c.what << ": " << data.lastError().toStdString();
        EXPECT_EQ(column(data, "CONTA"), c.contas) << c.what;
    }
}

// For entity 01 the types are A and C; the list is sorted because its order is not part of what is
// checked.
TEST_F(Searches, AccountTypesTitleAndLinkChecks) {
    QStringList types;
    ASSERT_TRUE(accountTypes(db, "01", &types, nullptr));
    types.sort();
    EXPECT_EQ(types, (QStringList{"A", "C"}));
    // Consolidated ("00") counts three types from the accounts C, A and untyped, so the count
    // includes the account with no type.
    ASSERT_TRUE(accountTypes(db, "00", &types, nullptr));
    EXPECT_EQ(types.size(), 3);
    EXPECT_EQ(accountSearchTitle("01"), "    Conta Bancária - (Empresa: 01)");
    EXPECT_EQ(accountSearchTitle("00"), "    Conta Bancária - (Consolidado)");

    // Group existence is by prefix: "00" begins 001 and 002. "9" begins none, and "0'" yields
    // false rather than a query error.
    EXPECT_TRUE(linkGroupExists(db, "00"));
    EXPECT_FALSE(linkGroupExists(db, "9"));
    EXPECT_FALSE(linkGroupExists(db, "0'"));
    // Code 020 begins with "02" and exists under group 002 even though no account uses it; group
    // 001 has only code 001.
    EXPECT_TRUE(linkCodeExists(db, "002", "02"));
    EXPECT_FALSE(linkCodeExists(db, "001", "02"));
    EXPECT_EQ(missingLinkCodeText("001", "02"),
              "Não existem vinculos iniciando com grupo \"001\" and subgrupo iniciando com \"02\"");
}

// The inner block destroys the first window before the second is built, so the second one can only
// know the choice through what accepting the first stored.
TEST_F(Searches, AccountWindowFiltersByTypeAndRemembersTheChoice) {
    {
        // Entity 01 has two accounts with types A and C, so the window lists two types and two
        // records.
        TFrmpesqconta w(db, "01");
        EXPECT_TRUE(w.windowTitle().endsWith("(Empresa: 01)"));
        ASSERT_EQ(w.types()->count(), 2);
        EXPECT_EQ(w.dataset().recordCount(), 2);
        // Ticking a type searches again.
        for (int i = 0; i < w.types()->count(); ++i)
            if (w.types()->item(i)->text() == "A")
                w.types()->item(i)->setCheckState(Qt::Checked);
        // Ticking A alone narrows the grid to the one type-A account.
        EXPECT_EQ(column(w.dataset(), "CONTA"), QStringList{"22222-2"});
        w.accept();
        EXPECT_EQ(w.conta(), "22222-2");
    }
    TFrmpesqconta again(db, "01");
    EXPECT_EQ(again.conta(), "22222-2"); // positioned on the last choice

    // A group that begins no link: the message, then the picker opens; its
    // choice fills the link fields.
    ModalAnswer<TFrmPesquisaVinculo> pick([](TFrmPesquisaVinculo* p) {
        p->selectLink("002", "015");
        p->accept();
    });
    auto* grupo = again.findChild<QLineEdit*>("edGrupo");
    grupo->setText("9");
    // QLineEdit::setText clears the modified flag, so it is set again; editingFinished is then
    // emitted as if the user had typed and left the field.
    grupo->setModified(true);
    emit grupo->editingFinished();
    // dialogs.shown collects the messages shown; the first one must name the typed prefix "9".
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.first().text, "Não existem vinculos iniciando com 9");
    EXPECT_EQ(pick.answered, 1);
    EXPECT_EQ(grupo->text(), "002");
    EXPECT_EQ(again.findChild<QLineEdit*>("edCodigo")->text(), "015");
    EXPECT_EQ(again.findChild<QLabel*>("lblCodigoNome")->text(), "FUNDEB");
    // The search now uses the link fields filled by the picker, group 002 code 015, which only the
    // FUNDEB account has.
    again.procurar();
    EXPECT_EQ(column(again.dataset(), "CONTA"), QStringList{"22222-2"});
}

// With the "only used" box on, group 001 shows and group 002 shows only code 015; code 020 ("SEM
// USO") is left out.
TEST_F(Searches, LinkPickerTree) {
    TFrmPesquisaVinculo picker(db);
    QTreeWidget* tree = picker.tree();
    // Only links that an allocation or an account uses.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // A group item reads code, three blanks, name; a link item reads group, a blank, code, three
    // blanks, name.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "001   PROPRIOS");
    ASSERT_EQ(tree->topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), "002 015   FUNDEB");

    // Nothing chosen yet: Ok says how to choose and the window stays.
    picker.accept();
    EXPECT_EQ(dialogs.last().text, "Clique duas vezes sobre o grupo e escolha o vínculo!");
    EXPECT_EQ(picker.result(), 0);

    // Unchecking the box reloads the tree, and group 002 now shows both of its codes.
    picker.onlyUsed()->setChecked(false);
    ASSERT_EQ(tree->topLevelItem(1)->childCount(), 2);
    // A group click chooses its first link.
    tree->setCurrentItem(tree->topLevelItem(1));
    EXPECT_EQ(picker.vinGrupo(), "002");
    EXPECT_EQ(picker.vinCodigo(), "015");
    // selectLink returns true when the pair is in the tree and updates both names.
    ASSERT_TRUE(picker.selectLink("002", "020"));
    EXPECT_EQ(picker.vinCodigoNome(), "SEM USO");
    EXPECT_EQ(picker.vinGrupoNome(), "VINCULADOS");
}

// Destination 999 belongs to entity 77, which has no TABEMPRESA row, and it never appears, not
// even with an empty code.
TEST_F(Searches, DestinationOptions) {
    exec("INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000012', 'SECRETARIA DE SAUDE', 1)");
    exec("INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000120', 'ALMOXARIFADO D''AGUA', 1)");
    exec("INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000001200', 'POSTO DE SAUDE', 10)");
    exec("INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000999', 'SEM ENTIDADE', 77)");
    struct Case {
        DestinationOption option;
        const char* text;
        QStringList codes;
    };
    // "12" finds 000000012 but "1" finds nothing, so a code is matched whole, not as a prefix.
    // StartsWith "saude" finds nothing because the names begin with SECRETARIA and POSTO, and
    // "posto" finding POSTO shows case is ignored.
    const QList<Case> cases{
        {DestinationOption::Code, "12", {"000000012"}},
        {DestinationOption::Code, "1", {}},
        {DestinationOption::Code, "", {"000000012", "000000120", "000001200"}},
        {DestinationOption::StartsWith, "saude", {}},
        {DestinationOption::StartsWith, "posto", {"000001200"}},
        {DestinationOption::Contains, "saude", {"000000012", "000001200"}},
        {DestinationOption::Contains, "d'agua", {"000000120"}},
    };
    for (const Case& c : cases) {
        ClientDataset data;
        ASSERT_TRUE(openDestinationSearch(data, db, c.option, c.text)) << data.lastError().toStdString();
        // The result column is read as CODIGO, not the table's COD.
        EXPECT_EQ(column(data, "CODIGO"), c.codes) << int(c.option) << " " << c.text;
    }
}

// Two destinations of entity 1, so the status line counts 2 records.
TEST_F(Searches, DestinationWindowKeepsTheOption) {
    exec("INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000012', 'SECRETARIA DE SAUDE', 1)");
    exec("INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000120', 'ALMOXARIFADO', 1)");
    QTemporaryDir dir;
    const QString ini = dir.filePath("Compras.ini");
    // No option stored (or none that makes sense): "Começa com".
    EXPECT_EQ(readDestinationOption(ini), DestinationOption::StartsWith);
    IniFile::write(ini, "FrmPesqDestino", "OPC", "x");
    EXPECT_EQ(readDestinationOption(ini), DestinationOption::StartsWith);
    IniFile::write(ini, "FrmPesqDestino", "OPC", "1");
    {
        TFrmPesqDestino w(db, ini);
        EXPECT_EQ(w.option(), DestinationOption::Code);
        // The status line follows the dataset position, turning from record 1 to record 2 after
        // last().
        EXPECT_EQ(w.statusLine()->text(), " Registro 1 de 2");
        w.dataset().last();
        EXPECT_EQ(w.statusLine()->text(), " Registro 2 de 2");
        // With the Code option, "120" positions the window on 000000120.
        w.searchField()->setText("120");
        w.pesquisar();
        EXPECT_EQ(w.codigo(), "000000120");
        EXPECT_EQ(w.descricao(), "ALMOXARIFADO");
        w.setOption(DestinationOption::Contains);
        // The option is stored even when the window is rejected: Contains is written back as "3".
        w.reject();
    }
    EXPECT_EQ(IniFile::read(ini, "FrmPesqDestino", "OPC"), "3");
}
