#pragma once
// A small accounting year (2011) on which every pre-flight check passes for
// March: one entity, one budget unit with its SAGRES code, the registers, the
// March statistics and a diary that reaches 31 March (fillBase()). Each test
// then breaks the one thing its check looks at. The database is that of a
// whole installation, so that the command line can export from it too.

#include "DatabaseTestCase.h"

#include <QStringList>

class PreflightDatabase : public DatabaseTestCase {
protected:
    // The client record is one of the rows of fillBase().
    PreflightDatabase() : DatabaseTestCase(ClientRecord::None, Where::Installation) {}

    // Runs statements; a failure fails the test and the next ones still run.
    void sql(const QStringList& statements) const;
    void sql(const QString& statement) const { sql(QStringList{statement}); }
    // First column of the first row of a SELECT.
    QVariant value(const QString& select) const;
    // Fixture rows that every test shares.
    void fillBase();
};
