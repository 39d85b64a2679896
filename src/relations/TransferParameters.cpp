/*
 * Reads and writes the PCEPI section of the parameter file through IniFile, one key per field, and
 * builds that file's path.
 */
#include "relations/TransferParameters.h"

#include "shell/IniFile.h"
#include "shell/SystemPaths.h"

namespace {
const QString section = QStringLiteral("PCEPI");
}

TransferParameters TransferParameters::read(const QString& iniPath) {
    const IniFile ini(iniPath);
    TransferParameters p;
    p.enteTrans = ini.value(section, QStringLiteral("ENTE_TRANS"));
    p.camRecExtra = ini.value(section, QStringLiteral("CAM_REC_EXTRA"));
    p.camDepExtra = ini.value(section, QStringLiteral("CAM_DEP_EXTRA"));
    // Only the exact text "1" turns the flag on; " 1", "true" or an absent key all read as off.
    p.licitacao = ini.value(section, QStringLiteral("LICITACAO")) == QLatin1String("1");
    return p;
}

bool TransferParameters::write(const QString& iniPath, QString* error) const {
    IniFile ini(iniPath);
    ini.setValue(section, QStringLiteral("ENTE_TRANS"), enteTrans);
    ini.setValue(section, QStringLiteral("CAM_REC_EXTRA"), camRecExtra);
    ini.setValue(section, QStringLiteral("CAM_DEP_EXTRA"), camDepExtra);
    ini.setValue(section, QStringLiteral("LICITACAO"), licitacao ? QStringLiteral("1") : QStringLiteral("0"));
    // Returns whatever IniFile::save returns, and `error` is passed straight to it.
    return ini.save(error);
}

QString parameterFilePath() {
    // The two parts are joined with no separator, so the folder returned by CAMINHO_SISTEMA must
    // already end with one.
    return CAMINHO_SISTEMA(QStringLiteral("D")) + QStringLiteral("TCEPIPARAM.ini");
}
