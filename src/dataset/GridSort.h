#pragma once
// ORDENA_GRADE: what a click on a grid column title does to the grid's
// client dataset. The first click on a column sorts ascending by it, the next
// one descending, the next ascending again, and so on; a click on another
// column starts over with that column. Sorting by F replaces the dataset's
// index definitions with "idx" + F + "Asc" and "idx" + F + "Dec". A dataset
// ordered by an index field list equal to F (no index definitions) goes
// straight to descending. The dataset then goes to its first row.
//
// Nothing happens for a closed or empty dataset, an unknown field or a memo
// field (a memo cannot be sorted on).

class ClientDataset;
class QString;

void ORDENA_GRADE(ClientDataset* dataset, const QString& fieldName);
