#pragma once
// ANEXO III, "Demonstrativo Analítico": the trial balance of the journal
// (CONDIA) for the month, one line per account and entity, grouped by
// accounting system (the account code's first digit): the balance before
// the month, the month's debits and credits, the balance at its end.
//
// The balances are shown as after the period's closing: the closing entries
// the accounting suite would post (transfer of the patrimonial and economic
// results, the financial offset of 1 January) are simulated in memory and
// added to the sums. The suite's own closing entries (types 34, 35 and 36)
// are never counted, and nothing is written to the database.
//
// Cost: one streamed read of the journal. Every entry is added to per-account
// totals (before the month / in the month, per entity); a synthetic account's
// line then adds up the totals of the accounts under its code. Memory grows
// with the number of accounts, not of entries. Amounts are summed in cents.
//
// Options: "negatives" = "invert" (default: amounts moved to the column where
// they are positive) or "show" (negative values stay in their column).

#include "annexes/AnnexDeclaration.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

struct TrialBalanceLine {
    QString code;    // the printed code: the account, or a synthetic account without its trailing zeros
    QString name;    // NOME_CONTA
    QString nature;  // D_C: "D" debit nature, anything else credit
    int empresa = 0; // 0: every entity (synthetic lines, entries without entity)
    qint64 devant = 0, creant = 0, devmov = 0, cremov = 0, devsal = 0, cresal = 0; // cents

    QString ordem() const { return code.left(1); }
    bool operator==(const TrialBalanceLine&) const = default;
};

// One journal row as the annex reads it.
struct JournalEntry {
    QString balco;
    QDate date;
    int ie = 0;
    qint64 debit = 0, credit = 0; // cents; a NULL amount is 0
    int empresa = 0;              // 0 when NULL
    bool hasEmpresa = false;
    QString vingrupo, vincodigo; // empty when NULL
    bool hasVingrupo = false, hasVincodigo = false;
};

struct ChartEntry {
    QString name;
    QString nature;
};

class TrialBalance {
public:
    struct Setup {
        QDate dtIni, dtFim; // the selection's DtIni and DtFim
        int fiscalYear = 0;
        bool invert = true;      // "Inverter Coluna para Ocultar Valores Negativos"
        QString vgrupo, vcodigo; // funding-link filter (blank: none)
    };
    explicit TrialBalance(Setup setup);

    // Every journal row of the entity filter, in any order.
    void add(const JournalEntry& e);
    // The charts: CONPLA (by BALCO) and CONPLA_VELD (by entity and BALCO).
    void setChart(QHash<QString, ChartEntry> general, QHash<QPair<int, QString>, ChartEntry> perEntity);

    // The simulated closing entries, then the lines in print order (system,
    // nature, code, entity), zero lines dropped but for the one-digit codes.
    QList<TrialBalanceLine> lines() const;

    // The simulated entries as lines of a small journal (for tests and the
    // curious): account, date, debit, credit, IE, HISTO.
    struct Simulated {
        QString balco;
        QDate date;
        qint64 debit = 0, credit = 0;
        int ie = 0;
        int histo = 0;
    };
    QList<Simulated> simulatedEntries() const;

private:
    struct Sums {
        qint64 pd = 0, pc = 0, md = 0, mc = 0; // debits and credits before the month and in it
        Sums& operator+=(const Sums& o) {
            pd += o.pd, pc += o.pc, md += o.md, mc += o.mc;
            return *this;
        }
    };
    bool linkMatches(const JournalEntry& e) const;
    void post(QMap<QString, QHash<int, Sums>>& totals, const QString& balco, int empresa, const QDate& date,
              qint64 debit, qint64 credit) const;
    Sums sumsFor(const QMap<QString, QHash<int, Sums>>& totals, const QString& balco, int empresa,
                 QString* code) const;

    Setup m_setup;
    QDate m_d1;
    QSet<QPair<QString, int>> m_accounts; // (BALCO, entity) with entries
    QMap<QString, QHash<int, Sums>> m_totals;
    // raw sums of the closing simulation, in cents
    qint64 m_s351 = 0, m_s361 = 0, m_s491 = 0, m_k = 0, m_l = 0;
    QHash<QString, ChartEntry> m_general;
    QHash<QPair<int, QString>, ChartEntry> m_perEntity;
};

const AnnexDeclaration& trialBalanceAnnex();

// The rows the report prints, one per line.
QList<QVariantMap> trialBalanceRows(const QList<TrialBalanceLine>& lines);

// The one read of the journal the annex makes (the entity condition bound to
// `values`): what the benchmark times alone.
QString trialBalanceJournalQuery(const AnnexSelection& selection, QVariantList* values);
