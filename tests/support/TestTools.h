#pragma once
// Outside programs some tests need (pdftotext and pdfinfo of poppler-utils,
// isql-fb, unshare). On a developer's machine a missing one skips the test and
// says which; under CI (CI=true) it fails the test, so a CI image that lacks
// it cannot pass by skipping.

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// True when the tests run under CI (CI=true, as CI services set it).
bool underCi();

// Empty when `program` is found on PATH; otherwise why the test cannot run.
QString missingTool(const QString& program, const QString& package);

// For a test that checks more than what needs `program`: true when it is
// found; when it is not, a failure under CI and a note elsewhere.
bool haveTool(const QString& program, const QString& package);

// First statement of a test that needs `program` (from Debian's `package`).
#define REQUIRE_TOOL(program, package)                                                                       \
    do {                                                                                                     \
        if (const QString missing_ = missingTool(QStringLiteral(program), QStringLiteral(package));          \
            !missing_.isEmpty()) {                                                                           \
            if (underCi())                                                                                   \
                FAIL() << missing_.toStdString();                                                            \
            else                                                                                             \
                GTEST_SKIP() << missing_.toStdString();                                                      \
        }                                                                                                    \
    } while (false)

// The text of a PDF as pdftotext gives it (`options` before the file, -layout
// unless told otherwise): pages end with a form feed. Empty when pdftotext
// fails; call REQUIRE_TOOL("pdftotext", "poppler-utils") first.
QString pdfText(const QString& pdf, const QStringList& options = {QStringLiteral("-layout")});

// The pages of pdfText(pdf), without the empty piece after the last form feed.
QStringList pdfPages(const QString& pdf);
