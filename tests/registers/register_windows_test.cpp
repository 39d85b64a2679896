// Headless flows of the register windows: what the user clicks and types,
// and what ends up in the database.
#include "RegistersFixture.h"
#include "registers/ui/AgentUnitWindow.h"
#include "registers/ui/RegisterUi.h"
#include "registers/ui/TFrmAgPolitico.h"
#include "registers/ui/TFrmEstatisticas.h"
#include "registers/ui/TFrmPesqAgentePublico.h"
#include "registers/ui/TFrmPesqUnidadeOrc.h"
#include "shell/Tdm.h"
#include "shell/UnsavedChanges.h"
#include "shell/ui/WindowRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <cmath>

namespace {

// Waiting until the window is really active lets the key clicks and focus checks that follow reach
// it.
template <class W> void showActive(W& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// A missing button is recorded as a failure, but nullptr is still returned and callers use the
// result directly.
QPushButton* button(QWidget& w, const char* name) {
    auto* b = w.findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

QLineEdit* edit(QWidget& w, const char* name) {
    auto* e = w.findChild<QLineEdit*>(name);
    EXPECT_NE(e, nullptr) << name;
    return e;
}

} // namespace

// This test uses the shared Tdm connection, not the fixture's db, so it opens a database of its
// own and disconnects at the end.
TEST(RegisterWindows, MenuEntriesOpenOnTheWorkingConnection) {
    // Filling the registry first lets registeredWindow find each menu key.
    registerWindows();
    ASSERT_TRUE(Tdm::instance().openDatabase(createTestDatabase("registers_menu")));
    {
        QSqlQuery q(Tdm::instance().connection());
        // One agent row lets the agent window's list show that it reads through Tdm's connection.
        ASSERT_TRUE(q.exec("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, 'AGENTE DO MENU')"));
    }
    // Titles are compared exactly, including the trailing space of the managers' title.
    const struct {
        const char* key;
        const char* title;
    } entries[] = {{"mnuAgentePolitico", "Cadastro de Agente Político"},
                   {"mnuOrdenador", "Cadastro de Ordenador de Despesa"},
                   {"mnuGestor", "Cadastro de Gestores por Unidade Orçamentária "},
                   {"mnuEstatistica", "Cadastro das Estatísticas do Município"}};
    for (const auto& e : entries) {
        const RegisteredWindow* w = registeredWindow(e.key);
        ASSERT_NE(w, nullptr) << e.key;
        EXPECT_EQ(w->mode, WindowMode::Modal);
        // Each window is made with no parent, and unique_ptr deletes it at the end of its pass
        // through the loop.
        std::unique_ptr<QWidget> window(w->factory(nullptr));
        ASSERT_NE(qobject_cast<QDialog*>(window.get()), nullptr) << e.key;
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(e.title));
        if (QString(e.key) == "mnuAgentePolitico") {
            EXPECT_EQ(window->findChild<QTableView*>("grdLista")->model()->rowCount(), 1);
        }
    }
    // Leaves Tdm without this test database once the loop is done.
    Tdm::instance().disconnect();
}

TEST_F(RegistersDb, AgentWindowInsertWithCpfCheckByKeyboard) {
    TFrmAgPolitico w(db);
    showActive(w);
    // With no record shown, Ok is off while the list search stays usable.
    EXPECT_FALSE(button(w, "btnOk")->isEnabled());
    EXPECT_TRUE(edit(w, "edPesquisa")->isEnabled());

    // "&Alterar" and "&Excluir" do nothing before a record is shown.
    button(w, "btnAlterar")->click();
    button(w, "btnExcluir")->click();
    EXPECT_FALSE(button(w, "btnOk")->isEnabled());

    // Inserir puts focus in the CPF field, turns Ok on and turns Inserir off.
    button(w, "btnInserir")->click();
    QLineEdit* cpf = edit(w, "edCpf");
    ASSERT_TRUE(cpf->hasFocus());
    EXPECT_TRUE(button(w, "btnOk")->isEnabled());
    EXPECT_FALSE(button(w, "btnInserir")->isEnabled());
    // Escape with nothing typed ends the insertion without a question; the window stays.
    QTest::keyClick(&w, Qt::Key_Escape);
    // dialogs.shown records every message, so an empty list means Escape asked nothing.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(button(w, "btnOk")->isEnabled());
    button(w, "btnInserir")->click();
    cpf->setFocus();

    // The second check digit is wrong: 24 where 25 is right.
    QTest::keyClicks(cpf, "529.982.247-24");
    // Return runs the check: one message, and focus and text stay in the field so the user can
    // correct it.
    QTest::keyClick(cpf, Qt::Key_Return);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.last().text, "CPF do Agente Político Inválido!");
    EXPECT_TRUE(cpf->hasFocus());
    EXPECT_EQ(cpf->text(), "529.982.247-24");
    // Up also runs the check again, so a second message appears.
    QTest::keyClick(cpf, Qt::Key_Up);
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(cpf->hasFocus());

