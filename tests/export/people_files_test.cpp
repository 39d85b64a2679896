// People and statistics files (AgentePolitico, Ordenador, Gestor,
// DadosEstatisticos) written from the registers and compared byte for byte.
#include "ExportDatabase.h"

namespace {

// Six zeros open and close every expected record built in this file.
const QString zeros6 = QStringLiteral("000000");

// One expected line of AgentePolitico.txt. Its defaults are the form the export gives to agent()'s
// default row. The CPF '123.456.789-09' becomes eleven digits and the RG '1234567' is zero-filled
// to '00001234567'. The texts are upper case without accents. Each case therefore sets only the
// fields it changes.
struct Agente {
    QString cpf = "12345678909";
    QString rg = "00001234567";
    QString orgao = "SSP";
    QString nome = "JOAO DA SILVA";
    QString municipio = "TERESINA";
    QString uf = "PI";
    QString email = "JOAO@PREFEITURA.PI.GOV.BR";
    QString tipo = "1";

    // Fields follow the file's order, with widths 10, 60, 60, 2, 50 and 1 for the texts after the
    // RG. CPF and RG are taken as given, since both already hold eleven characters.
    QByteArray bytes() const {
        return rec({zeros6, cpf, rg, sp(orgao, 10), sp(nome, 60), sp(municipio, 60), sp(uf, 2), sp(email, 50),
                    sp(tipo, 1), zeros6});
    }
};

class PeopleFiles : public ExportDatabase {
protected:
    // Inserts one register of VODAV_AGENTEPOLITICO as a user would type it: punctuated CPF, mixed
    // case and accents. DATA is 15 March 2011, so the default row lands in a March export. Keys in
    // change replace the defaults, and a null QVariant stores NULL.
    void agent(int codigo, const QVariantMap& change = {}) {
        QVariantMap v{{"CODIGO", codigo},
                      {"CPF", "123.456.789-09"},
                      {"RG", "1234567"},
                      {"ORGAO", "SSP"},
                      {"NOME", "João da Silva"},
                      {"MUNICIPIO", "Teresina"},
                      {"UF", "PI"},
                      {"EMAIL", "joao@prefeitura.pi.gov.br"},
                      {"TIPO", "1"},
                      {"DATA", QDate(2011, 3, 15)}};
        // A key absent from the defaults is added, which makes it one more column of the insert.
        for (auto it = change.begin(); it != change.end(); ++it)
            v[it.key()] = it.value();
        // keys() and values() of a QVariantMap both follow the sorted key order, so each
        // placeholder lines up with its column.
        sqlBound("INSERT INTO VODAV_AGENTEPOLITICO (" + v.keys().join(", ") + ") VALUES (" +
                     QStringList(v.size(), "?").join(", ") + ")",
                 v.values());
    }

    // Inserts into the named table a period linking an agent (CODIGO_AG) to a unit code. The
    // default dtfim is a null QVariant of date type, so DTFIM is stored as NULL, a period with no
    // end.
    void period(const char* table, int codigo, int agente, const QString& unidade, const QDate& dtini,
                const QVariant& dtfim = QVariant(QMetaType(QMetaType::QDate))) {
        sqlBound(
            QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (?, ?, ?, ?, ?)")
                .arg(QLatin1String(table)),
            {codigo, agente, unidade, dtini, dtfim});
    }

