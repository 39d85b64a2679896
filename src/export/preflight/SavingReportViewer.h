#pragma once
// Shows a check's report where there is no screen: printed as a table on a
// text stream and kept as a PDF in a folder (the export's output folder), so
// the accountant can print it later.

#include "export/preflight/CheckReport.h"

#include <QStringList>

class QTextStream;

class SavingReportViewer : public CheckReportViewer {
public:
    SavingReportViewer(QTextStream& out, QString folder);
    void show(const CheckReport& report) override;

    // The PDF files written so far.
    const QStringList& savedFiles() const { return m_saved; }

private:
    QTextStream& m_out;
    QString m_folder;
    QStringList m_saved;
};
