#include "earlier_folder.h"

#include "territorial/form3dose_earlier/calc00.h"

#include "dbf/table.h"

namespace territorial::test {
namespace {

class RowTotals : public EarlierFolder {
protected:
    Calc00 of(const QVariantMap& cells, bool means)
    {
        dbf::Table t = dbf::Table::open(path(s("dos3o")));
        t.zap();
        t.append(cells);
        return calc00(t, means, state.p_bl);
    }
};

const QString blank = QStringLiteral("        ");

TEST_F(RowTotals, MeansAndWarningsByCase)
{
    struct Case {
        const char* name;
        QVariantMap cells;
        int j, k;
        QString text;
        QList<QStringList> warnings;
    };
    const QString head = QStringLiteral("Несоответствие данных в ячейках:");
    const Case cases[] = {
        {"a row of zeros", {}, 8, 7, blank, {}},
        {"procedures without dose", {{s("fcpr_23"), 15.0}}, 2, 3, QStringLiteral("    0.00"),
         {{head, QStringLiteral("   ( 2, 6) - 15 -процедуры;"), QStringLiteral("   ( 2,12)- 0 -дозы.")}}},
        {"dose without procedures", {{s("fcd_16"), 0.5}}, 1, 6, blank,
         {{head, QStringLiteral("   ( 1, 9) - 0 -процедуры;"), QStringLiteral("   ( 1,15)- 0.5 -дозы.")}}},
        {"a small dose reads 0.0", {{s("fcd_71"), 0.04}}, 7, 1, blank,
         {{head, QStringLiteral("   ( 7, 4) - 0 -процедуры;"), QStringLiteral("   ( 7,10)- 0.0 -дозы.")}}},
        {"negative procedures count as none", {{s("fcpr_11"), -3.0}}, 1, 1, blank, {}},
        {"a mean", {{s("fcpr_11"), 100.0}, {s("fcd_11"), 0.12}}, 1, 1, QStringLiteral("    1.20"), {}},
        {"the kind's mean", {{s("fcpr_11"), 100.0}, {s("fcd_11"), 0.12}, {s("fcpr_21"), 100.0}, {s("fcd_21"), 0.08}}, 8, 1,
         QStringLiteral("    1.00"), {}},
        {"prophylactic cells are in no total", {{s("fcpr_111"), 40.0}, {s("fcd_111"), 0.02}}, 8, 7, blank, {}},
        {"a mean too wide for eight characters is shown whole", {{s("fcpr_14"), 1.0}, {s("fcd_14"), 150.0}}, 1, 4,
         QStringLiteral("150000.00"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Calc00 r = of(c.cells, true);
        EXPECT_EQ(r.text(c.j, c.k), c.text);
        EXPECT_EQ(r.warnings, c.warnings);
    }
}

TEST_F(RowTotals, TotalsAddKindsAndRowsButNotTheProphylacticParts)
{
    const Calc00 r = of({{s("fcis_1"), 5.0}, {s("fcis_7"), 2.0}, {s("fcpr_11"), 10.0}, {s("fcpr_111"), 4.0},
                         {s("fcpr_75"), 3.0}, {s("fcd_11"), 0.25}, {s("fcd_111"), 0.1}, {s("fcd_121"), 0.05},
                         {s("fcd_75"), 0.5}},
                        false);
    EXPECT_EQ(r.sfcis_8, 7);
    EXPECT_EQ(r.sfcpr(8, 1), 10);
    EXPECT_EQ(r.sfcpr(8, 5), 3);
    EXPECT_EQ(r.sfcpr(1, 7), 10);
    EXPECT_EQ(r.sfcpr(8, 7), 13);
    EXPECT_DOUBLE_EQ(r.sfcd(7, 7), 0.5);
    EXPECT_DOUBLE_EQ(r.sfcd(8, 7), 0.75);
    EXPECT_DOUBLE_EQ(r.sfcd_171, 0.15);
    EXPECT_FALSE(r.means);
    EXPECT_TRUE(r.warnings.isEmpty()) << "no warnings without the means";
    EXPECT_TRUE(r.text(1, 1).isEmpty()) << "no texts without the means";
}

TEST_F(RowTotals, TheNumericMeanIsRoundedToTwoDecimals)
{
    const Calc00 r = of({{s("fcpr_11"), 1000.0}, {s("fcd_11"), 2.996}}, true);
    EXPECT_EQ(r.text(1, 1), QStringLiteral("    3.00"));
    EXPECT_EQ(r.mean(1, 1), 3.0);
}

} // namespace
} // namespace territorial::test
