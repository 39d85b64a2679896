#pragma once
// The funding links (VINGRUPO / VINCODIGO) of the accounting database and
// their SAGRES funding source (VINCODIGO.VINCODIGO_TCE): the rows of the
// relationship grid, the rule that marks a code as invalid, and the
// two-level list of the funding-link picker.

#include "dataset/ClientDataset.h"
#include "relations/CodeLists.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// Every link, by group and code: VINGRUPO, VINCODIGO (key), CODIGO ("grp cod"),
// DESCRICAO (the link's name) and VINCODIGO_TCE, the only field that can change.
bool openFundingLinks(ClientDataset& data, QSqlDatabase db);

// The links of the picker, by group and code, with VINGRUPONOME: only those
// that some revenue allocation, expense allocation or bank account uses, or
// (usedOnly false) every link.
bool openLinkPickerList(ClientDataset& data, QSqlDatabase db, bool usedOnly);

// The picker's tree, built from its list in VINGRUPO;VINCODIGO order: a
// group node "GRP   group name" whenever that text changes, and under it one
// leaf "GRP COD   link name" per link (row: the link's position in the list).
struct LinkTreeGroup {
    QString text;
    struct Leaf {
        QString text;
        QString vinGrupo;
        QString vinCodigo;
    };
    QList<Leaf> leaves;
};
QList<LinkTreeGroup> linkTree(ClientDataset& list);

// A SAGRES code related to a list is valid when it is not blank and, when
// the list is loaded, its digits (as they are, no zeros added or removed) are
// one of the list's codes. Also the rule of the revenue and extra-budget pages.
bool isRelatedCodeValid(const QString& code, const SagresCodeList* list);

// The bottom line "TCE-PI: " of the relationship windows for a code: 17
// blanks and the description of the list entry whose code is the code's
// digits (withCode: the entry's code and two blanks before it); empty when
// there is no such entry or no list.
QString relatedCodeLine(const QString& code, const SagresCodeList* list, bool withCode);
