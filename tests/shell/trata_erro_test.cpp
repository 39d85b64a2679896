/*
 * Checks how describeDatabaseError turns a database engine's error text into user messages, and
 * how runFailureText rewords a failure that ends a long run. Each test passes engine text and a
 * DatabaseBlockReader, a callable that returns an optional DatabaseBlock. It then compares the
 * ErrorReport's messages (text, title and icon) and its reported flag. The two readers below stand
 * for a block check that answers "not blocked" and one that fails. kPk, kFk and kGeneral are the
 * leading texts the rules produce, so most cases compare only how each message starts. The
 * lock-conflict test also runs TRATA_ERRO against scripted dialogs to count the boxes shown.
 */
#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "shell/TrataErro.h"

#include <gtest/gtest.h>

namespace {

// Reader whose check succeeds with "N" as its first field. With this reader the blocked-database
// text comes back unchanged, while the "S" reader in MessagesAndDetails adds the block's user and
// message.
std::optional<DatabaseBlock> notBlocked() {
    return DatabaseBlock{"N", "", ""};
}
// Reader whose check fails and yields no value. The catastrophic-failure cases that use it expect
// reported to be false.
std::optional<DatabaseBlock> checkFails() {
    return std::nullopt;
}

// Leading texts of the primary-key and foreign-key rules. kPk is expected only once even when a
// text matches both the constraint wording and the unique-index wording.
const QString kPk = u"Atenção!!! \r\rViolação de Chave Primária! Registro já Existe..."_qs;
const QString kFk =
    u"Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou excluir..."_qs;
// Prefix for text no rule recognises: the engine's own text follows it directly, e.g. kGeneral +
// "arithmetic exception, numeric overflow".
const QString kGeneral = u"Ocorreram Problemas...\r"_qs;

} // namespace

// Each case lists the expected leading texts in order. One text can match several rules and give
// several messages: the foreign-key case yields kFk then kPk because its table name contains PK_.
TEST(TrataErro, RulesInOrderEveryMatchAMessage) {
    struct Case {
        const char* name;
        QString text;
        DatabaseBlockReader reader;
        QStringList starts;
        bool reported;
    };
    // The upper-cased accented blocked-database text falls to the general message, so that match
    // depends on the accented letters' case, while the lower-case foreign key wording still
    // matches its rule.
    const QList<Case> cases = {
        {"primary key with unique index once",
         "violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\" attempt to store duplicate "
         "value "
         "(visible to active transactions) in unique index \"PK_X\"",
         checkFails,
         {kPk},
         true},
        {"unique index alone",
         "attempt to store duplicate value in unique index \"IX_A\"",
         checkFails,
         {kPk},
         true},
        {"foreign key first, then primary key",
         "violation of FOREIGN KEY constraint \"FK_A\" on table \"PK_B\"",
         checkFails,
         {kFk, kPk},
         true},
        {"value missing in a dataset",
         "Field 'NOME' must have a value",
         checkFails,
         {u"Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"_qs},
         true},
        {"lower-case keyword still matches",
         "violation of foreign key constraint \"fk_a\"",
         checkFails,
         {kFk},
         true},
        {"unknown text",
         "arithmetic exception, numeric overflow",
         checkFails,
         {kGeneral + "arithmetic exception, numeric overflow"},
         true},
        {"blocked, not blocked any more",
         u"Operação não permitida, banco de dados bloqueado!"_qs,
         notBlocked,
         {u"Operação não permitida, banco de dados bloqueado!"_qs},
         true},
        {"catastrophic failure, check fails",
         u"Falha catastrófica no servidor"_qs,
         checkFails,
         {kGeneral + u"Falha catastrófica no servidor"_qs},
         false},
        {"accent upper-cased does not match rule 7",
         u"OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!"_qs,
         notBlocked,
         {kGeneral + u"OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!"_qs},
         true},
        {"foreign key and failed check", u"FK_A\" falha catastrófica"_qs, checkFails, {kFk}, false},
    };
    for (const auto& c : cases) {
        const ErrorReport r = describeDatabaseError(c.text, c.reader);
        QStringList starts;
        // Builds the actual list so it can be compared whole. A message that starts with the
        // expected prefix at its index is replaced by that prefix, and any other message keeps its
        // full text, so a mismatch prints the whole unexpected message.
        for (int i = 0; i < r.messages.size(); ++i)
            starts << (i < c.starts.size() && r.messages[i].text.startsWith(c.starts[i])
                           ? c.starts[i]
                           : r.messages[i].text);
        EXPECT_EQ(starts, c.starts) << c.name;
        EXPECT_EQ(r.reported, c.reported) << c.name;
        // Every message in these cases is an error box titled "Erro"; the lock-conflict test below
        // is where a warning appears instead.
        for (const auto& m : r.messages) {
            EXPECT_EQ(m.title, "Erro") << c.name;
            EXPECT_EQ(m.icon, MsgIcon::Error) << c.name;
        }
    }
}

