#pragma once
// The registers' test database: DatabaseTestCase plus agents and budget units.

#include "DatabaseTestCase.h"

#include <QDate>

class RegistersDb : public DatabaseTestCase {
protected:
    // An agent stored directly; returns its code.
    int addAgent(const QString& nome, const QString& cpf = QString(),
                 const QVariant& tipo = QStringLiteral("1")) {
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
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (?, 1, ?, 'N', '3319')",
             {ficha, codlo});
    }
    void addEntity() { exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"); }
};
