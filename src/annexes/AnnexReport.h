#pragma once
// One annex as the list window and the command line make it: the request
// (selection, options, the client record's texts), the report an annex
// builds from it (definition, rows, spreadsheet titles) and what comes out
// (pages and the CSV, from one run over the rows).

#include "annexes/AnnexCsv.h"
#include "annexes/AnnexSelection.h"
#include "report/ReportCursor.h"
#include "report/ReportDefinition.h"
#include "report/ReportDocument.h"

#include <QMap>
#include <QSqlDatabase>
#include <memory>

// The client record's texts of the annex headers and signature blocks (CADCLI).
struct AnnexClient {
    QString CLNT1; // municipality
    QString MEXER;
    QString AUTORIZN, AUTORIZC; // authorising officer: name, title
    QString CONN, CON;          // accountant: name, registration line
    QString TESN, TES;          // treasurer: name, title

    // Reads the single row of CADCLI once; empty texts when it cannot be read.
    static AnnexClient read(const QSqlDatabase& db);
};

// Options of one annex by name ("negatives" -> "invert"), as the window's
// controls or the command line's --name value set them; a flag is "1".
using AnnexOptions = QMap<QString, QString>;

struct AnnexRequest {
    QSqlDatabase db;
    AnnexSelection selection;
    AnnexOptions options;
    AnnexClient client;

    QString option(const QString& name) const { return options.value(name); }
};

struct AnnexReport {
    ReportDefinition definition;
    std::unique_ptr<ReportCursor> rows; // read once, by render()
    QStringList csvTitles;
    QString error; // the data could not be read: nothing to print

    static AnnexReport failed(const QString& error) {
        AnnexReport r;
        r.error = error;
        return r;
    }
};

struct AnnexOutput {
    ReportDocument document;
    AnnexCsvTable csv;
    bool ok() const { return document.ok(); }
};

// Lays the report out, collecting its spreadsheet on the way. A report that
// failed (error set) gives a document carrying that error and no pages.
AnnexOutput renderAnnex(AnnexReport& report);

// The page header and the signature block every annex carries:
// - header: the resolution text (right, at the top), the municipality
//   (centred), the annex name, the statement's title in capitals, the
//   funding-link line when there is one, "Entidade: ..." at left and
//   "Referência : <MONTH> DE <YEAR>" at right, the page number;
// - signatures, in a summary band after the last line: the authorising
//   officer at left, the accountant (or the treasurer) at right, names over
//   titles, in capitals.
// At right the accountant, or the treasurer (Annex VII); AccountantWithAuthorizerName
// leaves the authorising officer's title out (Annex IX).
// None: the annex declares signatures of its own.
enum class AnnexSigner { Accountant, Treasurer, AccountantWithAuthorizerName, None };
// What a header may carry besides the pattern's lines.
struct AnnexHeaderExtra {
    QString reference; // replaces "Referência : ..." (a statement of the whole year: "Exercício : 2011")
    QString line;      // one more centred line under the funding-link line (a kind, a unit)
};
void addAnnexHeader(ReportDefinition& def, const AnnexRequest& request, const QString& annexName,
                    const QString& title, const QString& linkLine, const AnnexHeaderExtra& extra = {});
void addAnnexSignatures(ReportDefinition& def, const AnnexClient& client,
                        AnnexSigner right = AnnexSigner::Accountant);

// The entries of the entity box: "00 - CONSOLIDADO", then one per row of
// TABEMPRESA in EMPRESA order, "01 - " + NOME.
QStringList annexEntityTexts(const QSqlDatabase& db);
