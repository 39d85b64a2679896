/*
 * Opens VINCODIGO for the relationship grid and for the funding-link picker, turns the picker's
 * rows into a two-level tree, and checks SAGRES codes against an optional SagresCodeList. In the
 * grid dataset only VINCODIGO_TCE can be edited, and VINGRUPO and VINCODIGO serve as the key for
 * saving. The picker dataset is fully read-only and indexed on group and code, which is what lets
 * linkTree group by comparing adjacent rows.
 */
#include "relations/FundingLinks.h"

#include "sagres/FieldFormat.h"

bool openFundingLinks(ClientDataset& data, QSqlDatabase db) {
    // The key fields VINGRUPO and VINCODIGO identify each row when the grid's changes are applied
    // back to VINCODIGO.
    if (!data.open(db,
                   QStringLiteral("SELECT V.VINGRUPO, V.VINCODIGO, (V.VINGRUPO||' '||V.VINCODIGO) AS CODIGO, "
                                  "V.VINCODIGONOME AS DESCRICAO, V.VINCODIGO_TCE FROM VINCODIGO V "
                                  "ORDER BY V.VINGRUPO, V.VINCODIGO"),
                   {}, {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")}))
        return false;
    for (int i = 0; i < data.fieldCount(); ++i) {
        FieldDef& f = data.field(i);
        // The comparison ignores case, so the editable column is found whatever case the driver
        // reports the name in.
        const bool code = f.name.compare(QLatin1String("VINCODIGO_TCE"), Qt::CaseInsensitive) == 0;
        f.readOnly = !code;
        // Computed and renamed columns are not columns of VINCODIGO.
        if (f.name == QLatin1String("CODIGO") || f.name == QLatin1String("DESCRICAO"))
            f.inUpdate = false;
    }
    return true;
}

bool openLinkPickerList(ClientDataset& data, QSqlDatabase db, bool usedOnly) {
    // With usedOnly, the INNER JOIN also drops links whose group has no VINGRUPO row, and a link
    // qualifies through any one of RECDIS, DESDIS or DESCON. Otherwise the LEFT JOIN keeps every
    // link, with VINGRUPONOME null where no group matches.
    const QString sql =
        usedOnly ? QStringLiteral(
                       "SELECT A.* , B.VINGRUPONOME FROM VINCODIGO A INNER JOIN VINGRUPO B ON B.VINGRUPO = "
                       "A.VINGRUPO WHERE EXISTS (SELECT 1 FROM RECDIS R WHERE R.VINGRUPO = A.VINGRUPO AND "
                       "R.VINCODIGO = A.VINCODIGO) OR EXISTS (SELECT 1 FROM DESDIS D WHERE D.VINGRUPO = "
                       "A.VINGRUPO AND D.VINCODIGO = A.VINCODIGO) OR EXISTS (SELECT 1 FROM DESCON C WHERE "
                       "C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO) "
                       "ORDER BY A.VINGRUPO, A.VINCODIGO")
                 : QStringLiteral(
                       "SELECT   A.*, B.VINGRUPONOME FROM VINCODIGO A LEFT JOIN VINGRUPO B ON B.VINGRUPO = "
                       "A.VINGRUPO ORDER BY A.VINGRUPO, A.VINCODIGO");
    if (!data.open(db, sql, {}, {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")}))
        return false;
    for (int i = 0; i < data.fieldCount(); ++i)
        data.field(i).readOnly = true;
    data.setIndexFieldNames({QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")});
    data.first();
    return true;
}

QList<LinkTreeGroup> linkTree(ClientDataset& list) {
    QList<LinkTreeGroup> groups;
    const QString blanks = QStringLiteral("   ");
    // Only visible rows are walked, and a new group starts only when the group text differs from
    // the previous row's. For example, rows (01,001) and (01,002) of group "X" give one node "01
    // X" with leaves "01 001   …" and "01 002   …". If the same group appears in rows that are not
    // adjacent, it gets two nodes.
    for (int row = 0; row < list.recordCount(); ++row) {
        const QString grupo = list.valueAt(row, QStringLiteral("VINGRUPO")).toString();
        const QString codigo = list.valueAt(row, QStringLiteral("VINCODIGO")).toString();
        const QString groupText =
            grupo + blanks + list.valueAt(row, QStringLiteral("VINGRUPONOME")).toString();
        if (groups.isEmpty() || groups.last().text != groupText)
            groups.append({groupText, {}});
        groups.last().leaves.append({grupo + QLatin1Char(' ') + codigo + blanks +
                                         list.valueAt(row, QStringLiteral("VINCODIGONOME")).toString(),
                                     grupo, codigo});
    }
    return groups;
}

bool isRelatedCodeValid(const QString& code, const SagresCodeList* list) {
    // A blank code is invalid even with no list. A non-blank code is accepted as is when no list
    // is loaded.
    if (code.trimmed().isEmpty())
        return false;
    if (!list || !list->isLoaded())
        return true;
    return list->contains(SO_NUMEROS(code));
}

QString relatedCodeLine(const QString& code, const SagresCodeList* list, bool withCode) {
    if (!list || !list->isLoaded())
        return {};
    const QString digits = SO_NUMEROS(code);
    if (digits.isEmpty() || !list->contains(digits))
        return {};
    // The prefix is 17 spaces. withCode inserts the digits and two spaces before the description.
    const QString blanks(17, QLatin1Char(' '));
    return withCode ? blanks + digits + QStringLiteral("  ") + list->description(digits)
                    : blanks + list->description(digits);
}
