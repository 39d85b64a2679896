#pragma once
// ANEXO II, "Demonstrativo do Fluxo de Almoxarifado": the warehouse's stock
// flow of one month, one line per product and cost centre, from the
// requisitions (REQUI, items ICADREQ). Each line carries the stock before it,
// the quantities in and out and the stock after it; the next line of the same
// product (another destination) starts from that stock. Entries show their
// average and total cost.
//
// The month is the selection's (January from the 1st: the warehouse has no
// opening day of its own). A requisition counts once, in the month of its
// earlier date (DATAE or DTPAG): dated in March and delivered in April, it is
// March's movement and part of April's stock before. Only requisitions marked
// as an entry or an exit move the stock, before the month as within it.
//
// Options:
// - "destination": a destination code (DESTINO.COD); only the movement of its
//   cost centres, and the stock before it from the same movement;
// - "by-entity" ("1"): instead of a destination, the destinations of the
//   selection's entity (nothing when consolidated).

#include "annexes/AnnexDeclaration.h"

#include <optional>

const AnnexDeclaration& stockFlowAnnex();

// The name (DESTI) of destination `code`, or nothing when no destination has
// that code.
std::optional<QString> destinationName(const QSqlDatabase& db, const QString& code);
