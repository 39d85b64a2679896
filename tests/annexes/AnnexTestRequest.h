#pragma once
// The request of an annex run in the annex tests: the fixture's database, the
// month of 2011, the entity box's text and the funding-link group and code.

#include "annexes/AnnexReport.h"

inline AnnexRequest annexRequest(const QSqlDatabase& db, int month, const QString& entity,
                                 const QString& group = {}, const QString& code = {},
                                 const AnnexOptions& options = {}) {
    AnnexRequest r;
    r.db = db;
    r.selection = AnnexSelection::of(month, "2011");
    r.selection.setEntity(entity);
    r.selection.VGRUPO = group;
    r.selection.VCODIGO = code;
    r.options = options;
    return r;
}
