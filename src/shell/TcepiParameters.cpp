/*
 * Reads and writes the PCEPI section of TCEPIPARAM.ini through IniFile. read fills every field at
 * once from the file. write sets only the one group of keys it is given and then saves the file,
 * so each window can store its own settings without touching the rest.
 */
#include "shell/TcepiParameters.h"

#include "shell/IniFile.h"
#include "shell/SystemPaths.h"

namespace {
// read and write both use these key constants, so the names they use stay in step.
const QString section = QStringLiteral("PCEPI");
const QString keyCaminho = QStringLiteral("CAMINHO");
const QString keyUnidade = QStringLiteral("UNIDADE");
const QString keyPnlErro = QStringLiteral("PNLERRO");
const QString keyEnteTrans = QStringLiteral("ENTE_TRANS");
const QString keyCamRecExtra = QStringLiteral("CAM_REC_EXTRA");
const QString keyCamDepExtra = QStringLiteral("CAM_DEP_EXTRA");
const QString keyLicitacao = QStringLiteral("LICITACAO");
} // namespace

QString TcepiParameters::filePath() {
    return CAMINHO_SISTEMA(QStringLiteral("D")) + QStringLiteral("TCEPIPARAM.ini");
}

TcepiParameters TcepiParameters::read(const QString& path) {
    const IniFile ini(path);
    TcepiParameters p;
    p.outputFolder = ini.value(section, keyCaminho);
    p.unit = ini.value(section, keyUnidade);
    const QString share = ini.value(section, keyPnlErro);
    bool ok = false;
    const int percent = share.toInt(&ok);
    // "40" gives 40, while "99", "150", "-1" or "abc" leave the share empty. The "99" test is on
    // the text, so "099" is kept as 99.
    if (ok && share != QLatin1String("99") && percent >= 0 && percent <= 100)
        p.fileListShare = percent;
    p.enteTrans = ini.value(section, keyEnteTrans);
    p.camRecExtra = ini.value(section, keyCamRecExtra);
    p.camDepExtra = ini.value(section, keyCamDepExtra);
    // Only the exact text "1" is on; "true" or "01" read as off.
    p.licitacao = ini.value(section, keyLicitacao) == QLatin1String("1");
    return p;
}

bool TcepiParameters::write(const QString& path, Keys keys, QString* error) const {
    // The file is opened first and only the chosen group is set. That is what leaves the other
    // keys as the file held them when save writes it back.
    IniFile ini(path);
    switch (keys) {
    case Keys::LastRun:
        ini.setValue(section, keyCaminho, outputFolder);
        ini.setValue(section, keyUnidade, unit);
        break;
    case Keys::Divider:
        // With no share nothing is set, so a PNLERRO already in the file, "99" included, stays as
        // it was.
        if (fileListShare)
            ini.setValue(section, keyPnlErro, QString::number(*fileListShare));
        break;
    case Keys::Transfers:
        ini.setValue(section, keyEnteTrans, enteTrans);
        ini.setValue(section, keyCamRecExtra, camRecExtra);
        ini.setValue(section, keyCamDepExtra, camDepExtra);
        ini.setValue(section, keyLicitacao, licitacao ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    }
    // The file is saved even when the Divider group set nothing.
    return ini.save(error);
}
