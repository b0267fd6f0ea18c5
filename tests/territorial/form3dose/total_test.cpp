#include "form3_folder.h"

#include "dbf/table.h"

#include "territorial/form3dose/calc_r3.h"
#include "territorial/form3dose/f3_zol.h"
#include "territorial/form3dose/form3_tables.h"

#include <QLineEdit>

namespace territorial::test {
namespace {

class Total : public Form3Folder {
protected:
    // A row of another passport (or year).
    void other(const QString& table, const char* year, const char* cod, const QString& typ, const QVariantMap& cells) const
    {
        QVariantMap row = cells;
        row.insert(s("year"), s(year));
        row.insert(s("cod"), s(cod));
        if (!typ.isEmpty())
            row.insert(s("typ"), typ);
        dbf::Table::open(path(table)).append(row);
    }
    void run()
    {
        Form3Tables tables(state, dbf());
        calc_r3(tables, state, tables.wrk1, tables.wrk2, tables.wrk3);
    }
};

TEST_F(Total, SumsTheYearsOtherPassportsIntoTheReceivingRows)
{
    add(s("dos3_1"), s("1"), {{s("pp0111"), 1000}, {s("pp0911"), 5}}); // the last run's totals
    add(s("dos3_2"), s("1"), {{s("dd1911"), 0.7}});
    other(s("dos3_1"), "2007", "05bXWmp00002", s("1"), {{s("pp0111"), 3}, {s("pp188"), 2}});
    other(s("dos3_1"), "2007", "05bXWmp00003", s("1"), {{s("pp0111"), 4}});
    other(s("dos3_1"), "2007", "05bXWmp00003", s("2"), {{s("pp0111"), 9}});
    other(s("dos3_1"), "2006", "05bXWmp00003", s("1"), {{s("pp0111"), 100}});
    other(s("dos3_2"), "2007", "05bXWmp00002", s("1"), {{s("dd1811"), 0.25}, {s("dd1911"), 9}});
    other(s("dos3_3"), "2007", "05bXWmp00002", {}, {{s("r10_06"), 4}, {s("r10_10"), 0.02}, {s("r01_11"), 99}});
    other(s("dos3_3"), "2007", "05bXWmp00004", {}, {{s("r10_06"), 0}, {s("r10_10"), 0.5}, {s("r02_10"), 0.5}});
    {
        dbf::Table t = dbf::Table::open(path(s("dos3_1")));
        t.append({{s("year"), s("2007")}, {s("cod"), s("05bXWmp00005")}, {s("typ"), s("1")}, {s("pp0111"), 50}});
        t.deleteRow();
    }
    run();
    run(); // its own rows never count again
    EXPECT_EQ(record(s("dos3_1"), s("1")).value(s("pp0111")).toDouble(), 7);
    EXPECT_EQ(record(s("dos3_1"), s("1")).value(s("pp0911")).toDouble(), 0) << "every summed cell is overwritten";
    EXPECT_EQ(record(s("dos3_1"), s("1")).value(s("pp188")).toDouble(), 2) << "totals are summed like any cell";
    EXPECT_EQ(record(s("dos3_1"), s("2")).value(s("pp0111")).toDouble(), 9);
    EXPECT_DOUBLE_EQ(record(s("dos3_2"), s("1")).value(s("dd1811")).toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(record(s("dos3_2"), s("1")).value(s("dd1911")).toDouble(), 0.7) << "row 19 keeps its value";
    EXPECT_FALSE(record(s("dos3_2"), s("2")).isEmpty());
    const QVariantMap nuclides = record(s("dos3_3"));
    EXPECT_EQ(nuclides.value(s("r10_06")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(nuclides.value(s("r10_10")).toDouble(), 0.52);
    EXPECT_DOUBLE_EQ(nuclides.value(s("r10_11")).toDouble(), 130);
    EXPECT_EQ(nuclides.value(s("r02_11")).toDouble(), 0) << "no examinations, no mean";
    EXPECT_EQ(nuclides.value(s("r01_11")).toDouble(), 0) << "the means are recomputed, not summed";
}

TEST_F(Total, AYearWithoutRowsGivesFiveRowsOfZeros)
{
    run();
    EXPECT_EQ(rows(s("dos3_1")).size(), 2);
    EXPECT_EQ(rows(s("dos3_2")).size(), 2);
    EXPECT_EQ(rows(s("dos3_3")).size(), 1);
    EXPECT_EQ(record(s("dos3_2"), s("2")).value(s("dd1811")).toDouble(), 0);
}

TEST_F(Total, TheSummaryDisplayShowsTheKindsAndTheirTotal)
{
    struct Case {
        const char* name;
        QVariantMap row;
        QString procedures, dose, mean; // of the total line
    };
    const Case cases[] = {
        {"zeros", {}, {}, {}, {}},
        {"doses without procedures", {{s("fkd_1"), 0.5}, {s("sum_dos"), 0.5}}, {}, s("0.500000"), {}},
        {"two kinds",
         {{s("fpr_1"), 100}, {s("fpr_5"), 50}, {s("fkd_1"), 0.2}, {s("fkd_5"), 0.1}, {s("sum_dos"), 0.3}},
         s("150"), s("0.300000"), s("2.00")},
    };
    for (const Case& c : cases) {
        work();
        add(s("met_dosf"), {}, c.row);
        dbf::Table t = dbf::Table::open(path(s("met_dosf")));
        ASSERT_TRUE(t.first());
        F3ZolForm form(t, state);
        EXPECT_EQ(form.box(7, 1)->text(), c.procedures) << c.name;
        EXPECT_EQ(form.box(7, 2)->text(), c.dose) << c.name;
        EXPECT_EQ(form.box(7, 3)->text(), c.mean) << c.name;
        EXPECT_FALSE(form.box(1, 1)->isEnabled());
    }
}

} // namespace
} // namespace territorial::test
