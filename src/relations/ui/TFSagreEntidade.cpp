/*
 * Shows the entities of TABEMPRESA beside their SAGRES code in a relation grid, using either the
 * shared connection or the one given.
 */
#include "relations/ui/TFSagreEntidade.h"

#include "relations/RelationCodes.h"
#include "shell/Tdm.h"
#include "shell/TrataErro.h"

TFSagreEntidade::TFSagreEntidade(QWidget* parent) : TFSagreEntidade(Tdm::instance().connection(), parent) {
}

TFSagreEntidade::TFSagreEntidade(QSqlDatabase db, QWidget* parent)
    : RelationGridWindow(db,
                         {QStringLiteral("Relacionamento das Entidades Contábeis (VELD - SAGRES)"),
                          QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SAGRES"),
                          QString(), QStringLiteral("TABEMPRESA"), QStringLiteral("::/IDH_Topic2240.htm"),
                          QString()},
                         parent) {
    setObjectName(QStringLiteral("FSagreEntidade"));
    // If the rows fail to open, the error is reported and the columns are never set up, though the
    // window still exists.
    if (!openEntityCodes(dataset(), db)) {
        TRATA_ERRO(dataset().lastError());
        return;
    }
    showColumns({{QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
                 {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade")},
                 {QStringLiteral("CODAUDESP"), QStringLiteral("Código SAGRES")}});
}
