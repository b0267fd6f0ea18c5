#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dbf {
class Table;
}

namespace territorial {

// The totals of one row of the earlier form 3-DOZ and, when asked, its mean
// doses per procedure with the warnings about disagreeing cells. Positions are
// (j, k): j 1 to 7 a body part, 8 all of them; k 1 to 6 a kind, 7 all kinds.
// Nothing is rounded but the means' two decimals.
struct Calc00 {
    double sfcis_8 = 0;
    double sfcd_171 = 0; // the prophylactic doses of row 1
    double procedures[8][7] = {}; // sfcpr_jk (the cells themselves for j <= 7, k <= 6)
    double doses[8][7] = {};      // sfcd_jk

    // With the means only.
    bool means = false;
    QString sd[8][7];        // sd<j><k>: two decimals in eight characters, p_bl without procedures
    double meanValue[8][7] = {}; // the mean rounded to two decimals, 0 without procedures
    // One warning box of three lines per disagreeing cell, row after row.
    QList<QStringList> warnings;

    double sfcpr(int j, int k) const { return procedures[j - 1][k - 1]; }
    double sfcd(int j, int k) const { return doses[j - 1][k - 1]; }
    const QString& text(int j, int k) const { return sd[j - 1][k - 1]; }
    double mean(int j, int k) const { return meanValue[j - 1][k - 1]; }
};

// Over the current row of `row` (a table in the cell layout of dos3o); no row:
// every figure 0. `means` asks for the texts and warnings too.
Calc00 calc00(const dbf::Table& row, bool means, const QString& p_bl);

} // namespace territorial
