#pragma once
// A fresh accounting database per test, opened on a connection of the test's
// own, with the fiscal year 2011 in the client record (unless the suite writes
// its own), and scripted dialogs. Suites seed their rows with exec() or sql();
// rows several suites share are named lists beside the suites.

#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "shell/FirebirdConnection.h"
#include "shell/TrataErro.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

class DatabaseTestCase : public ::testing::Test {
protected:
    enum class ClientRecord {
        Test, // 2011, "MUNICIPIO TESTE"
        None, // the suite writes its own, or needs none
    };
    explicit DatabaseTestCase(ClientRecord client = ClientRecord::Test) : m_client(client) {}

    void SetUp() override {
        static int serial = 0;
        m_name = QStringLiteral("dbcase_%1").arg(++serial);
        QString err;
        ASSERT_TRUE(openFirebird(m_name, FirebirdSettings{createTestDatabase(m_name), QString()}, &err))
            << err.toStdString();
        db = QSqlDatabase::database(m_name);
        if (m_client == ClientRecord::None)
            return;
        exec("DELETE FROM CADCLI");
        exec("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2011', 'MUNICIPIO TESTE')");
    }
    void TearDown() override {
        db = QSqlDatabase();
        closeFirebird(m_name);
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

    QSqlDatabase db;
    ScriptedDialogs dialogs;
    ScopedDialogs scope{dialogs};

private:
    ClientRecord m_client;
    QString m_name;
};
