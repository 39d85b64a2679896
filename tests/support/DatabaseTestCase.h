#pragma once
// A fresh accounting database per test, opened on a connection of the test's
// own, with the fiscal year 2011 in the client record, and scripted dialogs.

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
    void SetUp() override {
        static int serial = 0;
        m_name = QStringLiteral("dbcase_%1").arg(++serial);
        QString err;
        ASSERT_TRUE(openFirebird(m_name, FirebirdSettings{createTestDatabase(m_name), QString()}, &err))
            << err.toStdString();
        db = QSqlDatabase::database(m_name);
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
    QString m_name;
};