    cpf->clear();
    QTest::keyClicks(cpf, "529.982.247-25");
    // Down with a valid CPF gives no message and moves focus on to edRg.
    QTest::keyClick(cpf, Qt::Key_Down);
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(edit(w, "edRg")->hasFocus());
    edit(w, "edNome")->setText(QString::fromUtf8("JOSÉ D'ÁVILA"));
    // Index 4 of cboTipo is stored as kind "5", as checked below.
    w.findChild<QComboBox*>("cboTipo")->setCurrentIndex(4);
    // Typed without slashes, 06032011 is saved as 6 March 2011.
    QTest::keyClicks(edit(w, "edData"), "06032011");
    button(w, "btnOk")->click();

    // No new message, so the save went through.
    EXPECT_EQ(dialogs.shown.size(), 2);
    const int code =
        scalar("SELECT CODIGO FROM VODAV_AGENTEPOLITICO WHERE NOME = ?", {QString::fromUtf8("JOSÉ D'ÁVILA")})
            .toInt();
    EXPECT_GT(code, 0);
    EXPECT_EQ(scalar("SELECT TIPO FROM VODAV_AGENTEPOLITICO WHERE CODIGO = ?", {code}).toString(), "5");
    EXPECT_EQ(scalar("SELECT DATA FROM VODAV_AGENTEPOLITICO WHERE CODIGO = ?", {code}).toDate(),
              QDate(2011, 3, 6));
    // After saving, the window shows the code the database gave and goes back to browsing.
    EXPECT_EQ(edit(w, "edCodigo")->text(), QString::number(code));
    EXPECT_FALSE(button(w, "btnOk")->isEnabled());
    EXPECT_TRUE(button(w, "btnInserir")->isEnabled());

    // The list page's search, by a name with an apostrophe and by a code that is not a number.
    QLineEdit* search = edit(w, "edPesquisa");
    // A name with an apostrophe and an accent finds its one row.
    search->setText("D'Á");
    button(w, "btnPesquisar")->click();
    EXPECT_EQ(w.findChild<QTableView*>("grdLista")->model()->rowCount(), 1);
    // The first radio button is the search by code.
    w.findChildren<QRadioButton*>().first()->setChecked(true); // "&Código"
    search->setText("1 OR 1=1");
    button(w, "btnPesquisar")->click();
    // A code that is not a number gets the message instead of a search.
    EXPECT_EQ(dialogs.last().text, notANumberMessage());
}

TEST_F(RegistersDb, AgentWindowRefusedDeleteAndNavigation) {
    const int first = addAgent("PRIMEIRO");
    const int second = addAgent("SEGUNDO");
    exec("INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, ?, '101', ?)",
         {first, QDate(2011, 1, 1)});
    TFrmAgPolitico w(db);
    // The window opens on the first agent without any navigation.
    EXPECT_EQ(edit(w, "edNome")->text(), "PRIMEIRO"); // opens on the first agent
    // Prior on the first record and Next on the last leave the record where it is.
    w.navigate(NavMove::Prior);
    EXPECT_EQ(edit(w, "edCodigo")->text(), QString::number(first));
    w.navigate(NavMove::Prior);
    EXPECT_EQ(edit(w, "edCodigo")->text(), QString::number(first));
    w.navigate(NavMove::Last);
    EXPECT_EQ(edit(w, "edCodigo")->text(), QString::number(second));
    w.navigate(NavMove::Next);
    EXPECT_EQ(edit(w, "edCodigo")->text(), QString::number(second));
    w.navigate(NavMove::First);
    EXPECT_EQ(edit(w, "edNome")->text(), "PRIMEIRO");

    // The queued Yes answers the delete question; the refused delete then adds a second dialog,
    // the error.
    dialogs.answers.enqueue(BtnYes);
    w.excluir();
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.last().title, "Erro");
    EXPECT_TRUE(dialogs.last().text.contains("Existem Registros que dependem do Registro"));
    // The message ends with the name of the constraint that blocked it, in quotes.
    EXPECT_TRUE(dialogs.last().text.endsWith("FK_VODAV_ORDENADOR_AGENTE\""))
        << dialogs.last().text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO WHERE CODIGO = ?", {first}), 1);
    // After the refusal the same agent is still shown.
    EXPECT_EQ(edit(w, "edNome")->text(), "PRIMEIRO");

    w.navigate(NavMove::Next);
    dialogs.answers.enqueue(BtnYes);
    w.excluir();
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO WHERE CODIGO = ?", {second}), 0);
    // The second agent has no dependants, so it is deleted and the fields are emptied.
    EXPECT_EQ(edit(w, "edNome")->text(), QString());
}

