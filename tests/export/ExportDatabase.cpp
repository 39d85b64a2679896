#include "ExportDatabase.h"

#include "shell/FirebirdConnection.h"
#include "shell/Win1252.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

void ExportDatabase::SetUp() {
    m_scoped = std::make_unique<ScopedDialogs>(dialogs);
    static int serial = 0;
    m_connection = QStringLiteral("export-test-%1").arg(++serial);
    QString error;
    ASSERT_TRUE(openFirebird(m_connection, {createTestDatabase(QStringLiteral("export")), QString()}, &error))
        << error.toStdString();
    db = QSqlDatabase::database(m_connection);
}

void ExportDatabase::TearDown() {
    run.reset();
    db = QSqlDatabase();
    closeFirebird(m_connection);
    m_scoped.reset();
}

void ExportDatabase::sql(std::initializer_list<const char*> statements) {
    for (const char* s : statements) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QString::fromUtf8(s))) << s << "\n" << q.lastError().text().toStdString();
    }
}

void ExportDatabase::sqlBound(const QString& statement, const QVariantList& values) {
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(statement)) << statement.toStdString() << "\n"
                                      << q.lastError().text().toStdString();
    for (const auto& v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << statement.toStdString() << "\n" << q.lastError().text().toStdString();
}

ExportResult ExportDatabase::exportMonth(int month, const std::function<void(ExportRequest&)>& adjust) {
    if (relateSheetsBeforeExport)
        sql({"UPDATE RECDIS SET COD_TCE = '0' WHERE COD_TCE IS NULL",
             "UPDATE DESDIS SET COD_TCE = '0' WHERE COD_TCE IS NULL"});
    run = std::make_unique<ExportRun>(db, QStringLiteral("2011"));
    run->setLogPath(m_program.filePath(QStringLiteral("LOG_ERROS.XML")));
    ExportRequest r;
    r.chooseMonth(month);
    r.outputFolder = m_out.path() + QLatin1Char('/');
    r.unit = QStringLiteral("123456");
    r.entity = QStringLiteral("1");
    if (adjust)
        adjust(r);
    prefix = r.unit + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + QStringLiteral("2011");
    dialogs.shown.clear();
    return run->run(r);
}

QByteArray ExportDatabase::file(const char* layoutName) const {
    QFile f(m_out.filePath(prefix + QLatin1String(layoutName)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString ExportDatabase::status(int number) const {
    const auto& rows = run->statusList().rows();
    return number <= rows.size() ? rows[number - 1].status : QStringLiteral("<not written>");
}

QStringList ExportDatabase::errors(int number) const {
    QStringList out;
    for (const auto& e : run->errorLog().entries())
        if (e.seq == number)
            out << e.tipo + QLatin1Char('|') + e.id + QLatin1Char('|') + e.erro;
    return out;
}

QString sp(const QString& text, int width) {
    return text.leftJustified(width, QLatin1Char(' '), true);
}

QByteArray rec(std::initializer_list<QString> fields, bool lineEnd) {
    QString text;
    for (const auto& f : fields)
        text += f;
    QByteArray out = toWin1252(text);
    if (lineEnd)
        out += "\r\n";
    return out;
}
