#pragma once

#include <QString>
#include <QStringList>

namespace dbf {
class Table;
}

namespace territorial {

// The cells of tables 1000 to 2100 of form 3-DOZ: every name is built here from
// the column codes (arrs), and the derived cells are worked out over one record.
// Position k (1 to 10) is the k-th code; k 1 to 8 are the eight kinds.
class Form3Cells {
public:
    static constexpr int kinds = 8;
    static constexpr int countRows = 18;
    static constexpr int doseRows = 19;
    static constexpr int totalRow = 18;

    explicit Form3Cells(QStringList arrs);

    QString code(int k) const { return arrs_.at(k - 1); }
    QString count(int row, int k) const;     // pp<RR><C>
    QString dose(int row, int k) const;      // dd<RR><C>
    QString reference(int row, int k) const; // sd_<RR><C> of s_dos
    static QString nuclide(int row, int column); // r<RR>_<CC> of table 3000
    static QString rowCode(int row);             // "01".."19"
    // The form's column number of position k (kinds 3 to 10).
    static int column(int k) { return k + 2; }

    // Rows 02 and 16 are parts of rows 01 and 15 and never enter row 18.
    static bool entersTotal(int row) { return row != 2 && row != 16 && row < totalRow; }
    // The editor's shown cells of the kinds; the others are hidden but counted.
    static bool shown(int row, int k);
    // Captions: of the whole-form print (rows 1 to 19), of the entry screens and
    // of the mean-dose print (rows 1 to 18).
    static QString printCaption(int row);
    static QString screenCaption(int row);
    static QString meanCaption(int row);

    // Row sums (code 7) and row 18 of a count table.
    void sumCounts(dbf::Table& counts) const;
    // Row sums, row 18 and the unrounded means of row 19 of a dose table, the
    // means over the count table of the same kind of record.
    void sumDoses(dbf::Table& doses, const dbf::Table& counts) const;
    // The cells a calculated dose is worked out for: 0.001 x count x reference.
    static bool corrected(int row, int k);
    void correctDoses(dbf::Table& doses, const dbf::Table& counts, const dbf::Table& references) const;

    // mSv per procedure of a collective dose in man-Sv; 0 without procedures.
    static double mean(double dose, double procedures) { return procedures > 0 ? 1000 * dose / procedures : 0; }

private:
    QStringList arrs_;
};

} // namespace territorial
