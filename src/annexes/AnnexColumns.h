#pragma once
// The printed columns of an annex: where each sits, its title lines and the
// heading that spans it. Both the column-title band and the spreadsheet's
// title row come from here (an annex declaration places its values in the
// same columns, see AnnexDeclaration.h).
//
//   AnnexColumns cols;
//   cols.add({}, "Código", 0, 14).add("Saldos Anteriores", "Devedores", 100, 22, Qt::AlignRight);
//   cols.addTitles(def);

#include "report/ReportDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>

struct AnnexColumn {
    QString heading; // printed once above consecutive columns with the same heading
    QString title;   // "\n" between its lines
    double x = 0;    // millimetres inside the margins
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class AnnexColumns {
public:
    AnnexColumns& add(const QString& heading, const QString& title, double x, double width,
                      Qt::Alignment alignment = Qt::AlignLeft);
    int count() const { return int(m_columns.size()); }
    const AnnexColumn& at(int i) const { return m_columns.at(i); }

    // The column-title band: the headings over the columns they span, the
    // titles below, a rule above and below.
    ReportBand& addTitles(ReportDefinition& def, double pointSize = 7) const;
    // The same titles placed in a band of the caller's (a group header that
    // repeats them over each block), from `y` down; returns their height.
    double addTitlesTo(ReportBand& band, double width, double y = 0, double pointSize = 7) const;
    double titlesHeight(double pointSize = 7) const;

    // The spreadsheet's title row: per column its heading and its title
    // lines, each trimmed, joined by single spaces.
    QStringList csvTitles() const;

private:
    QList<AnnexColumn> m_columns;
};