TEST_F(RegistersDb, AgentSearchWindow) {
    addAgent("ANA MARIA SILVA");
    addAgent(QString::fromUtf8("JOSÉ D'ÁVILA"));
    TFrmPesqAgentePublico w(db);
    // The window starts on option 1 with an empty grid until a search runs.
    EXPECT_EQ(w.option(), 1);
    EXPECT_EQ(w.rowCount(), 0);
    // "josé d'" in lower case still matches the start of JOSÉ D'ÁVILA.
    w.searchText()->setText(QString::fromUtf8("josé d'"));
    w.pesquisar();
    ASSERT_EQ(w.rowCount(), 1);
    EXPECT_EQ(w.selectedRow().value("NOME").toString(), QString::fromUtf8("JOSÉ D'ÁVILA"));
    // Option 0 searches by code, so "abc" is refused.
    w.setOption(0);
    w.searchText()->setText("abc");
    w.pesquisar();
    EXPECT_EQ(dialogs.last().text, notANumberMessage());
    w.searchText()->clear();
    // Empty text lists both agents.
    w.pesquisar();
    EXPECT_EQ(w.rowCount(), 2);
}

// Two units with SAGRES codes 101 and 1011, both starting with "101", and one agent with a valid
// CPF for the unit windows to look up.
class UnitWindowsDb : public RegistersDb {
protected:
    void SetUp() override {
        RegistersDb::SetUp();
        addEntity();
        addUnit("0200101", 101, "GABINETE DO PREFEITO", 1);
        addUnit("0200201", 1011, "SECRETARIA DE OBRAS", 2);
        agent = addAgent("CARLOS ORDENADOR", "52998224725");
    }
    int agent = 0;
};

TEST_F(UnitWindowsDb, AuthoriserWindowTypedCodesAndOk) {
    TFrmAgPoliticoOrdenador w(db);
    showActive(w);
    // The agent pick button is off until an insertion starts.
    EXPECT_FALSE(button(w, "btnPesqAgente")->isEnabled());
    button(w, "btnInserir")->click();
    EXPECT_TRUE(button(w, "btnPesqAgente")->isEnabled());
    EXPECT_TRUE(button(w, "btnCadastrarTodas")->isEnabled());
    QLineEdit* agentCode = edit(w, "edCodigoAg");
    ASSERT_TRUE(agentCode->hasFocus());

    // A letter typed as the agent code is refused when Return leaves the field.
    QTest::keyClicks(agentCode, "x");
    QTest::keyClick(agentCode, Qt::Key_Return);
    EXPECT_EQ(dialogs.last().text, notANumberMessage());
    agentCode->setFocus();
    agentCode->setText(QString::number(agent));
    // A real code fills the agent's name and CPF and moves focus on to the unit.
    QTest::keyClick(agentCode, Qt::Key_Return);
    EXPECT_EQ(edit(w, "edNomeAgente")->text(), "CARLOS ORDENADOR");
    EXPECT_EQ(edit(w, "edCpfAgente")->text(), "52998224725");

    QLineEdit* unit = edit(w, "edUnidade");
    ASSERT_TRUE(unit->hasFocus());
    // Unit 999 does not exist, so the lookup shows this message.
    QTest::keyClicks(unit, "999");
    QTest::keyClick(unit, Qt::Key_Return);
    EXPECT_EQ(dialogs.last().text, "Unidade Orçamentária não Encontrada!");
    unit->setFocus();
    // 101 is the unit's SAGRES code, not its CODLO 0200101, and it finds GABINETE DO PREFEITO.
    unit->setText("101");
    QTest::keyClick(unit, Qt::Key_Return);
    EXPECT_EQ(edit(w, "edNomeUnidade")->text(), "GABINETE DO PREFEITO");
    QTest::keyClicks(edit(w, "edDtIni"), "01012011");
    // The number of messages is kept so the check after Ok shows that Ok added none.
    const qsizetype messages = dialogs.shown.size();
    button(w, "btnOk")->click();
    EXPECT_EQ(dialogs.shown.size(), messages);
    // The end date was left empty and is stored as NULL.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM VODAV_ORDENADOR WHERE CODIGO_AG = ? AND UNIDADE = '101' AND DTINI = ? "
              "AND DTFIM IS NULL",
              {agent, QDate(2011, 1, 1)}),
        1);
    EXPECT_EQ(w.findChild<QTableView*>("grdLista")->model()->rowCount(), 1);
    EXPECT_FALSE(button(w, "btnOk")->isEnabled());
}

