/*
 * Exercises budget-unit lookups and the two agent-unit registers, authorisers stored in
 * VODAV_ORDENADOR and managers in VODAV_GESTOR, against a seeded database. The fixture adds units
 * with and without a SAGRES code, one SAGRES code repeated under another power, a unit present
 * only in TABUNIDADE, and one agent whose code the tests reuse. The tests cover listing and
 * filtering a year's units, resolving a typed unit code and an agent code, and registering one
 * agent for every unit as a single all-or-nothing step driven by scripted dialog answers. They
 * also cover listing, loading and deleting rows, and validating a SAGRES code.
 */
#include "RegistersFixture.h"
#include "registers/AgentUnitRegister.h"
#include "registers/BudgetUnits.h"

class UnitRegistersDb : public RegistersDb {
protected:
    void SetUp() override {
        RegistersDb::SetUp();
        addEntity();
        // The second argument is the unit's SAGRES code.
        addUnit("0200101", 101, "GABINETE DO PREFEITO", 1);
        addUnit("0200201", 1011, "SECRETARIA DE OBRAS", 2);
        addUnit("0200301", 201, QString::fromUtf8("SECRETARIA D'ÁGUA"), 3);
        // A unit with no SAGRES code is expected to stay out of the unit list and out of the
        // registrations.
        addUnit("0200401", QVariant(), "UNIDADE SEM CODIGO SAGRES", 4);
        // The same SAGRES code under another power: registered once.
        addUnit("0100101", 201, QString::fromUtf8("SECRETARIA D'ÁGUA"), 5);
        // This row exists only in TABUNIDADE and its code starts with power 99. Typing "301" below
        // must therefore not find it.
        exec("INSERT INTO TABUNIDADE (CODLO, CODAUDESP, NOME) VALUES ('9900101', 301, 'RESERVA')");
        agent = addAgent("CARLOS ORDENADOR", "52998224725");
    }
    int agent = 0;
};

TEST_F(UnitRegistersDb, UnitListAndSearchConditions) {
    const RowTable all = budgetUnits(db, "2011");
    ASSERT_TRUE(all.ok()) << all.error.toStdString();
    QStringList codes;
    for (int r = 0; r < all.rows.size(); ++r)
        codes << all.value(r, "UNIDADE").toString();
    codes.sort();
    // Only three codes appear: the unit without a SAGRES code and the reserve row are absent, and
    // 201 appears once even though two powers carry it.
    EXPECT_EQ(codes, QStringList({"101", "1011", "201"}));

    const RowTable agua =
        budgetUnits(db, "2011", unitPickCondition(UnitPickOption::Contains, QString::fromUtf8("d'água")));
    ASSERT_TRUE(agua.ok()) << agua.error.toStdString();
    ASSERT_EQ(agua.rows.size(), 1);
    EXPECT_EQ(agua.value(0, "UNIDADE").toString(), "201");
    // "10" matches 101 and 1011. The quote-laden text is bound as a value, so it matches nothing
    // instead of widening the query.
    EXPECT_EQ(budgetUnits(db, "2011", unitPickCondition(UnitPickOption::Code, "10")).rows.size(), 2);
    EXPECT_EQ(budgetUnits(db, "2011", unitPickCondition(UnitPickOption::Code, "x' OR '1'='1")).rows.size(),
              0);
}

TEST_F(UnitRegistersDb, TypedUnitCodeFindsItsOwnUnitFirst) {
    struct Case {
        const char* typed;
        bool found;
        const char* unidade;
    } cases[] = {{"101", true, "101"}, {"1011", true, "1011"},
                 {"10", true, "101"},  {"301", false, ""}, // power 99
                 {"7", false, ""},     {"'", false, ""}};
    for (const Case& c : cases) {
        const UnitLookup u = lookupUnit(db, c.typed);
        // Not finding a unit is reported through found, never through error.
        EXPECT_TRUE(u.error.isEmpty()) << u.error.toStdString();
        EXPECT_EQ(u.found, c.found) << c.typed;
        EXPECT_EQ(u.unidade, QString(c.unidade)) << c.typed;
    }
}

TEST_F(UnitRegistersDb, AgentLookup) {
    AgentUnitRegister reg(db, UnitRegisterKind::Authorisers);
    const AgentLookup a = reg.lookupAgent(QString::number(agent));
    EXPECT_TRUE(a.found);
    EXPECT_EQ(a.nome, "CARLOS ORDENADOR");
    EXPECT_EQ(a.cpf, "52998224725");
    // An unknown code gives a not-found message, while non-numeric text gives the shared
    // not-a-number message.
    EXPECT_EQ(reg.lookupAgent("999").message, "Código do Agente Político não Encontrada!");
    EXPECT_EQ(reg.lookupAgent("1 OR 1=1").message, notANumberMessage());
}

