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
#include <memory>

class DatabaseTestCase : public ::testing::Test {
protected:
    enum class ClientRecord {
        Test, // 2011, "MUNICIPIO TESTE"
        None, // the suite writes its own, or needs none
    };
    enum class Where {
        File,         // a database file of its own
        Installation, // the database of a whole installation of its own (folder()), which the
                      // command line can open in another process once close() let it go
    };
    explicit DatabaseTestCase(ClientRecord client = ClientRecord::Test, Where where = Where::File)
        : m_client(client),
          m_installation(where == Where::Installation ? std::make_unique<TestInstallation>() : nullptr) {}

    void SetUp() override {
        static int serial = 0;
        m_name = QStringLiteral("dbcase_%1").arg(++serial);
        m_path = m_installation ? m_installation->databasePath() : createTestDatabase(m_name);
        reopen();
        if (HasFatalFailure() || m_client == ClientRecord::None)
            return;
        exec("DELETE FROM CADCLI");
        exec("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2011', 'MUNICIPIO TESTE')");
    }
    void TearDown() override { close(); }

    // The installation folder, with a trailing separator (Where::Installation only).
    QString folder() const { return m_installation->folder() + QLatin1Char('/'); }
    // Closes the connection, so that another process can open the database;
    // reopen() opens it again.
    void close() {
        db = QSqlDatabase();
        closeFirebird(m_name);
    }
    void reopen() {
        QString err;
        ASSERT_TRUE(openFirebird(m_name, FirebirdSettings{m_path, QString()}, &err)) << err.toStdString();
        db = QSqlDatabase::database(m_name);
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
    std::unique_ptr<TestInstallation> m_installation;
    QString m_name;
    QString m_path;
};
