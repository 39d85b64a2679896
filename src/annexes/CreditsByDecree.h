#pragma once
// ANEXO X, "Demonstrativos dos Créditos Adicionais" (its printed title keeps
// the suite's spelling, "DEMOSNTRATIVO ..."): per decree of the
// period (CADDECRETO), the amendments it made (DESALD) by kind: ordinary
// supplementation by annulment, excess revenue or surplus/credit operation,
// special and extraordinary credits alike, and reallocations; then the total
// supplemented under the budget law and its share of the initial allocation.
//
// Printing first brings each allocation's kind flag (DESDIS.ESPECIAL) in
// line with its credit kind (CREDITO 'ES' -> 'S', 'OR' -> 'N', none ->
// empty), since the columns read the flag. Those updates and every read run
// in one transaction: all of them are applied, or none when any statement
// fails, and the totals and the columns see the same flags.

#include "annexes/AnnexDeclaration.h"

const AnnexDeclaration& creditsByDecreeAnnex();

// The statements that align the kind flag with the credit kind, in order.
QStringList creditKindUpdates();
