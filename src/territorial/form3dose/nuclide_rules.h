#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace dbf {
class Table;
}

namespace territorial {

// The rules of table 3000 (dos3_3) over its current record: rows 01 to 09 and
// their total row 10; kind k 1 to 3 (functional, scintigraphy, other), 4 all.
// The examinations of kind k are in column 2 + k, their dose in column 6 + k.
class NuclideRules {
public:
    static constexpr int rows = 10;
    static constexpr int kinds = 4;

    static int countColumn(int k) { return 2 + k; }
    static int doseColumn(int k) { return 6 + k; }
    static QString caption(int row);
    static QString captionTip(int row);

    // Column 06 of each row and row 10 of columns 03 to 06.
    static void calc1(dbf::Table& wrk3);
    // Column 10 of each row, row 10 of columns 07 to 10, and the means of column
    // 11 over the stored column 06: calc1 runs first wherever both run.
    static void calc2(dbf::Table& wrk3);
    // Column 11 of rows 01 to 10 from columns 10 and 06, unrounded.
    static void means(dbf::Table& wrk3);
    // The 27 doses from the examinations and sd_<RR><k> of the current row of s_dosr.
    static void calculateDoses(dbf::Table& wrk3, const dbf::Table& sdr);
    // The lines of the box about a count and a dose that disagree.
    static QStringList mismatch(int row, int k, double count, double dose);
};

// The mean dose of one examination, rows 1 to 10 by kinds 1 to 4, with the
// colours of rows 1 to 9 and kinds 1 to 3. Held by one editor, 0 at its opening.
class NuclideMeans {
public:
    // Rounded to two decimals; each disagreeing cell, in order, goes to `mismatch`.
    void compute(const dbf::Table& wrk3, const std::function<void(const QStringList&)>& mismatch);
    // Red at or above a threshold above 0, green otherwise.
    void mark(double max_D);

    double value(int row, int k) const { return value_[row - 1][k - 1]; }
    QColor colour(int row, int k) const { return colour_[row - 1][k - 1]; }

    static QColor red() { return {255, 0, 0}; }
    static QColor green() { return {0, 128, 64}; }

private:
    double value_[NuclideRules::rows][NuclideRules::kinds] = {};
    QColor colour_[NuclideRules::rows][NuclideRules::kinds];
};

} // namespace territorial
