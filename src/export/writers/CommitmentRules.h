#pragma once
// Codes the commitment files derive from a commitment's free-text columns.

#include <QString>

// Bidding number from NUMLIC: "" gives nine zeros; "15/11" gives 000152011,
// "15/98" 000151998; a four-digit year ("15/2011") leaves the number alone.
QString biddingNumber(const QString& numlic);
// SAGRES bidding modality from the free text LICIT ("PREG..." 0,
// "CONCORR..." 1, ... "INEXI..." 8, anything else 9).
QString biddingModality(const QString& licit);
// Commitment type from TPEM: OR/AD 1, ES/RD 2, GL 3, otherwise empty.
QString commitmentType(const QString& tpem);
// Object class from the expense group and element.
QString objectClass(const QString& grupo, const QString& elemento);
// Personnel natures (and modality 91), whose creditor document is not sent.
bool isPersonnelNature(const QString& categoria, const QString& grupo, const QString& modalidade,
                       const QString& elemento);
// The creditor's document field (14 digits): zeros for personnel natures, the
// cleaned CPF/CNPJ, or the creditor's code when that is empty (`missing` then
// tells the writer to log it).
QString creditorDocument(bool personnel, const QString& insmf, const QString& codif, bool* missing);