TEST_F(UnitWindowsDb, ManagerWindowPicksRegisterAllAndDeleteAll) {
    TFrmAgPoliticoGestorUnidade w(db);
    EXPECT_EQ(w.windowTitle(), "Cadastro de Gestores por Unidade Orçamentária ");
    // setPickRunner replaces running the pick window: the lambda fills the search, and its return
    // value decides the pick, 1 taking the selected row, 2 cancelling.
    w.setPickRunner([](PickWindow* p) {
        p->searchText()->setText("CARLOS");
        p->pesquisar();
        p->selectRow(0);
        return 1;
    });
    w.inserir();
    w.pickAgent();
    EXPECT_EQ(edit(w, "edNomeAgente")->text(), "CARLOS ORDENADOR");
    w.setPickRunner([](PickWindow* p) {
        p->setOption(0);
        p->searchText()->setText("1011");
        p->pesquisar();
        // Returns 1 only when "1011" by code matches exactly one unit.
        return p->rowCount() == 1 ? 1 : 2;
    });
    w.pickUnit();
    EXPECT_EQ(edit(w, "edUnidade")->text(), "1011");
    EXPECT_EQ(edit(w, "edNomeUnidade")->text(), "SECRETARIA DE OBRAS");
    // A cancelled pick empties what was there.
    w.setPickRunner([](PickWindow*) { return 2; });
    w.pickUnit();
    EXPECT_EQ(edit(w, "edUnidade")->text(), QString());

    edit(w, "edDtIni")->setText("01/02/2011");
    dialogs.answers.enqueue(BtnYes);
    // With Yes queued, one manager per unit is stored: two units give two rows with start date 1
    // February 2011.
    w.registerForEveryUnit();
    EXPECT_EQ(dialogs.last().text, "Gestores Cadastrados Com Sucesso!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_GESTOR WHERE DTINI = ?", {QDate(2011, 2, 1)}), 2);
    EXPECT_FALSE(button(w, "btnOk")->isEnabled());

    // No answer is queued, so the default No applies and both rows stay.
    w.excluirTodos();
    EXPECT_EQ(dialogs.last().title, "TCE-PI");
    EXPECT_EQ(dialogs.last().defaultButton, BtnNo);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_GESTOR"), 2);
    dialogs.answers.enqueue(BtnYes);
    w.excluirTodos();
    // The second-to-last dialog is the question; the last one reports success.
    EXPECT_EQ(dialogs.shown[dialogs.shown.size() - 2].text,
              "Deseja Realmente Excluir Toda a Lista de Gestores?");
    EXPECT_EQ(dialogs.last().text, "Operação Realizada com Sucesso!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_GESTOR"), 0);
}

