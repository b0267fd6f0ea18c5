#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dbf {
class Table;
}

namespace territorial {

class Form3Cells;

// The five pages of the counts table pat_2 and where each page row goes in
// tables 1000 and 1100. Page p (1 to 5), page row r: on the split pages (ФГ, РГ)
// film and digital procedures and examinations, on the others one count.
class Pat2Pages {
public:
    static constexpr int pages = 5;

    struct Page {
        QString tab;
        QString tip;
        QString method;
        QStringList captions;  // one per page row
        QList<int> targets;    // table row of each page row
        int film;              // position of the film procedures (the only count on a single page)
        bool split;
    };

    static const Page& page(int p);
    static QString film(int p, int row);     // pp<rr><p>1, or pp<rr><p> on a single page
    static QString digital(int p, int row);  // pp<rr><p>2
    static QString examined(int p, int row); // is<rr><p>, or the page's one count
    // A page row that enters the page total and row 18: the prophylactic rows do not.
    static bool entersTotal(int p, int row);
    // The page totals: film, digital and examinations; single pages fill the first.
    static QList<double> totals(int p, const dbf::Table& pat2);

    // Carries the counts of pat_2's current row into the current records of
    // tables 1000 (counts) and 1100 (doses); only the cells the pages name
    // change. A dose is 0.001 x count x the reference of the target cell.
    static void transfer(const dbf::Table& pat2, dbf::Table& counts, dbf::Table& doses,
                         const dbf::Table& references, const Form3Cells& cells);
};

} // namespace territorial
