#pragma once
// The transfer parameters of TCEPIPARAM.ini (section PCEPI): the SAGRES code
// of the entity that transfers to the city hall (the chamber), and the
// extra-budget revenue and expense ledger prefixes used for the transfers
// with the chamber, which the extra-budget relationship lists leave out.
// Values are kept as typed; an absent key reads as empty. The other keys of
// the section (CAMINHO, UNIDADE, PNLERRO) belong to the export window and
// are left untouched.

#include <QString>

struct TransferParameters {
    QString enteTrans;      // ENTE_TRANS
    QString camRecExtra;    // CAM_REC_EXTRA
    QString camDepExtra;    // CAM_DEP_EXTRA
    bool licitacao = false; // LICITACAO: "1" on, anything else (or absent) off

    static TransferParameters read(const QString& iniPath);
    // Writes the four keys (LICITACAO as "1" or "0"); creates the file when missing.
    bool write(const QString& iniPath, QString* error = nullptr) const;
};

// TCEPIPARAM.ini in the year's data folder.
QString parameterFilePath();
