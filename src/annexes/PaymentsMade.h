#pragma once
// ANEXO IX, "Relação de Pagamentos Realizados": the month's payments split
// over commitments (RATEIO_PAGAMENTO), by commitment and document, with the
// deductions. A payment of a commitment that was not split is not listed:
// unsplitPayments() names those commitments, so the user can go and split them.
//
// Options: "kinds" = "budget" (default), "extra", "budget,extra" or "none"
// (the two boxes of the window: none ticked lists both kinds).

#include "annexes/AnnexDeclaration.h"

const AnnexDeclaration& paymentsMadeAnnex();

// The numbers (NEMPG) of the commitments with a payment in the month that was
// not split over commitments; empty when there is none.
QList<int> unsplitPayments(const QSqlDatabase& db, const AnnexSelection& selection, QString* error = nullptr);
// The message that names them.
QString unsplitPaymentsMessage(const QList<int>& commitments);
