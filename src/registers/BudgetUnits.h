#pragma once
// The budget units in which the fiscal year has expenses, with their SAGRES
// codes: the list that the unit search window shows and that the authorisers
// and managers registers register an agent for, and the look-up of a typed
// unit code.
//
// A typed unit code is compared with the beginning of the SAGRES code
// (TABUNIDADE.CODAUDESP), in the search window and in the look-up alike; the
// look-up takes the shortest matching code, so a code typed whole finds its
// own unit.

#include "registers/RowTable.h"
#include "registers/SearchCondition.h"

enum class UnitPickOption { Code, BeginsWith, Contains };

// Condition on the unit table T for the search window's options; empty text: none.
SearchCondition unitPickCondition(UnitPickOption option, const QString& text);

// Units (PODER, UNIDADE, NOME) with budget allocations, former units of the
// year's commitments, and former units of commitments still to pay on the first
// day of `year`, ordered by power; each SAGRES code once, units without a SAGRES
// code left out (nothing can be registered for them). `cond` is added to each
// part of the statement.
RowTable budgetUnits(QSqlDatabase db, const QString& year, const SearchCondition& cond = {});

struct UnitLookup {
    bool found = false;
    QString unidade; // SAGRES code
    QString nome;
    QString error; // database error text
};

// The unit whose SAGRES code begins with the typed `code`, among the units
// whose power does not begin with 9.
UnitLookup lookupUnit(QSqlDatabase db, const QString& code);
