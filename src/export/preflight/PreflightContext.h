#pragma once
// What the pre-flight checks need to know about the export run that calls
// them. The run fills it after its own input checks.

#include <QSqlDatabase>
#include <QString>

struct PreflightContext {
    QSqlDatabase db;
    QString mexer;            // fiscal year, "2011"
    QString sDtIni;           // period start with its quotes, '01.03.2011'
    QString sDtFim;           // period end with its quotes, '31.03.2011'
    QString entity;           // accounting entity number as typed (edEmpresa)
    bool consolidated = true; // "Exportar Dados Consolidados"

    QString month() const { return sDtIni.mid(4, 2); } // "03"
    QString year() const { return sDtIni.mid(7, 4); }  // "2011"
    bool isJanuary() const { return month() == QLatin1String("01"); }

    // Empty when the values can safely enter the checks' SQL; otherwise the
    // reason. The period literals go into SQL text, so they must be exactly
    // 'dd.mm.yyyy'; the entity is bound, but must be a number.
    QString validate() const;
};