    // Two units of entity 1 (201, 202) and one of entity 2 (301).
    void units() {
        // CODAUDESP is the unit number the periods refer to. Each DESORC row places a CODLO under
        // entity 1 or 2 through EMPRESA.
        sql({
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '02', "
            "'01', "
            "'0201', 'SAUDE', 201)",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '02', "
            "'02', "
            "'0202', 'EDUCACAO', 202)",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '03', "
            "'01', "
            "'0301', 'SOCIAL', 301)",
            "INSERT INTO DESORC (CODLO, PROJATIV, EMPRESA) VALUES ('0201', '2001', 1)",
            "INSERT INTO DESORC (CODLO, PROJATIV, EMPRESA) VALUES ('0202', '2002', 1)",
            "INSERT INTO DESORC (CODLO, PROJATIV, EMPRESA) VALUES ('0301', '2003', 2)",
        });
    }
};

// Only agents whose DATA falls in March are written, in CODIGO order. Each of agents 2 to 6 is
// still written even when a problem is logged for it.
TEST_F(PeopleFiles, AgentsOfTheMonthWithTheirProblems) {
    agent(1);
    // Kind 6 and no e-mail: only the first problem is logged.
    agent(2, {{"CPF", "111.444.777-35"}, {"TIPO", "6"}, {"EMAIL", QVariant()}});
    // No CPF passes the check; an e-mail with a dash loses it; text is cleaned.
    agent(3, {{"CPF", QVariant()},
              {"EMAIL", "ana-maria@pi.gov.br"},
              {"NOME", "Ana d'Ávila"},
              {"MUNICIPIO", "São João do Piauí"},
              {"TIPO", "3"}});
    // Each remaining check in turn, on its own agent (IDs differ).
    agent(4, {{"CPF", "111.111.111-11"}, {"TIPO", "5"}});
    // A NULL RG is written as eleven zeros and logged under the CPF as typed.
    agent(5, {{"CPF", "529.982.247-25"}, {"RG", QVariant()}});
    // A CPF stored without punctuation is logged that way, and an ORGAO of blanks is written
    // empty.
    agent(6, {{"CPF", "52998224725"}, {"ORGAO", "  "}});
    // Registered in another month.
    agent(7, {{"DATA", QDate(2011, 2, 28)}});
    // 1 April lies past the end of March, so the March run skips it, just as it skips 28 February.
    agent(8, {{"DATA", QDate(2011, 4, 1)}});

    exportMonth(3);

    QByteArray expected;
    expected += Agente{}.bytes();
    expected += Agente{.cpf = "11144477735", .email = "", .tipo = "6"}.bytes();
    // A NULL CPF becomes eleven zeros with no error. 'Ávila' and 'São João' lose their accents,
    // and the apostrophe turns into a space.
    expected += Agente{.cpf = "00000000000",
                       .nome = "ANA D AVILA",
                       .municipio = "SAO JOAO DO PIAUI",
                       .email = "ANAMARIA@PI.GOV.BR",
                       .tipo = "3"}
                    .bytes();
    expected += Agente{.cpf = "11111111111", .tipo = "5"}.bytes();
    expected += Agente{.cpf = "52998224725", .rg = "00000000000"}.bytes();
    expected += Agente{.cpf = "52998224725", .orgao = ""}.bytes();
    EXPECT_TRUE(fileHolds("AgentePolitico.txt", expected));
    // Status 38 is '0' here because problems were logged. The other tests expect '1' for a clean
    // file with lines and '3' for an empty one.
    EXPECT_EQ(status(38), "0");
    // Errors come in agent order, at most one per agent, quoting the CPF as stored; agent 3 has
    // none.
    EXPECT_EQ(errors(38), (QStringList{"AGENTE POLITICO|111.444.777-35|TIPO INVÁLIDO OU NÃO INFORMADO",
                                       "AGENTE POLITICO|111.111.111-11|CPF AGENTE POLITICO INVALIDO",
                                       "AGENTE POLITICO|529.982.247-25|RG NO CADASTRO INVALIDA",
                                       "AGENTE POLITICO|52998224725|ORGAO EXPEDITOR NO CADASTRO INVALIDA"}));
}

// January takes every agent registered up to 31 January, so the December 2010 register is sent
// too. Only the one of 1 February is left out.
TEST_F(PeopleFiles, JanuarySendsEveryAgentRegisteredUntilItsEnd) {
    agent(1, {{"DATA", QDate(2010, 12, 1)}});
    agent(2, {{"CPF", "529.982.247-25"}, {"DATA", QDate(2011, 1, 31)}});
    agent(3, {{"CPF", "111.444.777-35"}, {"DATA", QDate(2011, 2, 1)}});

    exportMonth(1);

    EXPECT_TRUE(fileHolds("AgentePolitico.txt", Agente{}.bytes() + Agente{.cpf = "52998224725"}.bytes()));
    EXPECT_EQ(status(38), "1");
    EXPECT_TRUE(errors(38).isEmpty());
}

// An agent registered only in June gives an empty file with status '3' in both months. The 'none
// registered' message is logged for January alone.
TEST_F(PeopleFiles, NoAgentIsReportedInJanuaryOnly) {
    agent(1, {{"DATA", QDate(2011, 6, 1)}});
    const struct {
        int month;
        QStringList errors;
    } cases[] = {
        {1, {"AGENTE POLITICO||NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!"}},
        {3, {}},
    };
    // The same register serves each month, and SCOPED_TRACE tags a failure with the month it came
    // from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        exportMonth(c.month);
        EXPECT_TRUE(fileHolds("AgentePolitico.txt", QByteArray()));
        EXPECT_EQ(status(38), "3");
        EXPECT_EQ(errors(38), c.errors);
    }
}

