#pragma once
// The annex selection: the month, the entity and the funding link chosen in
// the annex list, which every annex reads when it prints. The same value is
// built by the command line from its arguments.
//
//   AnnexSelection s = AnnexSelection::of(3, "2011");   // March 2011, consolidated
//   s.setEntity("01 - PREFEITURA MUNICIPAL");           // CodEmp "01"
//   s.VGRUPO = "001";

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A condition to append to a statement, with the values its placeholders take.
struct SqlCondition {
    QString text; // " AND ..." with "?" placeholders, or empty
    QVariantList values;

    SqlCondition& operator+=(const SqlCondition& other) {
        text += other.text;
        values += other.values;
        return *this;
    }
};

struct AnnexSelection {
    int month = 0;     // 1..12; 0 while no month is chosen
    QString mexer;     // fiscal year, "2011"
    QString monthText; // "03 - Março"
    QDate DtIni;       // first day of the month; 2 January in January (the 1st holds the opening)
    QDate DtFim;       // last day of the month
    QString sDtIni;    // '01.03.2011', quoted; day 01 in January too
    QString sDtFim;    // '31.03.2011', quoted
    QString CodEmp = QStringLiteral("00"); // "00": consolidated
    QString entityName;                    // name of the chosen entity; empty when consolidated
    QString VGRUPO;                        // funding-link group filter, blank when not used
    QString VCODIGO;                       // funding-link code filter, blank when not used

    // The selection of `month` (1..12) of the fiscal year `mexer`; invalid
    // (month 0) when either is out of range.
    static AnnexSelection of(int month, const QString& mexer);
    bool isValid() const { return month >= 1 && month <= 12; }

    // From an entry of the entity box ("00 - CONSOLIDADO", "01 - PREFEITURA").
    void setEntity(const QString& entityBoxText);
    bool isConsolidated() const { return CodEmp == QLatin1String("00"); }
    int entity() const { return CodEmp.toInt(); }
    int fiscalYear() const { return mexer.toInt(); }

    QString monthName() const; // "Março"
    // "MARÇO DE 2011", the reference line of every annex header.
    QString reference() const;
    // "Entidade: PREFEITURA MUNICIPAL" or "Entidade: Consolidado".
    QString entityLine() const;
    // "VINGRUPO = 001 VINCODIGO = 002" when a group is given, else empty.
    QString linkLine() const;

    // " AND <column> = ?" with the entity, or nothing when consolidated.
    SqlCondition entityCondition(const QString& column) const;
    // The funding-link filter: the group column begins with VGRUPO and, when
    // VCODIGO is given, the code column begins with VCODIGO (the typed text
    // is bound and matched as text, never as a pattern). With `groupAlways`
    // the group condition is there even for a blank VGRUPO (then it keeps the
    // rows that have a group at all).
    SqlCondition linkCondition(const QString& groupColumn, const QString& codeColumn, bool groupAlways) const;
};

// The entries of the month box, "01 - Janeiro" to "12 - Dezembro".
QStringList annexMonthTexts();

// True for a funding-link filter value as the fields take it: up to three
// digits (blank allowed).
bool isLinkFilterValue(const QString& text);
