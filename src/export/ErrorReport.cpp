/*
 * Builds the export's error report and writes it as a PDF. errorReportDefinition lays out an A4
 * page with a header, a subject group holding a key group, and two detail bands for each entry.
 * errorReportDocument turns the log's groups into rows of named fields and has ReportEngine lay
 * them out against that definition. saveErrorReportPdf renders the laid-out document, with the
 * header given by the caller or read from the client record of the working connection.
 */
#include "export/ErrorReport.h"

#include "report/ReportCursor.h"
#include "report/ReportEngine.h"
#include "report/ReportRenderer.h"
#include "shell/Tdm.h"

ReportDefinition errorReportDefinition(const ErrorReportHeader& h) {
    ReportDefinition def;
    def.title = errorReportTitle;
    def.page.paper = QPageSize::A4;
    def.noDataText = QStringLiteral("Nenhum erro registrado na última exportação.");
    // Body width in millimetres. Fields stretch to width - 15 or width - 25 so that they end 1 mm
    // inside the body: a field at x = 14 that is width - 15 wide ends at width - 1.
    const double width = def.page.bodyWidthMm();

    addErrorReportPageHeader(def, h, errorReportTitle);

    // One subject, then each key of it; a key's problems stay on one page.
    // Subjects and keys are compared without regard to case, as the log does.
    ReportGroup& tipo =
        def.addGroup([](const ReportRow& r) { return QVariant(r.text(QStringLiteral("TIPO")).toUpper()); });
    tipo.keepTogether = true;
    // The header band is 7 high. A shaded box 5.5 high runs across the whole body width behind the
    // "Tipo:" label and the subject, leaving a small gap before the key header.
    tipo.addHeader(7)
        .add(ReportElement::box(0, 1, width, 5.5, 0).filled(QColor(226, 241, 241)))
        .add(ReportElement::text(1, 1, 12, 5.5, QStringLiteral("Tipo:")).bold().size(9))
        .add(ReportElement::field(14, 1, width - 15, 5.5, QStringLiteral("TIPO")).bold().size(9));
    // The key is grouped by its upper-cased text, like the subject. The rows reach the engine
    // already ordered by groups(), so entries with the same subject and key are next to each other
    // and form one group.
    ReportGroup& id =
        def.addGroup([](const ReportRow& r) { return QVariant(r.text(QStringLiteral("ID")).toUpper()); });
    id.keepTogether = true;
    id.addHeader(6)
        .add(ReportElement::text(4, 0.5, 10, 5, QStringLiteral("ID:")).bold())
        .add(ReportElement::field(14, 0.5, width - 15, 5, QStringLiteral("ID")));

    // Two bands, so a long error pushes its solution down instead of over it.
    def.addBand(BandKind::Detail, 5)
        .add(ReportElement::text(8, 0, 16, 5, QStringLiteral("Erro:")).bold())
        .add(ReportElement::field(24, 0, width - 25, 5, QStringLiteral("ERRO")).wrap());
    // The band is 7 high but its text only 5, so each entry ends with 2 mm of space before the
    // next one starts.
    def.addBand(BandKind::Detail, 7)
        .add(ReportElement::text(8, 0, 16, 5, QStringLiteral("Solução:")).bold())
        .add(ReportElement::field(24, 0, width - 25, 5, QStringLiteral("SOLUCAO")).wrap());
    return def;
}

// Rows follow log.groups() order: subject, then key, then the order the entries were logged. An
// empty log gives no rows, and the report prints noDataText instead.
ReportDocument errorReportDocument(const ExportErrorLog& log, const ErrorReportHeader& header) {
    QList<QVariantMap> rows;
    for (const ExportErrorLog::Group& g : log.groups())
        for (const ExportError& e : g.entries)
            rows << QVariantMap{{QStringLiteral("SEQ"), e.seq},
                                {QStringLiteral("TIPO"), e.tipo},
                                {QStringLiteral("ID"), e.id},
                                {QStringLiteral("ERRO"), e.erro},
                                {QStringLiteral("SOLUCAO"), e.solucao}};
    ListCursor cursor(rows, {QStringLiteral("SEQ"), QStringLiteral("TIPO"), QStringLiteral("ID"),
                             QStringLiteral("ERRO"), QStringLiteral("SOLUCAO")});
    return ReportEngine::layout(errorReportDefinition(header), cursor);
}

// Reads the header from Tdm's working connection on every call, then renders through the overload
// below.
bool saveErrorReportPdf(const ExportErrorLog& log, const QString& pdfPath, QString* error) {
    return saveErrorReportPdf(log, ErrorReportHeader::fromClientRecord(Tdm::instance().connection()), pdfPath,
                              error);
}

// The result and the error text come straight from ReportRenderer::writePdf.
bool saveErrorReportPdf(const ExportErrorLog& log, const ErrorReportHeader& header, const QString& pdfPath,
                        QString* error) {
    return ReportRenderer::writePdf(errorReportDocument(log, header), pdfPath, error);
}