// Ordenador.txt lists authoriser periods that start or end in the exported month, one line per
// period. Lines are ordered by unit code and carry the period's start date.
TEST_F(PeopleFiles, AuthorisersInTheMonthTheirPeriodStartsOrEnds) {
    units();
    // Unit 12 has neither a DESORC row nor a manager, so only the consolidated run lists it.
    sql({"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '04', '01', "
         "'0401', 'OBRAS', 12)"});
    agent(1);
    agent(2, {{"CPF", "529.982.247-25"}});
    // One authoriser for every unit from 1 March, one of them until June.
    period("VODAV_ORDENADOR", 1, 1, "201", QDate(2011, 3, 1));
    // This period ends 30 June, so the June run lists it again.
    period("VODAV_ORDENADOR", 2, 1, "202", QDate(2011, 3, 1), QDate(2011, 6, 30));
    period("VODAV_ORDENADOR", 3, 1, "301", QDate(2011, 3, 1));
    // Codes are compared as numbers: "00012" is unit 12.
    period("VODAV_ORDENADOR", 4, 2, "00012", QDate(2011, 3, 1));
    // Another authoriser from January; a unit code that no unit has.
    period("VODAV_ORDENADOR", 5, 2, "201", QDate(2011, 1, 1));
    // No unit has CODAUDESP 999, so this period is never written.
    period("VODAV_ORDENADOR", 6, 2, "999", QDate(2011, 3, 1));
    // An entity's units are those with its budget and a manager.
    period("VODAV_GESTOR", 1, 1, "201", QDate(2011, 1, 1));
    period("VODAV_GESTOR", 2, 1, "202", QDate(2011, 1, 1));

    // One expected line holds the CPF, the unit code in five digits, the start date as ddMMyyyy,
    // then '1'.
    auto line = [](const char* cpf, const char* unidade, const char* dtini) {
        return rec({zeros6, cpf, unidade, dtini, "1", zeros6});
    };
    const char* joao = "12345678909";
    // The March consolidated run writes the four periods that start on 1 March in a unit that
    // exists. Period 5 began in January and has no end, so nothing of it falls in this month.
    exportMonth(3);
    EXPECT_TRUE(fileHolds("Ordenador.txt",
                          line("52998224725", "00012", "01032011") + line(joao, "00201", "01032011") +
                              line(joao, "00202", "01032011") + line(joao, "00301", "01032011")));
    EXPECT_EQ(status(39), "1");

    // The entity run keeps units 201 and 202, the units of entity 1 that have a manager. Unit 301
    // (entity 2) and unit 12 drop out.
    exportMonth(3, [](ExportRequest& r) { r.consolidated = false; });
    EXPECT_TRUE(
        fileHolds("Ordenador.txt", line(joao, "00201", "01032011") + line(joao, "00202", "01032011")));

    // April has no period starting or ending, so the file is empty and status 39 is '3'.
    exportMonth(4);
    EXPECT_TRUE(fileHolds("Ordenador.txt", QByteArray()));
    EXPECT_EQ(status(39), "3");

    // In June only period 2 ends, and its line still carries the 1 March start.
    exportMonth(6);
    EXPECT_TRUE(fileHolds("Ordenador.txt", line(joao, "00202", "01032011")));

    // January holds only the start of period 5, agent 2 in unit 201.
    exportMonth(1);
    EXPECT_TRUE(fileHolds("Ordenador.txt", line("52998224725", "00201", "01012011")));
    EXPECT_TRUE(errors(39).isEmpty());
}

