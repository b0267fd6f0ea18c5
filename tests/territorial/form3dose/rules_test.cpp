#include "form3_folder.h"

#include "dbf/table.h"
#include "territorial/form3dose/form3_cells.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/form3dose/inzol.h"
#include "territorial/form3dose/mean_texts.h"

namespace territorial::test {
namespace {

using Form3Rules = Form3Folder;

TEST_F(Form3Rules, CellNamesComeFromTheColumnCodes)
{
    const Form3Cells cells(state.arrs);
    EXPECT_EQ(cells.count(1, 1), s("pp0111"));
    EXPECT_EQ(cells.count(18, 10), s("pp188"));
    EXPECT_EQ(cells.dose(18, 5), s("dd183"));
    EXPECT_EQ(cells.dose(19, 9), s("dd197"));
    EXPECT_EQ(cells.reference(4, 3), s("sd_0421"));
    EXPECT_EQ(Form3Cells::nuclide(10, 6), s("r10_06"));
    // Every name is a field of its table.
    dbf::Table counts = dbf::Table::open(path(s("dos3_1"))), doses = dbf::Table::open(path(s("dos3_2")));
    dbf::Table refs = dbf::Table::open(path(s("s_dos")));
    for (int row = 1; row <= 19; ++row)
        for (int k = 1; k <= 10; ++k) {
            if (row <= 18) {
                EXPECT_GE(counts.fieldIndex(cells.count(row, k)), 0) << row << ' ' << k;
            }
            if (k <= 9) {
                EXPECT_GE(doses.fieldIndex(cells.dose(row, k)), 0) << row << ' ' << k;
            }
            if (row <= 17 && k <= 8) {
                EXPECT_GE(refs.fieldIndex(cells.reference(row, k)), 0) << row << ' ' << k;
            }
        }
}

TEST_F(Form3Rules, TotalsLeaveOutTheProphylacticRowsAndMeansFollowTheSameKindOfRecord)
{
    // Hidden cells (row 15 under code 11) count like the shown ones.
    add(s("dos3_1"), s("1"), {{s("pp0111"), 10.0}, {s("pp0211"), 4.0}, {s("pp1511"), 6.0}, {s("pp163"), 5.0},
                             {s("pp028"), 7.0}, {s("pp018"), 3.0}, {s("pp034"), 0.0}});
    add(s("dos3_1"), s("2"), {{s("pp0111"), 100.0}});
    add(s("dos3_2"), s("1"), {{s("dd0111"), 0.02}, {s("dd0211"), 1.0}, {s("dd034"), 0.5}});
    Form3Tables tables(state, dbf());
    ASSERT_TRUE(tables.seek(tables.wrk1, s("1")));
    ASSERT_TRUE(tables.seek(tables.wrk2, s("1")));
    tables.cells().sumCounts(tables.wrk1);
    tables.cells().sumDoses(tables.wrk2, tables.wrk1);
    const struct {
        const char* field;
        double counts;
    } countCases[] = {{"pp017", 10}, {"pp027", 4}, {"pp167", 5}, {"pp1811", 16}, {"pp183", 0}, {"pp187", 16}, {"pp188", 3}};
    for (const auto& c : countCases)
        EXPECT_EQ(tables.wrk1.number(s(c.field)), c.counts) << c.field;
    EXPECT_EQ(tables.wrk2.number(s("dd1811")), 0.02);
    EXPECT_EQ(tables.wrk2.number(s("dd187")), 0.52);
    EXPECT_DOUBLE_EQ(tables.wrk2.number(s("dd1911")), 1000 * 0.02 / 16) << "over table 1000, unrounded";
    EXPECT_EQ(tables.wrk2.number(s("dd194")), 0) << "no procedures under the code";
}

TEST_F(Form3Rules, CorrectionWorksOutItsCellsOnlyFromTheReference)
{
    add(s("dos3_1"), s("1"), {{s("pp0111"), 200.0}, {s("pp0421"), 10.0}, {s("pp175"), 5.0}, {s("pp0911"), 3.0}, {s("pp0121"), 4.0}});
    add(s("dos3_2"), s("1"), {{s("dd175"), 0.7}, {s("dd0911"), 0.9}, {s("dd0121"), 0.3}});
    setReference({{s("sd_0111"), 0.5}, {s("sd_0421"), 0.25}, {s("sd_175"), 3.0}, {s("sd_0911"), 1.0}});
    Form3Tables tables(state, dbf());
    tables.seek(tables.wrk1, s("1"));
    tables.seek(tables.wrk2, s("1"));
    ASSERT_TRUE(tables.hasReference());
    tables.cells().correctDoses(tables.wrk2, tables.wrk1, tables.sdp);
    EXPECT_DOUBLE_EQ(tables.wrk2.number(s("dd0111")), 0.1);
    EXPECT_DOUBLE_EQ(tables.wrk2.number(s("dd0421")), 0.0025);
    EXPECT_EQ(tables.wrk2.number(s("dd0121")), 0) << "no reference: 0 whatever the count";
    EXPECT_EQ(tables.wrk2.number(s("dd175")), 0.7) << "code 5 is not corrected";
    EXPECT_EQ(tables.wrk2.number(s("dd0911")), 0.9) << "row 09 of code 11 is not corrected";
}

TEST_F(Form3Rules, TheShippedReferenceHoldsNoDose)
{
    Form3Tables tables(state, dbf());
    EXPECT_FALSE(tables.hasReference());
    dbf::Table::remove(path(s("s_dos")));
    Form3Tables without(state, dbf());
    EXPECT_FALSE(without.sdp.isOpen());
    EXPECT_FALSE(without.hasReference());
}

TEST_F(Form3Rules, TheSummaryAddsBothKindsOfRecordAndTable3000)
{
    struct Case {
        const char* name;
        QVariantMap calculated, measured, nuclides; // empty: no record
        QVariantMap expected;
    };
    const QVariantMap anyCount{{s("pp183"), 1.0}};
    const Case cases[] = {
        {"nothing", {}, {}, {}, {{s("fpr_1"), 0.0}, {s("sum_pr"), 0.0}, {s("sum_dos"), 0.0}, {s("fsd_5"), 0.0}}},
        {"only table 3000", {}, {}, {{s("r10_06"), 3.0}, {s("r10_10"), 0.01}},
         {{s("fpr_5"), 3.0}, {s("fkd_5"), 0.01}, {s("fsd_5"), 3.33}, {s("fpr_3"), 0.0}, {s("sum_pr"), 3.0}}},
        {"both pairs", {{s("pp183"), 10.0}, {s("pp1811"), 1.0}, {s("pp1812"), 2.0}, {s("pp185"), 4.0}, {s("pp186"), 1.0}},
         {{s("pp183"), 20.0}},
         {},
         {{s("fpr_3"), 30.0}, {s("fpr_1"), 3.0}, {s("fpr_6"), 5.0}, {s("fkd_3"), 0.04}, {s("fsd_3"), 1.33}, {s("sum_pr"), 38.0}}},
        {"doses without procedures", {{s("pp184"), 0.0}}, {}, {}, {{s("fpr_4"), 0.0}, {s("fkd_4"), 0.2}, {s("fsd_4"), 0.0}, {s("sum_dos"), 0.2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        work();
        if (!c.calculated.isEmpty()) {
            add(s("dos3_1"), s("1"), c.calculated);
            add(s("dos3_2"), s("1"), c.calculated.contains(s("pp184")) ? QVariantMap{{s("dd184"), 0.2}} : QVariantMap{{s("dd183"), 0.01}});
        }
        if (!c.measured.isEmpty()) {
            add(s("dos3_1"), s("2"), c.measured);
            add(s("dos3_2"), s("2"), {{s("dd183"), 0.03}});
        }
        if (!c.nuclides.isEmpty())
            add(s("dos3_3"), {}, c.nuclides);
        {
            Form3Tables tables(state, dbf());
            inzol(tables);
            inzol(tables);
        }
        ASSERT_EQ(rows(s("met_dosf")).size(), 1);
        const QVariantMap row = record(s("met_dosf"));
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_DOUBLE_EQ(row.value(it.key()).toDouble(), it.value().toDouble()) << it.key().toStdString();
    }
}

TEST_F(Form3Rules, MeanTextsAndTheirMarks)
{
    EXPECT_EQ(MeanTexts::text(0), s("    0.00"));
    EXPECT_EQ(MeanTexts::text(2.675), s("    2.68"));
    EXPECT_EQ(MeanTexts::text(123456789.5), s("123456789.50")) << "too wide: shown whole";

    // Row 01 code 11: exactly three times the reference (red); code 12 just below
    // (green); code 21 without reference; row 18 never marked; row 03 code 3 a
    // mean too wide for eight characters, still red.
    add(s("dos3_1"), s("1"), {{s("pp0111"), 1000.0}, {s("pp0112"), 1000.0}, {s("pp0121"), 10.0}, {s("pp1811"), 1.0},
                             {s("pp033"), 1.0}});
    add(s("dos3_2"), s("1"), {{s("dd0111"), 0.3}, {s("dd0112"), 0.29}, {s("dd0121"), 5.0}, {s("dd1811"), 5.0},
                             {s("dd033"), 100000.0}});
    setReference({{s("sd_0111"), 0.1}, {s("sd_0112"), 0.1}, {s("sd_1811"), 0.0}, {s("sd_033"), 1.0}});
    Form3Tables tables(state, dbf());
    tables.seek(tables.wrk1, s("1"));
    tables.seek(tables.wrk2, s("1"));
    tables.sdp.first();
    MeanTexts means;
    QList<std::pair<int, int>> mismatches;
    means.compute(tables.wrk1, tables.wrk2, tables.cells(), state.p_bl,
                  [&](int row, int k, double, double) { mismatches.append({row, k}); });
    EXPECT_TRUE(mismatches.isEmpty());
    EXPECT_TRUE(means.mark(&tables.sdp, tables.cells()));
    EXPECT_EQ(means.text(1, 1), s("    0.30"));
    EXPECT_EQ(means.colour(1, 1), MeanTexts::red());
    EXPECT_EQ(means.colour(1, 2), MeanTexts::green());
    EXPECT_FALSE(means.colour(1, 3).isValid());
    EXPECT_FALSE(means.colour(18, 1).isValid());
    EXPECT_EQ(means.text(3, 5), s("100000000.00"));
    EXPECT_EQ(means.colour(3, 5), MeanTexts::red());
    EXPECT_EQ(means.text(2, 1), state.p_bl);

    means.compute(tables.wrk1, tables.wrk2, tables.cells(), state.p_bl);
    EXPECT_FALSE(means.colour(1, 1).isValid()) << "a fresh computation clears the colours";
}

} // namespace
} // namespace territorial::test
