#include "shell/TrataErro.h"

#include "shell/ClientRecord.h"
#include "shell/FirebirdConnection.h"
#include "shell/LockWait.h"
#include "shell/SystemPaths.h"
#include "shell/Tdm.h"
#include "shell/VeldIni.h"

#include <QRegularExpression>
#include <QSqlDatabase>

#include <exception>

namespace {

// Only the letters a to z are upper-cased: the database's Portuguese
// messages keep their lower-case accented letters, and the keywords below
// are written that way.
QString upperAscii(const QString& text) {
    QString u = text;
    for (QChar& c : u)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return u;
}

// A line feed, then the text from where `keyword` starts up to and including
// the first double quote after it (the constraint's name, as the database
// quotes it); to the end when there is none.
QString detail(const QString& text, const QString& upper, const QString& keyword) {
    const qsizetype start = upper.indexOf(keyword);
    const qsizetype quote = text.indexOf(u'"', start + keyword.size());
    return u'\n' + (quote < 0 ? text.mid(start) : text.mid(start, quote - start + 1));
}

// The database of the shared connection as it was opened ("host:path" on a
// server); empty when that connection is not open.
QString lostDatabaseName() {
    if (!QSqlDatabase::contains(Tdm::connectionName()))
        return {};
    return QSqlDatabase::database(Tdm::connectionName(), false).databaseName();
}

UserMessage errorMessage(const QString& text) {
    return UserMessage{QStringLiteral("Erro"), text, MsgIcon::Error};
}

} // namespace

bool isDatabaseDamaged(const QString& errorText) {
    static const QRegularExpression damaged(
        QStringLiteral(
            "internal (Firebird|gds) consistency check|page \\d+ is of wrong type|database file appears "
            "corrupt|wrong page type|checksum error on database page"),
        QRegularExpression::CaseInsensitiveOption);
    return damaged.match(errorText).hasMatch();
}

QString damagedDatabaseMessage(const QString& database) {
    const QString which = database.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(database);
    return QStringLiteral("A base de dados está danificada%1: faça a verificação e a cópia de segurança "
                          "(gfix/gbak) antes de continuar.")
        .arg(which);
}

QString runFailureText(const QString& errorText, const QString& database) {
    const QString below = QStringLiteral("\r\rDescrição do problema: \r") + errorText;
    if (isLockConflict(errorText))
        return lockConflictMessage() + below;
    if (isConnectionLost(errorText))
        return lostConnectionMessage(database) + below;
    if (isDatabaseDamaged(errorText))
        return damagedDatabaseMessage(database) + below;
    return errorText;
}

std::optional<DatabaseBlock> readDatabaseBlock() {
    const VeldIni ini = VeldIni::read();
    return readDatabaseBlock(databasePath(ini), ini.senha);
}

std::optional<DatabaseBlock> readDatabaseBlock(const QString& path, const QString& password) {
    const QString name = QStringLiteral("VeldBlockCheck");
    std::optional<DatabaseBlock> block;
    try {
        // A connection of its own, read now: the block is set while the program runs.
        if (openFirebird(name, FirebirdSettings{path, password})) {
            const ClientRecord client = ClientRecord::of(QSqlDatabase::database(name, false));
            if (client.isValid())
                block =
                    DatabaseBlock{client.text("BLOQBANCO"), client.text("BLOQNOME"), client.text("BLOQMSG")};
        }
    } catch (const std::exception&) {
        block.reset();
    }
    closeFirebird(name);
    return block;
}

ErrorReport describeDatabaseError(const QString& text, const DatabaseBlockReader& readBlock) {
    ErrorReport r;
    const QString u = upperAscii(text);
    // A row being changed at another workstation: the save is rolled back and
    // the user's edit stays; the program goes on (ending it would lose the edit).
    if (isLockConflict(text)) {
        r.messages << UserMessage{
            QStringLiteral("Atenção"),
            lockConflictMessage() + QStringLiteral("\r\rDescrição do problema: \r") + text, MsgIcon::Warning};
        return r;
    }
    // The connection to the database was lost (server restarted or stopped,
    // network cut): nothing was saved, the edit stays, and the next attempt
    // opens the connection again (TransactionGuard).
    if (isConnectionLost(text)) {
        r.messages << UserMessage{QStringLiteral("Atenção"),
                                  lostConnectionMessage(lostDatabaseName()) +
                                      QStringLiteral("\r\rDescrição do problema: \r") + text,
                                  MsgIcon::Warning};
        return r;
    }
    if (isDatabaseDamaged(text)) {
        r.messages << errorMessage(damagedDatabaseMessage(lostDatabaseName()) +
                                   QStringLiteral("\r\rDescrição do problema: \r") + text);
        return r;
    }
    if (u.contains(u"VALOR_MENOR_ANULADO"))
        r.messages << errorMessage(
            QStringLiteral(
                "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
                "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:") +
            detail(text, u, QStringLiteral("VALOR_MENOR_ANULADO")));
    if (u.contains(u"FK_"))
        r.messages << errorMessage(
            QStringLiteral(
                "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:") +
            detail(text, u, QStringLiteral("FK_")));
    if (u.contains(u"UNIQUE INDEX") || u.contains(u"PK_"))
        r.messages << errorMessage(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já "
                                                  "Existe...\r\rA Operação será cancelada.\r") +
                                   u);
    if (u.contains(u"MUST HAVE A VALUE"))
        r.messages << errorMessage(
            QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"));
    if (u.contains(u"COLUMN UNKNOWN"))
        r.messages << errorMessage(
            QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                           "Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                           "Anterior\r\rErro Campo Não Encontrado:") +
            u);
    if (u.contains(u"OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!") ||
        u.contains(u"FALHA CATASTRóFICA")) {
        std::optional<DatabaseBlock> block;
        try {
            block = readBlock();
        } catch (const std::exception&) {
            block.reset();
        }
        if (!block) {
            r.reported = false;
        } else if (block->bloqBanco == u"S") {
            r.messages << errorMessage(
                QStringLiteral(
                    "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                    "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ") +
                block->bloqNome + QStringLiteral("\rMensagem do usuário: ") + block->bloqMsg +
                QStringLiteral("\r\rErro:") + text);
        } else {
            r.messages << errorMessage(text);
        }
    }
    if (r.messages.isEmpty())
        r.messages << errorMessage(QStringLiteral("Ocorreram Problemas...\r") + text);
    return r;
}

bool TRATA_ERRO(const QString& errorText) {
    ErrorReport r;
    try {
        r = describeDatabaseError(errorText);
        for (const UserMessage& m : r.messages) {
            dialogs().processEvents();
            dialogs().show(m);
        }
    } catch (const std::exception&) {
        return false;
    }
    return r.reported;
}