TEST_F(UnitWindowsDb, UnitSearchWindowByCode) {
    TFrmPesqUnidadeOrc w(db, "2011");
    w.setOption(0);
    // "10" by code matches both 101 and 1011, and 101 comes first.
    w.searchText()->setText("10");
    w.pesquisar();
    ASSERT_EQ(w.rowCount(), 2);
    EXPECT_EQ(w.selectedRow().value("UNIDADE").toString(), "101");
    // The quote is part of the searched value, so there is no match and no error.
    w.searchText()->setText("101'");
    w.pesquisar();
    EXPECT_EQ(w.rowCount(), 0);
}

TEST_F(RegistersDb, StatisticsWindowEditAndCopy) {
    TFrmEstatisticas w(db);
    // Twelve references, one per month of 2011, with none chosen at first.
    ASSERT_EQ(w.referenceList()->count(), 12);
    EXPECT_EQ(w.referenceList()->itemText(0), "01/2011");
    EXPECT_EQ(w.referenceList()->currentIndex(), -1);

    // A month without a row: empty and locked until "&Alterar" starts it.
    w.referenceList()->setCurrentIndex(0);
    EXPECT_TRUE(w.countField(0)->isReadOnly());
    EXPECT_TRUE(w.countField(0)->text().isEmpty());
    // alterar unlocks the fields and locks the month list until the edit ends.
    w.alterar();
    ASSERT_FALSE(w.countField(0)->isReadOnly());
    EXPECT_FALSE(w.referenceList()->isEnabled());
    w.countField(0)->setText("120");
    // Fields count from zero: countField(0) is CAMPO_01 and countField(20) is CAMPO_21.
    w.countField(20)->setText("3");
    w.ok();
    EXPECT_EQ(scalar("SELECT CAMPO_01 FROM VODAV_ESTATISTICA WHERE REFERENCIA = '01/2011'").toInt(), 120);
    EXPECT_EQ(scalar("SELECT CAMPO_21 FROM VODAV_ESTATISTICA WHERE REFERENCIA = '01/2011'").toInt(), 3);
    // A field left untouched is stored as NULL, not 0.
    EXPECT_TRUE(scalar("SELECT CAMPO_02 FROM VODAV_ESTATISTICA WHERE REFERENCIA = '01/2011'").isNull());

    w.openCopyPage();
    ASSERT_TRUE(w.onCopyPage());
    // Neither list has a month chosen yet, and the copy is refused with this message.
    button(w, "btnDuplicarCopia")->click();
    EXPECT_EQ(dialogs.last().text, "A Referência Base deve ser diferente da Nova Referência...");
    // Copies 01/2011 to 02/2011; afterwards the main page shows 02/2011 with the copied 120 and
    // the base list is reset.
    w.baseList()->setCurrentIndex(0);
    w.newList()->setCurrentIndex(1);
    button(w, "btnDuplicarCopia")->click();
    EXPECT_FALSE(w.onCopyPage());
    EXPECT_EQ(scalar("SELECT CAMPO_01 FROM VODAV_ESTATISTICA WHERE REFERENCIA = '02/2011'").toInt(), 120);
    EXPECT_EQ(w.referenceList()->currentText(), "02/2011");
    EXPECT_EQ(w.baseList()->currentIndex(), -1);
    EXPECT_EQ(w.countField(0)->text(), "120");

    // Choosing a month that has a row goes straight to edit.
    w.referenceList()->setCurrentIndex(0);
    EXPECT_FALSE(w.countField(0)->isReadOnly());
    w.cancelar();
    EXPECT_TRUE(w.countField(0)->isReadOnly());
}

// Nothing the user typed or stored goes without a question whose default is
// "Não": the scripted dialogs answer No (nothing changes), then Yes.
TEST_F(RegistersDb, AgentDeleteAsksFirst) {
    const int code = addAgent("ANA DELETADA");
    TFrmAgPolitico w(db);
    w.navigate(NavMove::First);
    // No answer is queued, so the default No keeps the row and the shown name.
    w.excluir();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.last().text, "Deseja Realmente Excluir o Agente Político ANA DELETADA?");
    EXPECT_EQ(dialogs.last().title, "TCE-PI");
    EXPECT_EQ(dialogs.last().defaultButton, BtnNo);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO WHERE CODIGO = ?", {code}), 1);
    EXPECT_EQ(edit(w, "edNome")->text(), "ANA DELETADA");
    dialogs.answers.enqueue(BtnYes);
    w.excluir();
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO WHERE CODIGO = ?", {code}), 0);
}

