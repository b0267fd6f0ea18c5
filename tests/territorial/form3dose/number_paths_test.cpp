// The means and shares of form 3-DOZ round as the fields, grids and prints do.
#include "form3_folder.h"

#include "dbf/number_text.h"
#include "dbf/table.h"

#include "number_cases.h"
#include "territorial/form3dose/dose_reference.h"
#include "territorial/form3dose/f3_zol.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/form3dose/nuclide_rules.h"

#include <QLineEdit>

#include <cmath>

namespace territorial::test {
namespace {

using testing_support::NumberCase;

class Form3Means : public Form3Folder, public testing::WithParamInterface<NumberCase> {
protected:
    // 1000 procedures (or examinations) with a collective dose of `value` man-Sv:
    // a mean of `value` mSv, unrounded.
    static constexpr double kCount = 1000;

    static bool meanCase(const NumberCase& c) { return c.decimals == 2 && std::fabs(c.value) < 1e6; }
    static QString shown(const NumberCase& c) { return QString::fromLatin1(c.text); }
};

TEST_P(Form3Means, RoundAsTheStoredFigures)
{
    const NumberCase& c = GetParam();
    if (meanCase(c)) {
        // Table 3000, the page "Справка" and its print Sr_33.
        add(s("dos3_3"), {}, {{s("r01_03"), kCount}, {s("r01_07"), c.value}});
        {
            dbf::Table wrk3 = dbf::Table::open(path(s("dos3_3")));
            ASSERT_TRUE(wrk3.first());
            NuclideMeans means;
            means.compute(wrk3, [](const QStringList&) {});
            EXPECT_EQ(dbf::numberText(means.value(1, 1), 2), shown(c)) << "table 3000";
        }

        // The reference of the passport's doses, per procedure and per examination.
        add(s("dos3_1"), s("1"), {{s("pp187"), kCount}, {s("pp188"), kCount}});
        add(s("dos3_2"), s("1"), {{s("dd187"), c.value}});
        {
            Form3Tables tables(state, dbf());
            const DoseReference figures = DoseReference::of(tables);
            EXPECT_EQ(dbf::numberText(figures.figure(1, 5), 2), shown(c)) << "per procedure";
            EXPECT_EQ(dbf::numberText(figures.figure(1, 6), 2), shown(c)) << "per examination";
        }

        // The total mean of the summary of kinds.
        add(s("met_dosf"), {}, {{s("fpr_1"), kCount}, {s("fkd_1"), c.value}, {s("sum_dos"), c.value}});
        dbf::Table metDosf = dbf::Table::open(path(s("met_dosf")));
        ASSERT_TRUE(metDosf.first());
        F3ZolForm form(metDosf, state);
        EXPECT_EQ(form.box(7, 3)->text(), shown(c) == u"0.00" ? QString() : shown(c)) << "summary of kinds";
    }
    // A share: one decimal from 10 up, two below.
    if (c.value > 0 && c.decimals == (c.value >= 10 ? 1 : 2)) {
        EXPECT_EQ(dbf::numberText(DoseReference::rnd_1(c.value), c.decimals), shown(c)) << "share";
    }
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, Form3Means, testing::ValuesIn(testing_support::kNumberCases),
                         [](const testing::TestParamInfo<NumberCase>& info) { return std::to_string(info.index); });

} // namespace
} // namespace territorial::test
