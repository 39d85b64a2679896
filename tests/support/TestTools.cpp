/*
 * Finds outside programs on PATH and reads PDFs through pdftotext. missingTool gives the reason
 * text, and haveTool turns it into a CI failure or a printed note. pdfText captures pdftotext's
 * standard output, and pdfPages splits that text at form feeds.
 */
#include "TestTools.h"

#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

bool underCi() {
    return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString missingTool(const QString& program, const QString& package) {
    if (!QStandardPaths::findExecutable(program).isEmpty())
        return {};
    return QStringLiteral("%1 is missing: install the %2 package").arg(program, package);
}

bool haveTool(const QString& program, const QString& package) {
    const QString missing = missingTool(program, package);
    if (missing.isEmpty())
        return true;
    // Under CI this is a non-fatal failure, so the test goes on with its other checks but cannot
    // pass.
    if (underCi())
        ADD_FAILURE() << missing.toStdString();
    else
        std::printf("note: %s; its checks are left out\n", qPrintable(missing));
    return false;
}

QString pdfText(const QString& pdf, const QStringList& options) {
    QProcess p;
    // The trailing "-" makes pdftotext write the text to standard output, which is read back
    // below.
    p.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
    // It waits up to 60 seconds; a timeout, a crash and a non-zero exit all give an empty string.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pdfPages(const QString& pdf) {
    QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
    // Every page ends with a form feed, so a two-page text splits into three pieces, the last one
    // empty, and that piece is dropped. An empty pdfText splits into one empty piece, which is
    // dropped too, giving no pages.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
