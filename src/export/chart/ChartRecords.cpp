/*
 * Turns one query row at a time into a record of ElencoContas.txt or CadastroContas.txt. Each
 * function reads the row's columns as text, runs its checks, reports each failure through the
 * error callback with a type, id, message and solution, then clears the RecordBuilder and sets
 * every field by its layout name. A failed check never stops the record from being filled.
 * ElencoContasRecords remembers each account and entity it has filled, so one object must serve
 * the whole file, and fillClosing adds the fixed cash account after the rows.
 */
#include "export/chart/ChartRecords.h"

#include "export/chart/AccountClassifiers.h"
#include "sagres/FieldFormat.h"
#include "sagres/RecordBuilder.h"

namespace {

// Memo columns are decoded as UTF-8. Any other value goes through QVariant's own text conversion.
QString text(const QVariant& v) {
    // Memo columns arrive as the UTF-8 bytes of the text.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// Only trailing whitespace is removed, so leading spaces stay part of the code: "311101  " becomes
// "311101".
QString trimmedRight(QString s) {
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

ElencoContasRecords::ElencoContasRecords(QString mexer, ChartErrorLog log)
    : m_mexer(std::move(mexer)), m_log(std::move(log)) {
}

// The repeat test runs before any check, so a repeated account logs nothing the second time. The
// key uses the right-trimmed code, which makes "311101" and "311101 " one account.
bool ElencoContasRecords::fill(const QSqlRecord& row, RecordBuilder& record) {
    const QString balco = trimmedRight(text(row.value("BALCO")));
    const qlonglong entity = row.value("EMPRESA").toLongLong();
    if (m_written.contains({balco, entity}))
        return false;
    m_written.insert({balco, entity});

    const QString tipo = QStringLiteral("ELENCO CONTA CONTABIL");
    const QString solucao = QStringLiteral("INFORME NO MODULO DIARIO/RAZAO MENU PLANO DE CONTAS");
    const QString title = LIMPA_TEXTO(text(row.value("TITCO")));
    const QString nature = text(row.value("D_C")).trimmed();
    // The length is taken after LIMPA_TEXTO, so a title that cleaning shortens below five
    // characters is logged.
    if (title.size() < 5)
        m_log(tipo, balco, QStringLiteral("TITULO DA CONTA CONTABIL INVALIDO"), solucao);
    if (nature.isEmpty())
        m_log(tipo, balco, QStringLiteral("NATUREZA DO SALDO INVALIDO"), solucao);
    // Ledger classes go from 1 to 4; a code that does not begin with one of
    // them cannot carry a balance nature either.
    const int klass = balco.isEmpty() ? 0 : balco.at(0).digitValue();
    // digitValue is -1 for a first character that is not a digit, so codes like "A1..." are
    // logged, as are classes 5 to 9. An empty code counts as 0 and passes. A row with both an
    // empty nature and a bad class logs the same message twice.
    if (klass > 4 || klass < 0)
        m_log(tipo, balco, QStringLiteral("NATUREZA DO SALDO INVALIDO"), solucao);

    const QString code = accountCode(balco, entity);
    // For example, "311101" of entity 3 gets level 6 and parent "31110100", while "311100" gets
    // level 4 and parent "31100000", because its fifth and sixth digits are "00".
    const AccountLevel level = accountLevel(balco, entity);
    QString functioning = text(row.value("FUNCIONAMENTO"));
    if (functioning.trimmed().isEmpty())
        functioning = QStringLiteral("NADA DEFINIDO");
    // "D" gives "0" and "C" gives "1". Anything else, empty included, gives "2", and the empty
    // case has already been logged above.
    const QString natureCode = nature == QLatin1String("D")   ? QStringLiteral("0")
                               : nature == QLatin1String("C") ? QStringLiteral("1")
                                                              : QStringLiteral("2");
    record.clear();
    // ESCRITURADA is "N" for rows whose column is "00", which includes every entity-free row of
    // the query's second half. The field names must match those in the ElencoContas layout.
    record.set("EXERCICIO", m_mexer)
        .set("CONTA", code)
        .set("TITULO", title)
        .set("CONTA_8", code.left(8)) // the code's first eight digits, as the court asks
        .set("SUPERIOR", level.parent)
        .set("NATUREZA", natureCode)
        .set("FUNCIONAMENTO", functioning)
        .set("ESCRITURADA", text(row.value("ESCRITURADA")) == QLatin1String("00") ? QStringLiteral("N")
                                                                                  : QStringLiteral("S"))
        .set("CONTABIL", text(row.value("CONTABIL")))
        .set("CLASSE", CLASSE_CONTA(balco))
        .set("SUPERIOR_14", level.parent)
        .set("NIVEL", QString::number(level.level));
    return true;
}

// These are fixed values, so nothing is checked and the set of written accounts is not touched.
// The parent "31110100" is the one accountLevel gives to 311101 of an entity.
void ElencoContasRecords::fillClosing(RecordBuilder& record) const {
    // SAGRES comes with a "1 - Caixa" bank account of its own; after the
    // January import the accountant links it by hand to this ledger account.
    record.clear();
    record.set("EXERCICIO", m_mexer)
        .set("CONTA", QStringLiteral("31110199000000"))
        .set("TITULO", QStringLiteral("CAIXA SAGRES"))
        .set("CONTA_8", QStringLiteral("31110199"))
        .set("SUPERIOR", QStringLiteral("31110100"))
        .set("NATUREZA", QStringLiteral("0"))
        .set("FUNCIONAMENTO", QStringLiteral("CAIXA SAGRES"))
        .set("ESCRITURADA", QStringLiteral("S"))
        .set("CONTABIL", QStringLiteral("3"))
        .set("CLASSE", QStringLiteral("1"))
        .set("SUPERIOR_14", QStringLiteral("31110100000000"))
        .set("NIVEL", QStringLiteral("06"));
}

// The bank account number is the id of every error it logs.
void fillCadastroContas(const QSqlRecord& row, RecordBuilder& record, const ChartErrorLog& log) {
    const QString tipo = QStringLiteral("CADASTRO DE CONTA BANCARIA");
    const QString solucao = QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
    const QString conta = text(row.value("CONTA")).trimmed();
    const QString bank = text(row.value("BANCO")).trimmed();
    const QString branch = text(row.value("AGENCIA")).trimmed();
    const QString title = text(row.value("RECUR")).trimmed();
    const QString explicitType = text(row.value("CLASSPI")).trimmed();
    const QString balco = trimmedRight(text(row.value("BALCO")));

    // A bank number without digits passes (it is written as 000).
    const QString bankDigits = SO_NUMEROS(bank);
    // Only a number made wholly of zeros is logged: "000" or "0" fail, "001" passes.
    if (!bankDigits.isEmpty() && bankDigits.count(QLatin1Char('0')) == bankDigits.size())
        log(tipo, conta, QStringLiteral("NUMERO DO BANCO INVALIDO"), solucao);
    if (branch.isEmpty())
        log(tipo, conta, QStringLiteral("NUMERO DA AGENCIA INVALIDO"), solucao);
    if (title.isEmpty())
        log(tipo, conta, QStringLiteral("TITULO DA CONTA INVALIDO"), solucao);
    // An empty title also fails this length test, so it is logged twice.
    if (title.size() < 5)
        log(tipo, conta, QStringLiteral("TITULO DA CONTA INVALIDO"), solucao);
    // The missing type is logged, yet TIPO is still filled, taken from the ledger account by
    // CODIGO_TIPO_CONTA.
    if (explicitType.isEmpty())
        log(tipo, conta, QStringLiteral("CLASSIF. PI NÃO INFORMADA"), solucao);

    record.clear();
    // BALCO is written as the account code with the entity appended, and TIPO keeps one character:
    // an explicit type "12" is written as "1".
    record.set("CONTA", conta)
        .set("BANCO", bank)
        .set("AGENCIA", branch)
        .set("RECUR", title)
        .set("BALCO", accountCode(balco, row.value("EMPRESA").toLongLong()))
        .set("TIPO", CODIGO_TIPO_CONTA(balco, explicitType).left(1));
}