// Gestor.txt has one line per agent and no unit column, so agent 1's two March periods collapse
// into one line.
TEST_F(PeopleFiles, ManagerOfSeveralUnitsIsOneLine) {
    units();
    agent(1);
    agent(2, {{"CPF", "529.982.247-25"}});
    period("VODAV_GESTOR", 1, 1, "201", QDate(2011, 3, 1));
    period("VODAV_GESTOR", 2, 1, "202", QDate(2011, 3, 1));
    // Ends in March: listed with its start date.
    period("VODAV_GESTOR", 3, 2, "301", QDate(2011, 1, 1), QDate(2011, 3, 31));

    exportMonth(3);
    EXPECT_TRUE(fileHolds("Gestor.txt", rec({zeros6, "12345678909", "01032011", "1", zeros6}) +
                                            rec({zeros6, "52998224725", "01012011", "1", zeros6})));
    EXPECT_EQ(status(40), "1");

    // May holds no start or end of any manager's period.
    exportMonth(5);
    EXPECT_TRUE(fileHolds("Gestor.txt", QByteArray()));
    EXPECT_EQ(status(40), "3");
}

// DadosEstatisticos.txt gets the VODAV_ESTATISTICA row whose REFERENCIA, as 'MM/yyyy', matches the
// exported month and year. The April 2011 and March 2010 rows are ignored.
TEST_F(PeopleFiles, StatisticsOfTheMonth) {
    sql({
        "INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01, CAMPO_02, CAMPO_03, CAMPO_10, CAMPO_21) VALUES "
        "('03/2011', 1, 25, 123456, 7, 42)",
        "INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('04/2011', 9)",
        "INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('03/2010', 9)",
    });
    // Rows of files 38 to 41 alone do not make the run one that found data.
    EXPECT_FALSE(exportMonth(3).dataFound);
    // There are twenty-one six-digit counts, CAMPO_01 to CAMPO_21. The first three are 1, 25 and
    // 123456. The loop adds the other eighteen: 7 for CAMPO_10, 42 for CAMPO_21 and zeros for the
    // columns left NULL.
    QString counts = "000001000025123456";
    for (int i = 4; i <= 21; ++i)
        counts += i == 10 ? "000007" : i == 21 ? "000042" : "000000";
    EXPECT_TRUE(fileHolds("DadosEstatisticos.txt", rec({zeros6, counts, zeros6})));
    EXPECT_EQ(status(41), "1");

    // There is no row for May 2011, so the file is empty and status is '3'.
    exportMonth(5);
    EXPECT_TRUE(fileHolds("DadosEstatisticos.txt", QByteArray()));
    EXPECT_EQ(status(41), "3");
}

// 1234567 needs seven digits. The expected field keeps its first six, 123456, and status 41
// becomes '0' with the logged message.
TEST_F(PeopleFiles, AStatisticWiderThanItsFieldIsWrittenCutAndLogged) {
    sql({"INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01, CAMPO_02) VALUES ('03/2011', 1, 1234567)"});
    exportMonth(3);
    // CAMPO_01 and the cut CAMPO_02 come first, then nineteen zero counts for CAMPO_03 to
    // CAMPO_21.
    QString counts = "000001123456";
    for (int i = 3; i <= 21; ++i)
        counts += "000000";
    EXPECT_TRUE(fileHolds("DadosEstatisticos.txt", rec({zeros6, counts, zeros6})));
    EXPECT_EQ(status(41), "0");
    EXPECT_EQ(errors(41),
              QStringList{"DADOSESTATISTICOS|LINHA 1 - CAMPO_02|VALOR 1234567 MAIOR QUE AS 6 POSIÇÕES "
                          "DO CAMPO: GRAVADO CORTADO COMO 123456"});
}

} // namespace
