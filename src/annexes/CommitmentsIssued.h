#pragma once
// ANEXO VIII, "Relação de Empenhos Emitidos": the commitments of the kinds
// OR, ES and GL dated in the month (and the cancellations that refer to
// them), with what was paid of each in the month and what is left to pay.
//
// Options: "hide-cancellations" = "1" leaves the cancellations (negative
// amounts) out.

#include "annexes/AnnexDeclaration.h"

const AnnexDeclaration& commitmentsIssuedAnnex();
