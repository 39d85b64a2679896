/*
 * Prints each check report on a text stream and, when an existing folder was given, also saves it
 * as a PDF named after the report.
 */
#include "export/preflight/SavingReportViewer.h"

#include "export/preflight/CheckReportLayout.h"
#include "report/ReportRenderer.h"

#include <QDir>
#include <QTextStream>

SavingReportViewer::SavingReportViewer(QTextStream& out, QString folder)
    : m_out(out), m_folder(std::move(folder)) {
}

void SavingReportViewer::show(const CheckReport& report) {
    // The text is always written. Without a usable folder, show() stops after the flush and no PDF
    // is made.
    m_out << '\n' << report.toText();
    if (m_folder.isEmpty() || !QDir(m_folder).exists()) {
        m_out.flush();
        return;
    }
    const QString file = QDir(m_folder).filePath(report.name + QStringLiteral(".pdf"));
    QString error;
    if (ReportRenderer::writePdf(checkReportDocument(report), file, &error)) {
        m_saved << file;
        m_out << "Relatório salvo em " << file << '\n';
    } else {
        m_out << "Não foi possível salvar " << file << ": " << error << '\n';
    }
    m_out.flush();
}
