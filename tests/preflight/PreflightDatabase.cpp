/*
 * Runs SQL on the fixture's connection and seeds the rows that every pre-flight test starts from.
 * Each statement gets its own QSqlQuery, and a failing one is reported through a non-fatal gtest
 * failure that carries the statement and the driver's error text. fillBase() seeds the rows only
 * through sql(), so a rejected insert shows up as a test failure instead of as a broken later
 * check. value() reads single values back for assertions.
 */
#include "PreflightDatabase.h"

void PreflightDatabase::sql(const QStringList& statements) const {
    for (const QString& statement : statements) {
        QSqlQuery q(db);
        if (!q.exec(statement))
            ADD_FAILURE() << statement.toStdString() << "\n" << q.lastError().text().toStdString();
    }
}

QVariant PreflightDatabase::value(const QString& select) const {
    QSqlQuery q(db);
    // A query that runs but returns no row also fails the test, and the invalid QVariant returned
    // lets the caller keep going.
    if (!q.exec(select) || !q.next()) {
        ADD_FAILURE() << select.toStdString() << "\n" << q.lastError().text().toStdString();
        return {};
    }
    return q.value(0);
}

void PreflightDatabase::fillBase() {
    // Dates are Firebird dd.mm.yyyy literals. DESDIS, DESCON and CONPLA_VELD get March insertion
    // dates, VODAV_ESTATISTICA has rows for 01/2011 and 03/2011, and the single CONDIA entry is
    // dated 31.03.2011.
    sql({
        "INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC) VALUES ('2011', 'PREFEITURA DE TESTE', 'PRACA "
        "CENTRAL, 1', "
        "'01.234.567/0001-89')",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', 123456)",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'FUNDO MUNICIPAL DE SAUDE', 123457)",
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) "
        "VALUES ('02', '001', '01', '0200101', 'GABINETE DO PREFEITO', 201)",
        "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, EXTRA, BALCO, DOTAC, DT_INSERIR) "
        "VALUES (1, 1, '02', '001', '01', '0200101', 'N', '331901', 1000, '10.03.2011')",
        "INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) VALUES (1, '11144477735', 'JOSE DA "
        "SILVA', '1')",
        "INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '201', '01.01.2011')",
        "INSERT INTO VODAV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '201', '01.01.2011')",
        "INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('01/2011', 10)",
        "INSERT INTO VODAV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('03/2011', 10)",
        "INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, EMPRESA) VALUES (1, '311101', '31.03.2011', 1)",
        "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, EMPRESA, CLASSPI, DT_INSERIR) "
        "VALUES ('12345', '001', '3456', 'BB MOVIMENTO', '311201', 1, '1', '05.03.2011')",
        "INSERT INTO CONPLA_VELD (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) "
        "VALUES (1, '311201', 'BANCOS CONTA MOVIMENTO', 'D', '05.03.2011')",
    });
}
