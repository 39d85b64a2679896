/*
 * These are the helpers behind the ExportDatabase fixture. They run SQL on the test database,
 * export one month of 2011 into a temporary folder, and read back what the last run left.
 * exportMonth builds a new ExportRun and records the file-name prefix. file, fileHolds, status and
 * errors then read from that run and prefix, so they are only meaningful after an exportMonth. The
 * shared commitment seed and the record builders sp and rec are used by the expected values in the
 * suites.
 */
#include "ExportDatabase.h"

#include "shell/Win1252.h"

#include <QFile>

void ExportDatabase::TearDown() {
    // The run is built on the fixture's db, so it is released before the base class tears the
    // database down.
    run.reset();
    DatabaseTestCase::TearDown();
}

void ExportDatabase::sql(std::initializer_list<const char*> statements) {
    for (const char* s : statements) {
        exec(QString::fromUtf8(s));
        // It stops at the first fatal failure, so later statements never run on a half-filled
        // database.
        if (HasFatalFailure())
            return;
    }
}

void ExportDatabase::sqlBound(const QString& statement, const QVariantList& values) {
    exec(statement, values);
}

ExportResult ExportDatabase::exportMonth(int month, const std::function<void(ExportRequest&)>& adjust) {
    // Sheets without a COD_TCE are given '0' before the run, so the relationship files do not stop
    // it.
    if (relateSheetsBeforeExport)
        sql({"UPDATE RECDIS SET COD_TCE = '0' WHERE COD_TCE IS NULL",
             "UPDATE DESDIS SET COD_TCE = '0' WHERE COD_TCE IS NULL"});
    run = std::make_unique<ExportRun>(db, QStringLiteral("2011"));
    run->setLogPath(m_program.filePath(QStringLiteral("LOG_ERROS.XML")));
    // Most seeds hold no entity: the writers are tested here, not the inputs.
    run->setCodesChecked(false);
    ExportRequest r;
    r.chooseMonth(month);
    r.outputFolder = m_out.path() + QLatin1Char('/');
    r.unit = QStringLiteral("123456");
    r.entity = QStringLiteral("1");
    if (adjust)
        adjust(r);
    // Example: unit 123456 and month 3 give "123456032011". Every output file is named with this
    // prefix followed by the layout name.
    prefix = r.unit + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + QStringLiteral("2011");
    // Dialogs are cleared so a test sees only the texts shown by this run.
    dialogs.shown.clear();
    return run->run(r);
}

QByteArray ExportDatabase::file(const char* layoutName) const {
    QFile f(m_out.filePath(prefix + QLatin1String(layoutName)));
    // A missing file reads as "<missing>", so a test expecting an empty file still fails when
    // nothing was written.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

::testing::AssertionResult ExportDatabase::fileHolds(const char* layoutName,
                                                     const QByteArray& expected) const {
    return sameBytes(expected, file(layoutName), QLatin1String(layoutName));
}

QString ExportDatabase::status(int number) const {
    const auto& rows = run->statusList().rows();
    // The number is 1-based: file 1 is rows[0]. A number past the last row gives "<not written>".
    return number <= rows.size() ? rows[number - 1].status : QStringLiteral("<not written>");
}

QStringList ExportDatabase::errors(int number) const {
    QStringList out;
    for (const auto& e : run->errorLog().entries())
        if (e.seq == number)
            out << e.tipo + QLatin1Char('|') + e.id + QLatin1Char('|') + e.erro;
    return out;
}

const std::initializer_list<const char*> commitmentSeed = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 7)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '02', "
    "'01', '0201', 'SAUDE', 201)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '03', "
    "'01', '0301', 'SOCIAL', 301)",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'DROGARIA', '12.345.678/0001-90')",
    "INSERT INTO DESFOR (CODIF, NOME) VALUES (11, 'SEM DOCUMENTO')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('001', '001', '7')",
    "INSERT INTO VODAV_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '123.456.789-09', 'JOAO')",
    "INSERT INTO VODAV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '201', '01.01.2011')",
};

QString sp(const QString& text, int width) {
    // Passing true to leftJustified cuts long text: sp("ABCDEF", 3) gives "ABC", and sp("AB", 4)
    // gives "AB  ".
    return text.leftJustified(width, QLatin1Char(' '), true);
}

QByteArray rec(std::initializer_list<QString> fields, bool lineEnd) {
    QString text;
    for (const auto& f : fields)
        text += f;
    // The fields are joined before encoding, so every character in the record is encoded as
    // Windows-1252.
    QByteArray out = toWin1252(text);
    if (lineEnd)
        out += "\r\n";
    return out;
}
