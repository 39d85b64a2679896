#include "shell/VeldIni.h"

#include "shell/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString programFolder() {
    const QString fromEnv = qEnvironmentVariable("VELD_PROGRAM_DIR");
    QString folder = fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnv;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString programFile(const QString& name) {
    const QDir dir(programFolder());
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return exact;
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
    v.soServidor = ini.value(veld, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    v.caminhoBaseDados = ini.value(veld, QStringLiteral("Caminho_Base_Dados"));
    v.diretorioServidor = ini.value(veld, QStringLiteral("Diretorio_Servidor"));
    v.dll = ini.value(veld, QStringLiteral("DLL"));
    v.senha = ini.value(veld, QStringLiteral("Senha"));
    if (v.senha.isEmpty())
        v.senha = QStringLiteral("wobn");
    v.blocoNotas = ini.value(QStringLiteral("VODAV"), QStringLiteral("BLOCO_NOTAS"));
    return v;
}

bool setBlocoNotas(const QString& editorPath, QString* error) {
    return IniFile::write(VeldIni::filePath(), QStringLiteral("VODAV"), QStringLiteral("BLOCO_NOTAS"),
                          editorPath, error);
}
