#pragma once

#include <QColor>
#include <QString>

#include <functional>

namespace dbf {
class Table;
}

namespace territorial {

class Form3Cells;

// The mean doses per procedure of the editor's third page, rows 01 to 18 by the
// eight kinds: the text shown, the value it stands for (rounded to two
// decimals) and its colour. They belong to one editor and start blank.
class MeanTexts {
public:
    // A cell whose procedures and dose disagree: row, position, count, dose.
    using Mismatch = std::function<void(int row, int k, double procedures, double dose)>;

    // Two decimals right-aligned in eight characters; a wider mean is shown whole.
    static QString text(double mean);

    // Worked out from the tables; every disagreeing cell goes to `mismatch`
    // (none: the means alone). Colours are cleared.
    void compute(const dbf::Table& counts, const dbf::Table& doses, const Form3Cells& cells, const QString& p_bl,
                 const Mismatch& mismatch = {});
    // Colours rows 01 to 17 against three times the reference dose: red at or
    // above, green below; a cell without reference keeps its colour. True when
    // some mean is red. No references (references not open): nothing changes.
    bool mark(const dbf::Table* references, const Form3Cells& cells);

    const QString& text(int row, int k) const { return text_[row - 1][k - 1]; }
    double value(int row, int k) const { return value_[row - 1][k - 1]; }
    QColor colour(int row, int k) const { return colour_[row - 1][k - 1]; }

    static QColor red() { return {255, 0, 0}; }
    static QColor green() { return {0, 128, 64}; }

private:
    QString text_[18][8];
    double value_[18][8] = {};
    QColor colour_[18][8];
};

} // namespace territorial
