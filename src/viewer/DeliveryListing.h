#pragma once
// The records of a written SAGRES file as text: one block per record with the
// fields' titles for people on a terminal, or CSV (semicolon-separated, the
// titles in the first row, amounts with the decimal comma) for scripts and
// spreadsheets. Records of the wrong width or line end are listed and marked.

#include <QTextStream>

class DeliveryFile;

void writeDeliveryText(const DeliveryFile& file, QTextStream& out);
void writeDeliveryCsv(const DeliveryFile& file, QTextStream& out);
