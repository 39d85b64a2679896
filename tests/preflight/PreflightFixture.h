#pragma once
// A small accounting year (2011) on which every pre-flight check passes for
// March: one entity, one budget unit with its SAGRES code, the registers, the
// March statistics and a diary that reaches 31 March. Each test then breaks
// the one thing its check looks at.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

class PreflightFixture {
public:
    PreflightFixture();
    ~PreflightFixture();

    QSqlDatabase db() const;
    // Runs statements; a failure fails the test at once.
    void exec(const QStringList& statements) const;
    void exec(const QString& statement) const { exec(QStringList{statement}); }
    // First column of the first row of a SELECT.
    QVariant value(const QString& select) const;
    // Fixture rows that every test shares.
    void fillBase() const;

    // The installation folder, with a trailing separator.
    QString folder() const;
    // Closes the connection, so another process (the command line) can open
    // the database; reopen() opens it again.
    void close() const;
    void reopen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