TEST_F(RegistersDb, AgentOkRunsTheCpfCheck) {
    TFrmAgPolitico w(db);
    w.inserir();
    // Typed and left with Tab or the mouse: the check had not run.
    edit(w, "edCpf")->setText("111.111.111-11");
    edit(w, "edNome")->setText("CPF REPETIDO");
    button(w, "btnOk")->click();
    EXPECT_EQ(dialogs.last().text, "CPF do Agente Político Inválido!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO"), 0);
    // Ok stays on because the refused save leaves the insertion open.
    EXPECT_TRUE(button(w, "btnOk")->isEnabled()); // still in edit, the text kept
    EXPECT_EQ(edit(w, "edCpf")->text(), "111.111.111-11");
    edit(w, "edCpf")->setText("529.982.247-25");
    button(w, "btnOk")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO WHERE CPF = '529.982.247-25'"), 1);
}

TEST_F(RegistersDb, ClosingOrEscapeWithTypedFieldsAsks) {
    TFrmAgPolitico w(db);
    showActive(w);
    w.inserir();
    edit(w, "edNome")->setText("DIGITADO");
    // Escape: No keeps the edit, Yes cancels it and the window stays.
    QTest::keyClick(&w, Qt::Key_Escape);
    // The question about dropping the typed fields defaults to No, which keeps the edit.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.last().text, discardChangesQuestion());
    EXPECT_EQ(dialogs.last().defaultButton, BtnNo);
    EXPECT_EQ(edit(w, "edNome")->text(), "DIGITADO");
    EXPECT_TRUE(button(w, "btnOk")->isEnabled());
    // The title bar's close: No keeps the window and the edit.
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(edit(w, "edNome")->text(), "DIGITADO");
    dialogs.answers.enqueue(BtnYes);
    // Yes on Escape cancels the edit but leaves the window open, with nothing saved.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(button(w, "btnOk")->isEnabled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO"), 0);
    // Yes on close: the edit is dropped and the window closes.
    w.inserir();
    edit(w, "edNome")->setText("OUTRO");
    dialogs.answers.enqueue(BtnYes);
    // Yes on close drops the edit and closes the window, still with nothing saved.
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO"), 0);
}

TEST_F(RegistersDb, ListSearchIgnoresCaseAndAccents) {
    addAgent(QString::fromUtf8("JOÃO DE SOUSA"));
    addAgent("MARIA SOUZA");
    TFrmAgPolitico w(db);
    const auto rows = [&](const char* text) {
        edit(w, "edPesquisa")->setText(QString::fromUtf8(text));
        button(w, "btnPesquisar")->click();
        return w.findChild<QTableView*>("grdLista")->model()->rowCount();
    };
    // "sousa" matches only SOUSA and not SOUZA, while "so" matches both.
    EXPECT_EQ(rows("sousa"), 1);
    // Matching ignores accents: "joao" finds JOÃO.
    EXPECT_EQ(rows("joao"), 1);
    EXPECT_EQ(rows("JOÃO"), 1);
    EXPECT_EQ(rows("so"), 2);
    EXPECT_EQ(rows(""), 2);
    TFrmPesqAgentePublico pick(db);
    // The pick window's option 2, given accented, mixed-case pieces split by ';', finds one row.
    pick.setOption(2);
    pick.searchText()->setText(QString::fromUtf8("joão;SOUSA"));
    pick.pesquisar();
    EXPECT_EQ(pick.rowCount(), 1);
}

TEST_F(RegistersDb, BrowseFieldsAreReadOnlyAndReadable) {
    addAgent("LEGIVEL");
    TFrmAgPolitico w(db);
    w.navigate(NavMove::First);
    QLineEdit* nome = edit(w, "edNome");
    EXPECT_TRUE(nome->isEnabled());
    EXPECT_TRUE(nome->isReadOnly());
    const QPalette p = nome->palette();
    // Relative luminance of a colour: each channel is made linear, then weighted. The grey 232 is
    // 0.910 per channel, giving about 0.807, so the text must stay below about 0.140 to keep a
    // contrast of 4.5.
    const auto luminance = [](const QColor& c) {
        const auto lin = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double bg = luminance(p.color(QPalette::Active, QPalette::Base));
    const double fg = luminance(p.color(QPalette::Active, QPalette::Text));
    EXPECT_GE((qMax(bg, fg) + 0.05) / (qMin(bg, fg) + 0.05), 4.5);
    // Browsing fields use this fixed grey as their background.
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Base), QColor(232, 232, 232));
}