TEST_F(UnitRegistersDb, RegisterForEveryUnitWithAnOpenPeriod) {
    for (UnitRegisterKind kind : {UnitRegisterKind::Authorisers, UnitRegisterKind::Managers}) {
        AgentUnitRegister reg(db, kind);
        const QString table = reg.table();
        reg.startInsert();
        QString dbError;

        // No agent, then no start date: nothing asked, nothing stored.
        EXPECT_FALSE(reg.registerForEveryUnit("2011", &dbError));
        EXPECT_EQ(dialogs.last().text,
                  "Selecione um Agente Político Antes de Continuar!, Operação Cancelada.");
        reg.record().setValue("CODIGO_AG", agent);
        EXPECT_FALSE(reg.registerForEveryUnit("2011", &dbError));
        EXPECT_EQ(dialogs.last().text, "Data Inicial não pode Ser Vázia!, Operação Cancelada.");
        reg.record().setValue("DTINI", QDate(2011, 1, 1));
        // DTFIM is set to a null QDate so the stored rows end with DTFIM NULL, as the count below
        // requires.
        reg.record().setValue("DTFIM", QVariant(QMetaType(QMetaType::QDate)));

        // A queued No to the confirmation question cancels the call with no rows written.
        dialogs.answers.enqueue(BtnNo);
        EXPECT_FALSE(reg.registerForEveryUnit("2011", &dbError));
        EXPECT_EQ(dialogs.last().text, reg.registerAllQuestion());
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table), 0);

        // Called again with no answer queued, the call goes ahead and writes one row per listed
        // unit. That makes three rows, all with this agent, this start date and an open end.
        EXPECT_TRUE(reg.registerForEveryUnit("2011", &dbError)) << dbError.toStdString();
        EXPECT_EQ(dialogs.last().text, reg.registerAllDone());
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table), 3);
        EXPECT_EQ(count("SELECT COUNT(DISTINCT UNIDADE) FROM " + table +
                            " WHERE CODIGO_AG = ? AND DTINI = ? "
                            "AND DTFIM IS NULL",
                        {agent, QDate(2011, 1, 1)}),
                  3);
        // After success the record is Shown and holds one of the stored rows, whose CODIGO the
        // next step reuses.
        EXPECT_EQ(reg.record().state(), RegisterRecord::State::Shown);

        // Started from a change of an existing row: that row takes the first
        // unit (keeping its code), and the others are added.
        const int existing = reg.record().value("CODIGO").toInt();
        // Only the shown row is kept, then reloaded and put into edit. The run reuses that row for
        // one unit and inserts the other two, so the total is back to three and the code appears
        // once.
        exec("DELETE FROM " + table + " WHERE CODIGO <> ?", {existing});
        ASSERT_TRUE(reg.load(existing));
        ASSERT_TRUE(reg.record().edit());
        EXPECT_TRUE(reg.registerForEveryUnit("2011", &dbError)) << dbError.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table), 3);
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table + " WHERE CODIGO = ?", {existing}), 1);
    }
}

TEST_F(UnitRegistersDb, RegisterForEveryUnitIsAllOrNothing) {
    // The last unit of the list has a SAGRES code too long for the register's
    // column, so the database refuses its row: the units before it must not
    // be left registered.
    addUnit("0300101", -1000000000, "UNIDADE DE CODIGO LONGO", 6);
    AgentUnitRegister reg(db, UnitRegisterKind::Authorisers);
    reg.startInsert();
    reg.record().setValue("CODIGO_AG", agent);
    reg.record().setValue("DTINI", QDate(2011, 2, 1));
    reg.record().setValue("UNIDADE", "101");
    QString dbError;
    // The failure leaves no rows at all. The record stays Inserting with its own UNIDADE and a
    // zero CODIGO, so the form can be retried unchanged.
    EXPECT_FALSE(reg.registerForEveryUnit("2011", &dbError));
    EXPECT_FALSE(dbError.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_ORDENADOR"), 0);
    EXPECT_EQ(reg.record().state(), RegisterRecord::State::Inserting);
    EXPECT_EQ(reg.record().value("UNIDADE").toString(), "101");
    EXPECT_EQ(reg.record().value("CODIGO").toInt(), 0);
}

TEST_F(UnitRegistersDb, RowsShowTheirAgentAndUnitAndDeleteAll) {
    // The row points at '201', the SAGRES code two units share. The list must still resolve a
    // single unit name and the agent's name.
    exec("INSERT INTO VODAV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, ?, '201', ?)",
         {agent, QDate(2011, 1, 1)});
    AgentUnitRegister reg(db, UnitRegisterKind::Managers);
    const RowTable list = reg.list();
    ASSERT_EQ(list.rows.size(), 1) << list.error.toStdString();
    EXPECT_EQ(list.value(0, "NOME").toString(), "CARLOS ORDENADOR");
    EXPECT_EQ(list.value(0, "NOME_UNIDADE").toString(), QString::fromUtf8("SECRETARIA D'ÁGUA"));
    ASSERT_TRUE(reg.load(list.value(0, "CODIGO")));
    EXPECT_EQ(reg.record().value("CPF").toString(), "52998224725");
    EXPECT_EQ(reg.record().value("NOME_UNIDADE").toString(), QString::fromUtf8("SECRETARIA D'ÁGUA"));
    // An empty string from deleteAll means success.
    EXPECT_EQ(reg.deleteAll(), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_GESTOR"), 0);
}

TEST(SagresUnit, OnlyASagresCodeOfDigitsCanBeSaved) {
    // Digits only, after trimming, pass, leading zeros included. An int value passes too.
    for (const char* ok : {"101", " 1011 ", "00201"})
        EXPECT_EQ(sagresUnitProblem(QString::fromLatin1(ok)), QString()) << ok;
    EXPECT_TRUE(sagresUnitProblem(101).isEmpty());
    // A null, empty or blank value asks for a unit to be selected.
    for (const QVariant& bad : {QVariant(), QVariant(QString()), QVariant(QStringLiteral("  "))})
        EXPECT_TRUE(sagresUnitProblem(bad).startsWith(QStringLiteral("Selecione a Unidade Orçamentária")));
    // Letters, an inner space, a sign or a quote give the digits-only message.
    for (const char* bad : {"10A", "1 2", "-5", "'"})
        EXPECT_TRUE(sagresUnitProblem(QString::fromLatin1(bad)).contains(QStringLiteral("somente números")))
            << bad;
}
