/*
 * Turns a CheckResult into a laid-out report. Each finding becomes a row of rule caption, place
 * and message, and the rows go through a ListCursor to ReportEngine together with a definition
 * built here. The resulting document can also be written to a PDF. The definition adds the shared
 * error-report page header, a title band naming the checked delivery and any earlier ones, a group
 * on the rule whose header repeats, and two detail bands, one for the place and one for the
 * message.
 */
#include "check/FindingsReport.h"

#include "report/ReportCursor.h"
#include "report/ReportEngine.h"
#include "report/ReportRenderer.h"

namespace {

ReportDefinition definition(const CheckResult& result, const ErrorReportHeader& header) {
    ReportDefinition def;
    def.title = findingsReportTitle;
    def.page.paper = QPageSize::A4;
    // Text for a check that found nothing, naming the delivery that was checked.
    def.noDataText = QStringLiteral("Nenhum problema encontrado na entrega %1.").arg(result.folder.title());
    const double width = def.page.bodyWidthMm();

    addErrorReportPageHeader(def, header, findingsReportTitle);
    QString delivery = QStringLiteral("Entrega verificada: ") + result.folder.title();
    if (!result.earlier.isEmpty()) {
        QStringList earlier;
        for (const DeliveryFolder& f : result.earlier)
            earlier << f.title();
        delivery += QStringLiteral("   Entregas anteriores: ") + earlier.join(QStringLiteral(", "));
    }
    def.addBand(BandKind::Title, 8).add(ReportElement::text(0, 1, width, 6, delivery).wrap());

    ReportGroup& rule = def.addGroup(QStringLiteral("REGRA"));
    rule.repeatHeader = true;
    rule.addHeader(7)
        .add(ReportElement::box(0, 1, width, 5.5, 0).filled(QColor(226, 241, 241)))
        .add(ReportElement::field(1, 1, width - 2, 5.5, QStringLiteral("REGRA")).bold().size(9));
    def.addBand(BandKind::Detail, 5)
        .add(ReportElement::field(2, 0, width - 2, 5, QStringLiteral("LOCAL")).bold().wrap());
    def.addBand(BandKind::Detail, 6)
        .add(ReportElement::field(8, 0, width - 8, 5, QStringLiteral("MENSAGEM")).wrap());
    return def;
}

} // namespace

ReportDocument findingsReportDocument(const CheckResult& result, const ErrorReportHeader& header) {
    QList<QVariantMap> rows;
    for (const CheckFinding& f : result.findings) {
        QString place = f.place();
        // recordKey leaves the key empty for a record not of full width, so only such records lack
        // the bracketed key.
        if (!f.key.isEmpty())
            place += QStringLiteral("   [") + f.key + QLatin1Char(']');
        rows << QVariantMap{{QStringLiteral("REGRA"), checkRuleCaption(f.rule)},
                            {QStringLiteral("LOCAL"), place},
                            {QStringLiteral("MENSAGEM"), f.message}};
    }
    // These column names must match the names read by the REGRA group and the LOCAL and MENSAGEM
    // fields of the bands.
    ListCursor cursor(rows, {QStringLiteral("REGRA"), QStringLiteral("LOCAL"), QStringLiteral("MENSAGEM")});
    return ReportEngine::layout(definition(result, header), cursor);
}

bool saveFindingsReportPdf(const CheckResult& result, const ErrorReportHeader& header, const QString& pdfPath,
                           QString* error) {
    return ReportRenderer::writePdf(findingsReportDocument(result, header), pdfPath, error);
}
