#pragma once
// A fresh accounting database per test, opened on a connection of the test's
// own, with the fiscal year 2011 in the client record, and scripted dialogs.

#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "shell/FirebirdConnection.h"
#include "shell/TrataErro.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

class RegistersDb : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        name_ = QStringLiteral("registers_%1").arg(++serial);
        QString err;
        ASSERT_TRUE(openFirebird(name_, FirebirdSettings{createTestDatabase(name_), QString()}, &err))
            << err.toStdString();
        db = QSqlDatabase::database(name_);
        exec("DELETE FROM CADCLI");
        exec("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2011', 'MUNICIPIO TESTE')");
        setProgramEndRequest([] {});
    }
    void TearDown() override {
        setProgramEndRequest({});
        db = QSqlDatabase();
        closeFirebird(name_);
    }

    void exec(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
        for (const QVariant& v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }
    int count(const QString& sql, const QVariantList& values = {}) { return scalar(sql, values).toInt(); }

    // An agent stored directly; returns its code.
    int addAgent(const QString& nome, const QString& cpf = QString(), const QVariant& tipo = QStringLiteral("1")) {
        QSqlQuery q(db);
        q.prepare("INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, NOME, CPF, TIPO, DATA) VALUES (0, ?, ?, ?, ?) "
                  "RETURNING CODIGO");
        q.addBindValue(nome);
        q.addBindValue(cpf);
        q.addBindValue(tipo);
        q.addBindValue(QDate(2011, 1, 1));
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return 0;
        }
        return q.value(0).toInt();
    }

    // Budget units with allocations of entity 1: CODLO, SAGRES code, name.
    void addUnit(const QString& codlo, const QVariant& codaudesp, const QString& nome, int ficha) {
        exec("INSERT INTO TABUNIDADE (CODLO, CODAUDESP, NOME) VALUES (?, ?, ?)", {codlo, codaudesp, nome});
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (?, 1, ?, 'N', '3319')", {ficha, codlo});
    }
    void addEntity() { exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"); }

    QSqlDatabase db;
    ScriptedDialogs dialogs;
    ScopedDialogs scope{dialogs};

private:
    QString name_;
};
