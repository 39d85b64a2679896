/*
 * Finds the installation folder, trying VELD_PROGRAM_DIR first, then the program's own folder if
 * Veld.ini is there, then the system folder. Program files are looked up in that folder, with a
 * case-insensitive fallback. VeldIni::read() parses the Veld.ini found there, and setBlocoNotas()
 * writes the editor path back to that same file.
 */
#include "shell/VeldIni.h"

#include "shell/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString withoutTrailingSeparator(QString folder) {
    // Strips only '/' and keeps at least one character, so "/" stays the root and "/opt/veld//"
    // becomes "/opt/veld".
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// `name` in `folder`, or the one file there whose name differs only in case.
QString fileInFolder(const QString& folder, const QString& name) {
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    // When the exact name is missing, takes the first entry whose name matches it ignoring case,
    // such as "VELD.INI" for "Veld.ini". With no such entry the exact path is returned even though
    // it does not exist.
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return exact;
}

} // namespace

InstallationFolder findInstallationFolder(const QString& environmentValue, const QString& executableFolder,
                                          const QString& systemFolder) {
    // A non-empty environment value wins without any check that the folder exists.
    if (!environmentValue.isEmpty())
        return {withoutTrailingSeparator(environmentValue), InstallationSource::Environment};
    // A copy of Veld.ini beside the program keeps the portable installation
    // working as it always has, even where a package is installed too.
    if (QFileInfo::exists(fileInFolder(executableFolder, QStringLiteral("Veld.ini"))))
        return {withoutTrailingSeparator(executableFolder), InstallationSource::ProgramFolder};
    // The system folder is the last choice and is not checked for Veld.ini.
    return {withoutTrailingSeparator(systemFolder), InstallationSource::SystemFolder};
}

InstallationFolder installationFolder() {
    return findInstallationFolder(qEnvironmentVariable("VELD_PROGRAM_DIR"),
                                  QCoreApplication::applicationDirPath(),
                                  QString::fromLatin1(kSystemInstallationFolder));
}

QString installationSourceText(InstallationSource source) {
    switch (source) {
    case InstallationSource::Environment:
        return QStringLiteral("VELD_PROGRAM_DIR");
    case InstallationSource::ProgramFolder:
        return QStringLiteral("pasta do programa");
    case InstallationSource::SystemFolder:
        // Falls out of the switch to the return below, so any value not listed also reads "pasta
        // do sistema".
        break;
    }
    return QStringLiteral("pasta do sistema");
}

QString programFolder() {
    return installationFolder().path;
}

QString programFile(const QString& name) {
    return fileInFolder(programFolder(), name);
}

QString VeldIni::filePath() {
    return programFile(QStringLiteral("Veld.ini"));
}

VeldIni VeldIni::read() {
    return readFile(filePath());
}

VeldIni VeldIni::readFile(const QString& path) {
    const IniFile ini(path);
    const QString veld = QStringLiteral("VELD");
    VeldIni v;
    v.ano = ini.value(veld, QStringLiteral("Ano"));
    v.servidor = ini.value(veld, QStringLiteral("Servidor"));
    // With no SO_Servidor key, "WINDOWS" is assumed.
    v.soServidor = ini.value(veld, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    v.caminhoBaseDados = ini.value(veld, QStringLiteral("Caminho_Base_Dados"));
    v.diretorioServidor = ini.value(veld, QStringLiteral("Diretorio_Servidor"));
    v.dll = ini.value(veld, QStringLiteral("DLL"));
    v.senha = ini.value(veld, QStringLiteral("Senha"));
    // An empty or missing Senha is replaced by a built-in default, so senha is never empty.
    if (v.senha.isEmpty())
        v.senha = QStringLiteral("wobn");
    v.blocoNotas = ini.value(QStringLiteral("VODAV"), QStringLiteral("BLOCO_NOTAS"));
    return v;
}

// The folder is resolved again through filePath(), so the write goes to the file that read() would
// use now.
bool setBlocoNotas(const QString& editorPath, QString* error) {
    return IniFile::write(VeldIni::filePath(), QStringLiteral("VODAV"), QStringLiteral("BLOCO_NOTAS"),
                          editorPath, error);
}
