/*
 * Drives AgentRegister against the fixture's database and checks both the register's record and
 * the rows left in VODAV_AGENTEPOLITICO. The record must be put into a state first, with
 * startInsert, or with load and then edit, before setValue and save act on it. save and remove
 * return an empty string on success and the database's error text otherwise. list() gives a
 * RowTable whose TIPO column holds a kind's name instead of the stored code, and list(condition)
 * filters by a SearchCondition from listCondition or pickCondition.
 */
#include "RegistersFixture.h"
#include "registers/AgentRegister.h"

TEST_F(RegistersDb, AgentInsertGetsItsCodeFromTheDatabaseCancelAndChange) {
    AgentRegister reg(db);
    reg.startInsert();
    // A new record starts with code 0, the same value addAgent inserts, and after save the test
    // expects a positive code from the database in its place.
    EXPECT_EQ(reg.record().value("CODIGO").toInt(), 0);
    reg.record().setValue("NOME", "MARIA DA SILVA");
    reg.record().setValue("CPF", "529.982.247-25");
    reg.record().setValue("TIPO", "3");
    reg.record().setValue("DATA", QDate(2011, 3, 6));
    // Comparing with QString() makes a failing save print the database's error text in the
    // assertion message.
    ASSERT_EQ(reg.record().save(), QString());
    const int code = reg.record().value("CODIGO").toInt();
    EXPECT_GT(code, 0);
    // A successful insert leaves the record in the Shown state, not in Inserting.
    EXPECT_EQ(reg.record().state(), RegisterRecord::State::Shown);
    EXPECT_EQ(scalar("SELECT NOME FROM VODAV_AGENTEPOLITICO WHERE CODIGO = ?", {code}).toString(),
              "MARIA DA SILVA");
    EXPECT_EQ(scalar("SELECT DATA FROM VODAV_AGENTEPOLITICO WHERE CODIGO = ?", {code}).toDate(),
              QDate(2011, 3, 6));
    const RowTable list = reg.list();
    ASSERT_EQ(list.rows.size(), 1);
    EXPECT_EQ(list.value(0, "CODIGO").toInt(), code);
    // TIPO was stored as "3", yet the list gives "VEREADOR", so the list maps the code to a name
    // and does not return the raw column.
    EXPECT_EQ(list.value(0, "TIPO").toString(), "VEREADOR");

    // Cancel leaves the stored row alone.
    ASSERT_TRUE(reg.record().edit());
    reg.record().setValue("NOME", "OUTRO NOME");
    reg.record().cancel();
    // cancel puts the loaded value back into the record itself, not only into the table.
    EXPECT_EQ(reg.record().value("NOME").toString(), "MARIA DA SILVA");
    EXPECT_EQ(scalar("SELECT NOME FROM VODAV_AGENTEPOLITICO WHERE CODIGO = ?", {code}).toString(),
              "MARIA DA SILVA");

    // A change is found by the key as loaded, even when the code is retyped.
    ASSERT_TRUE(reg.load(code));
    ASSERT_TRUE(reg.record().edit());
    reg.record().setValue("NOME", "MARIA DA SILVA SANTOS");
    // CODIGO is retyped as 500 here; the save must update the loaded row, so the count stays 1 and
    // the row now answers to 500.
    reg.record().setValue("CODIGO", 500);
    ASSERT_EQ(reg.record().save(), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO"), 1);
    EXPECT_EQ(scalar("SELECT NOME FROM VODAV_AGENTEPOLITICO WHERE CODIGO = 500").toString(),
              "MARIA DA SILVA SANTOS");

    ASSERT_TRUE(reg.load(500));
    ASSERT_EQ(reg.record().remove(), QString());
    // After a successful remove the record holds nothing.
    EXPECT_FALSE(reg.record().hasRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO"), 0);
}

TEST_F(RegistersDb, RefusedWritesKeepWhatTheUserHad) {
    const int agent = addAgent("JOAO PREFEITO");
    // This authoriser row points at the agent, so deleting the agent breaks a foreign key.
    exec("INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, ?, '101', ?)",
         {agent, QDate(2011, 1, 1)});
    AgentRegister reg(db);

    // Delete refused by the authoriser that refers to the agent: still shown.
    ASSERT_TRUE(reg.load(agent));
    const QString err = reg.record().remove();
    // Only the words FOREIGN KEY are checked, so the rest of the database's message may change
    // without breaking the test.
    EXPECT_TRUE(err.contains("FOREIGN KEY", Qt::CaseInsensitive)) << err.toStdString();
    EXPECT_EQ(reg.record().state(), RegisterRecord::State::Shown);
    EXPECT_EQ(reg.record().value("NOME").toString(), "JOAO PREFEITO");
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO"), 1);

    // Insert with a code already taken: refused, the record stays in insertion
    // with what was typed, and a second try with the code cleared goes in.
    reg.startInsert();
    // The existing agent's code forces a primary-key clash on insert.
    reg.record().setValue("CODIGO", agent);
    reg.record().setValue("NOME", "SEGUNDO");
    EXPECT_TRUE(reg.record().save().contains("PRIMARY", Qt::CaseInsensitive));
    EXPECT_EQ(reg.record().state(), RegisterRecord::State::Inserting);
    EXPECT_EQ(reg.record().value("NOME").toString(), "SEGUNDO");
    // With the code back at 0 the insert goes through, as addAgent's inserts with code 0 do.
    reg.record().setValue("CODIGO", 0);
    EXPECT_EQ(reg.record().save(), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM VODAV_AGENTEPOLITICO"), 2);
}

TEST_F(RegistersDb, AgentSearchesBindTheTypedText) {
    // Kind "6" and a null kind are stored on purpose; the end of the test expects neither to get a
    // name.
    const int davila = addAgent(QString::fromUtf8("JOSÉ D'ÁVILA"), QString(), "6");
    addAgent("ANA MARIA SILVA", QString(), QVariant());
    addAgent("SILVANA ANDRADE");
    AgentRegister reg(db);
    auto names = [&](const SearchCondition& c) {
        const RowTable t = reg.list(c);
        EXPECT_TRUE(t.ok()) << t.error.toStdString();
        QStringList out;
        for (int r = 0; r < t.rows.size(); ++r)
            out << t.value(r, "NOME").toString();
        return out;
    };
    using O = AgentRegister::PickOption;
    // listCondition(false, ...) searches by name; the apostrophe reaches the database as a bound
    // value, so the search neither breaks nor widens.
    EXPECT_EQ(names(AgentRegister::listCondition(false, "D'ÁVILA")),
              QStringList{QString::fromUtf8("JOSÉ D'ÁVILA")});
    // Lower case, accented typed text still finds the upper case row, so matching folds case.
    EXPECT_EQ(names(AgentRegister::pickCondition(O::BeginsWith, QString::fromUtf8("josé d'ávila"))),
              QStringList{QString::fromUtf8("JOSÉ D'ÁVILA")});
    // Contains needs every piece somewhere in the name: "ana;silva" matches ANA MARIA SILVA and
    // also SILVANA ANDRADE, which holds ANA inside SILVANA.
    EXPECT_EQ(names(AgentRegister::pickCondition(O::Contains, "ana;silva")),
              QStringList({"ANA MARIA SILVA", "SILVANA ANDRADE"}));
    // BeginsWith anchors only the first piece, and SILVANA ANDRADE does not begin with ANA, so one
    // name remains.
    EXPECT_EQ(names(AgentRegister::pickCondition(O::BeginsWith, "ana;silva")),
              QStringList{"ANA MARIA SILVA"});
    // Text shaped like SQL is only a value to match, and no name begins with it.
    EXPECT_EQ(names(AgentRegister::pickCondition(O::BeginsWith, "' OR 1=1 --")), QStringList());
    EXPECT_EQ(names(AgentRegister::pickCondition(O::Code, QString::number(davila))),
              QStringList{QString::fromUtf8("JOSÉ D'ÁVILA")});
    EXPECT_EQ(names(AgentRegister::pickCondition(O::Code, " ")).size(), 3); // every agent, in code order

    // Kinds outside the five (6, empty) show no name.
    const RowTable all = reg.list();
    // The unfiltered list is in code order, so rows 0 to 2 are the agents as added: kind 6, no
    // kind, then the default kind "1".
    EXPECT_EQ(all.value(0, "TIPO").toString(), QString());
    EXPECT_EQ(all.value(1, "TIPO").toString(), QString());
    EXPECT_EQ(all.value(2, "TIPO").toString(), "PREFEITO");
}
