#pragma once
// TCEPIPARAM.ini, the module's parameters for the year (section PCEPI), kept
// in the year's data folder and shared with the suite's other modules. Each
// part of the program writes back only the keys it owns (`Keys`); the file's
// other keys and lines stay as they were. Values are kept as typed; an absent
// key reads as empty.

#include <QString>
#include <optional>

struct TcepiParameters {
    // The export's last run (kept when a run starts).
    QString outputFolder; // CAMINHO: the output folder, ending with '/'
    QString unit;         // UNIDADE: the "Unidade Gestora" code
    // The export window's divider (kept when the window closes): the share of
    // the window height, in percent, given to the file list while the error
    // list shows. None when absent, not a whole number from 0 to 100, or "99",
    // the suite's mark for no share of the user's own.
    std::optional<int> fileListShare; // PNLERRO
    // The transfers with the chamber ("Parâmetros de Transferência"): the SAGRES
    // code of the entity that transfers to the city hall and the extra-budget
    // revenue and expense ledger prefixes of those transfers, which the
    // extra-budget relationship lists leave out.
    QString enteTrans;      // ENTE_TRANS
    QString camRecExtra;    // CAM_REC_EXTRA
    QString camDepExtra;    // CAM_DEP_EXTRA
    bool licitacao = false; // LICITACAO: "1" on, anything else (or absent) off

    enum class Keys {
        LastRun,   // CAMINHO, UNIDADE
        Divider,   // PNLERRO (nothing is written while fileListShare is none)
        Transfers, // ENTE_TRANS, CAM_REC_EXTRA, CAM_DEP_EXTRA, LICITACAO ("1" or "0")
    };

    // TCEPIPARAM.ini in the year's data folder (CAMINHO_SISTEMA("D")).
    static QString filePath();
    // A missing or unreadable file reads as every key absent.
    static TcepiParameters read(const QString& path);
    // Writes the group of keys `keys` into the file at `path` (created when
    // missing); false with the reason in `error` when it cannot be written.
    bool write(const QString& path, Keys keys, QString* error = nullptr) const;
};
