#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dbf {
class Table;
}

namespace territorial {

// The six pages of the patient worksheet (page t is kind t), their totals and
// the row of form 3-DOZ they make. Items are numbered within a page; the cells
// they fill are EarlierCells::itemsOf.
class PatientSheet {
public:
    static constexpr int pages = 6;

    // One line of a page: a caption with the item(s) on it (0: none; `second`
    // is the item of the "без УРИ" column of page 3).
    struct Line {
        QString caption;
        int item = 0;
        int second = 0;
        bool prophylactic = false; // the "(в т.ч. профилактические)" line of item 1
    };
    // The lines of one body-part row; the first carries the row's caption.
    struct Group {
        int row;
        QList<Line> lines;
        QList<int> items() const;       // every item, both columns
        QList<int> column(int c) const; // page 3: items of column 1 or 2
    };
    struct Page {
        QString tab;
        QString heading;
        QString note;
        QList<Group> groups;
        bool derived;  // examinations worked out from the procedures
        bool examined; // has examinations at all
        bool split;    // two columns: с УРИ, без УРИ
    };

    static const Page& page(int t);
    // The examinations field of body-part row j on page t.
    static QString examinations(int t, int j) { return QStringLiteral("mis%1%2").arg(t).arg(j); }

    // The totals of a page, worked out from the worksheet row and the doses.
    struct GroupTotal {
        int row;
        int column; // 0, or 1 and 2 on page 3
        double procedures;
        double mean; // rounded to two decimals, 0 without procedures
    };
    struct Totals {
        QList<GroupTotal> groups; // the groups of several items
        double procedures[3] = {};  // the page (index 0), or page 3's columns 1, 2
        double dose[3] = {};        // mSv, rounded to two decimals
        double examinations = 0;
    };
    // Derives the examinations of pages 3 and 4 into `sheet` first (whatever
    // the passport), then totals the page.
    static Totals compute(int t, dbf::Table& sheet, const dbf::Table& doses);

    // Whether a box of the children's worksheet is disabled: an item's
    // procedures or dose (and the prophylactic sub-count of item 1), or the
    // examinations of a row (item 0, row j).
    static bool closedForChildren(int t, int item, int j = 0);

    // The calculated row of the age group from the worksheet row and the doses:
    // procedures and collective doses per cell, the prophylactic parts and the
    // examinations, into the current row of dos3o.
    static void writeRow(const dbf::Table& sheet, const dbf::Table& doses, dbf::Table& row);
};

} // namespace territorial
