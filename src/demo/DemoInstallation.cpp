/*
 * Creates a demo installation in one folder. Unless `force` is set, it first refuses a folder that
 * holds an installation, a year's database or any other entry. It then makes the subfolders,
 * removes only the files a demo writes, and creates the year's Firebird database. That database is
 * filled by `DemoData` inside a single transaction, and the database file is deleted again if this
 * step fails. Only after a successful commit does it write the code lists, which need the budget
 * revenue codes the data produced, then Veld.ini and TCEPIPARAM.ini.
 */
#include "demo/DemoInstallation.h"

#include "demo/DemoCodeLists.h"
#include "demo/DemoData.h"
#include "shell/DatabaseCreator.h"
#include "shell/FirebirdConnection.h"
#include "shell/IniFile.h"
#include "shell/TcepiParameters.h"
#include "shell/TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace {

// Returning false lets each failing check end the caller in one `return fail(...)` statement.
bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

} // namespace

bool createDemoInstallation(const DemoOptions& options, DemoResult* result, QString* error) {
    const QString year = QString::number(DemoData::kYear);
    const QString folder = QDir(options.folder).absolutePath();
    const QDir dir(folder);
    const QString veldIni = dir.filePath(QStringLiteral("Veld.ini"));
    // With `kYear` at 2011 this is DIR/ARQ2011/VELD2011.FDB.
    const QString database =
        dir.filePath(QStringLiteral("ARQ") + year + QStringLiteral("/VELD") + year + QStringLiteral(".FDB"));
    // A real year's database may sit in a folder without Veld.ini (a server's
    // data folder): only an empty or new folder is taken without --force.
    if (!options.force) {
        if (QFileInfo::exists(veldIni))
            return fail(
                error,
                QStringLiteral("%1 já existe: a pasta já tem uma instalação (use --force para substituí-la).")
                    .arg(QDir::toNativeSeparators(veldIni)));
        if (QFileInfo::exists(database))
            return fail(error,
                        QStringLiteral("%1 já existe: a pasta tem uma base de dados, que a demonstração "
                                       "substituiria (use --force se é isso o que deseja).")
                            .arg(QDir::toNativeSeparators(database)));
        // A folder that does not exist yet passes this check, and hidden and system entries count
        // as content.
        if (dir.exists() &&
            !dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            return fail(error,
                        QStringLiteral("%1 não está vazia: a demonstração é criada numa pasta nova ou vazia "
                                       "(use --force para criá-la ali mesmo assim).")
                            .arg(QDir::toNativeSeparators(folder)));
    }

    const QString data = dir.filePath(QStringLiteral("ARQ") + year);
    const QString tabdef = dir.filePath(QStringLiteral("TABDEF"));
    const QString output = dir.filePath(QStringLiteral("SAGRES"));
    // `mkpath` also creates missing parents and succeeds for folders that already exist.
    for (const QString& f : {folder, data, tabdef, output})
        if (!QDir().mkpath(f))
            return fail(
                error, QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(f)));

    const QString param = data + QStringLiteral("/TCEPIPARAM.ini");
    // Only the files a demo writes are replaced; anything else in the folder stays.
    for (const QString& f : {veldIni, database, param})
        if (QFileInfo::exists(f) && !QFile::remove(f))
            return fail(error,
                        QStringLiteral("Não foi possível substituir %1.").arg(QDir::toNativeSeparators(f)));

    QString why;
    if (!createDatabase(database, &why))
        return fail(error, why);

    const QString connection = QStringLiteral("demo-generator");
    // If the new database cannot be opened, its file is removed so that no empty database is left
    // behind.
    if (!openFirebird(connection, {database, {}}, &why)) {
        QFile::remove(database);
        return fail(error, why);
    }
    bool ok = false;
    CodeList revenueCodes;
    qint64 rows = 0;
    {
        QSqlDatabase db = QSqlDatabase::database(connection);
        TransactionGuard t(db, TransactionGuard::LockWait::Unlimited); // a fresh database: nothing to wait on
        DemoData demo(db, options.size);
        // Every generated row or none.
        if (!t.started())
            why = t.error().text();
        else if (demo.fill(&why)) {
            // `ok` becomes true only when the transaction started, `fill` succeeded and the commit
            // went through. If the transaction did not start, `fill` never runs.
            ok = t.commit();
            if (!ok)
                why = t.error().text();
        }
        // These values are read on every path but are used only after a successful commit.
        revenueCodes = demo.budgetRevenueCodes();
        rows = demo.rowCount();
    }
    closeFirebird(connection);
    if (!ok) {
        // On any failure the database file is deleted, so a failed run leaves no partly filled
        // database.
        QFile::remove(database);
        return fail(error, QStringLiteral("Erro ao gravar os dados de demonstração: ") + why);
    }

    // From this point a failure returns its message but keeps the committed database.
    if (!writeDemoCodeLists(tabdef, revenueCodes, &why))
        return fail(error, why);

    // Both paths end in a slash, and `Servidor` and `DLL` are written empty.
    IniFile veld(veldIni);
    veld.setValue(QStringLiteral("VELD"), QStringLiteral("Ano"), year);
    veld.setValue(QStringLiteral("VELD"), QStringLiteral("Servidor"), QString());
    veld.setValue(QStringLiteral("VELD"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
    veld.setValue(QStringLiteral("VELD"), QStringLiteral("Caminho_Base_Dados"), folder + QLatin1Char('/'));
    veld.setValue(QStringLiteral("VELD"), QStringLiteral("Diretorio_Servidor"), folder + QLatin1Char('/'));
    veld.setValue(QStringLiteral("VELD"), QStringLiteral("DLL"), QString());
    if (!veld.save(&why))
        return fail(error, why);

    // The export writes to DIR/SAGRES/, and the unit is the city hall's SAGRES code as a number
    // string.
    TcepiParameters pcepi;
    pcepi.outputFolder = output + QLatin1Char('/');
    pcepi.unit = QString::number(DemoData::cityHallCode());
    if (!pcepi.write(param, TcepiParameters::Keys::LastRun, &why))
        return fail(error, why);

    // `result` is optional. It is filled only when every step has succeeded.
    if (result) {
        result->databasePath = database;
        result->rows = rows;
    }
    return true;
}