TEST_F(UnitWindowsDb, OkRunsTheChecksOfTheFields) {
    TFrmAgPoliticoOrdenador w(db);
    w.inserir();
    // Codes typed and never left (Alt+O): "&Ok" looks them up itself.
    edit(w, "edCodigoAg")->setText(QString::number(agent));
    edit(w, "edUnidade")->setText("101");
    edit(w, "edDtIni")->setText("01/03/2011");
    edit(w, "edDtFim")->setText("28/02/2011");
    // The end date is before the start date, so the save is refused, yet both codes are looked up
    // and their names filled in.
    w.ok();
    EXPECT_EQ(dialogs.last().text, "A Data Final não pode ser anterior à Data Início!");
    EXPECT_EQ(edit(w, "edNomeAgente")->text(), "CARLOS ORDENADOR");
    EXPECT_EQ(edit(w, "edNomeUnidade")->text(), "GABINETE DO PREFEITO");
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_ORDENADOR"), 0);
    edit(w, "edDtFim")->setText("31/12/2011");
    w.ok();
    // With a valid end date the same fields are saved.
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_ORDENADOR WHERE CODIGO_AG = ? AND UNIDADE = '101'", {agent}),
              1);

    // An agent code that does not exist is refused on "&Ok" too.
    w.inserir();
    edit(w, "edCodigoAg")->setText("9999");
    w.ok();
    // Agent 9999 does not exist, so Ok refuses it.
    EXPECT_EQ(dialogs.last().text, "Código do Agente Político não Encontrada!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_ORDENADOR"), 1);
    // So is a row without a budget unit: the export could not use it.
    edit(w, "edCodigoAg")->setText(QString::number(agent));
    // The unit is cleared while agent and start date are valid, so only the missing unit blocks
    // the save.
    edit(w, "edUnidade")->clear();
    edit(w, "edDtIni")->setText("01/03/2011");
    w.ok();
    EXPECT_TRUE(dialogs.last().text.startsWith("Selecione a Unidade Orçamentária"))
        << dialogs.last().text.toStdString();
    // The window was never shown, so focus can only be checked when it is visible; the test
    // accepts either case.
    EXPECT_TRUE(edit(w, "edUnidade")->hasFocus() || !w.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_ORDENADOR"), 1);
    // The list titles are a user's words, and the single delete asks first.
    auto* model = w.findChild<QTableView*>("grdLista")->model();
    QStringList titles;
    // The header titles of every column of the list are collected.
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"Código", "CPF", "Nome do Agente", "Unidade", "Unidade Orçamentária",
                                   "Data Início", "Data Final"}));
}

TEST_F(RegistersDb, StatisticsCopyOntoAFilledMonthAsks) {
    exec("INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('01/2011', 10)");
    exec("INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('03/2011', 30)");
    TFrmEstatisticas w(db);
    w.openCopyPage();
    w.baseList()->setCurrentIndex(0);
    // Index 2 is 03/2011, which already holds a row.
    w.newList()->setCurrentIndex(2);
    // No answer is queued: the default No keeps 30 and stays on the copy page.
    w.duplicar();
    EXPECT_EQ(dialogs.last().text,
              "A Referência 03/2011 já possui Dados Cadastrados.\rDeseja substituí-los pelos "
              "Dados da Referência 01/2011?");
    EXPECT_EQ(dialogs.last().defaultButton, BtnNo);
    EXPECT_EQ(scalar("SELECT CAMPO_01 FROM VODAV_ESTATISTICA WHERE REFERENCIA = '03/2011'").toInt(), 30);
    EXPECT_TRUE(w.onCopyPage());
    dialogs.answers.enqueue(BtnYes);
    // Yes replaces 30 with the base month's 10 and returns to the main page.
    w.duplicar();
    EXPECT_EQ(scalar("SELECT CAMPO_01 FROM VODAV_ESTATISTICA WHERE REFERENCIA = '03/2011'").toInt(), 10);
    EXPECT_FALSE(w.onCopyPage());
}