// Checks the details appended after the leading text: the constraint name, the whole text when
// there is no quote, and upper-casing in the primary-key and column messages.
TEST(TrataErro, MessagesAndDetails) {
    const auto fk = describeDatabaseError(
        "violation of FOREIGN KEY constraint \"FK_VODAV_ORDENADOR_AG\" on table \"VODAV_ORDENADOR\"",
        checkFails);
    ASSERT_EQ(fk.messages.size(), 1);
    // The foreign-key detail is what follows the first quote up to and including the next quote,
    // so the "on table" part is dropped.
    EXPECT_EQ(fk.messages[0].text,
              kFk +
                  u"\rA Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_VODAV_ORDENADOR_AG\""_qs);

    // With no quote to cut at, the whole text is expected as the detail after "Checagem:".
    const auto noQuote = describeDatabaseError("VALOR_MENOR_ANULADO at line 3", checkFails);
    ASSERT_EQ(noQuote.messages.size(), 1);
    EXPECT_TRUE(
        noQuote.messages[0].text.endsWith(u"cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO at line 3"_qs));

    // The primary-key detail is the whole text upper-cased, so "pk_x" comes back as "PK_X".
    const auto pk = describeDatabaseError("violation of ... \"pk_x\"", checkFails);
    EXPECT_EQ(pk.messages[0].text, kPk + u"\r\rA Operação será cancelada.\rVIOLATION OF ... \"PK_X\""_qs);

    // Only unaccented letters are raised: "ação" becomes "AçãO", with the accented letters left as
    // they were.
    const auto column = describeDatabaseError(u"Column unknown ação.X"_qs, checkFails);
    EXPECT_TRUE(column.messages[0].text.endsWith(u"Erro Campo Não Encontrado:COLUMN UNKNOWN AçãO.X"_qs));

    // A reader answering "S" with a user and a message makes the catastrophic-failure text report
    // the block, with the user and the message placed before the engine text.
    const auto blocked = describeDatabaseError(u"Falha catastrófica"_qs, [] {
        return std::optional<DatabaseBlock>(DatabaseBlock{"S", "Zé", "backup"});
    });
    ASSERT_EQ(blocked.messages.size(), 1);
    EXPECT_TRUE(blocked.messages[0].text.endsWith(
        u"Usuário responsável pelo bloqueio: Zé\rMensagem do usuário: backup\r\rErro:Falha catastrófica"_qs));
}

// Three lock or cancel texts each become one warning titled "Atenção". The warning asks the user
// to wait and retry, and it ends with the engine text.
TEST(TrataErro, ALockConflictSaysTheRecordIsBeingChangedElsewhereAndTheProgramGoesOn) {
    for (const QString& text :
         {u"deadlock - update conflicts with concurrent update - concurrent transaction "
          u"number is 120 on table \"PK_A\""_qs,
          u"lock time-out on wait transaction - deadlock"_qs,
          u"operation was cancelled - Attachment level cancel"_qs}) {
        const ErrorReport r = describeDatabaseError(text, checkFails);
        ASSERT_EQ(r.messages.size(), 1) << text.toStdString();
        EXPECT_EQ(r.messages[0].title, u"Atenção"_qs);
        EXPECT_EQ(r.messages[0].icon, MsgIcon::Warning);
        EXPECT_TRUE(r.messages[0].text.startsWith(u"O registro está sendo alterado em outra estação de "
                                                  u"trabalho.\r\rAguarde alguns instantes e tente "
                                                  "novamente: o que você digitou foi mantido."_qs));
        EXPECT_TRUE(r.messages[0].text.endsWith(u"Descrição do problema: \r"_qs + text));
    }
    // With scripted dialogs in place, TRATA_ERRO shows exactly one box for a lock conflict and
    // returns true.
    ScriptedDialogs d;
    ScopedDialogs scope(d);
    EXPECT_TRUE(TRATA_ERRO(u"deadlock - update conflicts with concurrent update"_qs));
    EXPECT_EQ(d.shown.size(), 1);
}

// What ends a long run (an export, an annex) in the windows' words, the
// engine's text below; any other failure as the engine gave it.
TEST(TrataErro, ARunsFailureIsWordedAsTheWindowsWordIt) {
    // An empty starts means the rewording leaves the engine text as it is.
    struct Case {
        const char* engine;
        const char* starts; // empty: the engine's text alone
    };
    // The database path passed to runFailureText appears in the lost-connection and
    // damaged-database wordings.
    const Case cases[] = {
        {"operation was cancelled - Attachment level cancel",
         "O registro está sendo alterado em outra estação"},
        {"request synchronization error", "A conexão com o banco de dados (/dados/VELD2011.FDB) foi perdida"},
        {"internal Firebird consistency check (wrong record version (185), file: vio.cpp line: 3817)",
         "A base de dados está danificada (/dados/VELD2011.FDB): faça a verificação e a cópia de segurança "
         "(gfix/gbak) antes de continuar."},
        {"database file appears corrupt () - wrong page type - page 154 is of wrong type (expected 7, found "
         "5)",
         "A base de dados está danificada"},
        {"arithmetic exception, numeric overflow, or string truncation", ""},
    };
    for (const Case& c : cases) {
        const QString engine = QString::fromUtf8(c.engine);
        const QString said = runFailureText(engine, u"/dados/VELD2011.FDB"_qs);
        // Tests for the empty string by looking at its first character.
        if (!*c.starts) {
            EXPECT_EQ(said, engine);
            continue;
        }
        EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.starts))) << said.toStdString();
        // Reworded texts end with the engine text after the "Descrição do problema" label, as the
        // lock-conflict messages do.
        EXPECT_TRUE(said.endsWith(u"Descrição do problema: \r"_qs + engine)) << said.toStdString();
    }
    // The windows say the same of a damaged database.
    const ErrorReport r =
        describeDatabaseError(u"page 154 is of wrong type (expected 7, found 5)"_qs, checkFails);
    // The wrong-page-type fragment alone is enough for describeDatabaseError to give the
    // damaged-database wording.
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages[0].text.startsWith(u"A base de dados está danificada"_qs))
        << r.messages[0].text.toStdString();
}
