#include "form3_folder.h"

#include "dbf/table.h"

#include "form_driver.h"
#include "territorial/form3dose/dose_reference.h"
#include "territorial/form3dose/edt_brft.h"
#include "territorial/form3dose/form3_tables.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace territorial::test {
namespace {

using testing_support::child;

TEST(DoseReferenceShare, RoundsByItsSize)
{
    const std::pair<double, double> cases[] = {{12.345, 12.3}, {10.06, 10.1}, {9.876, 9.88}, {0.004, 0},
                                               {0, 0},         {-3, 0},       {100, 100}};
    for (const auto& [value, share] : cases)
        EXPECT_DOUBLE_EQ(DoseReference::rnd_1(value), share) << value;
}

class Reference : public Form3Folder {
protected:
    DoseReference figures()
    {
        Form3Tables tables(state, dbf());
        return DoseReference::of(tables);
    }
};

TEST_F(Reference, FiguresFromTheThreeKindsOfTable)
{
    struct Case {
        const char* name;
        double calculated, measured, nuclide; // collective doses
        double shares[3];
    };
    const Case cases[] = {
        {"one kind only", 0, 0.5, 0, {0, 100, 0}},
        {"no dose at all", 0, 0, 0, {0, 0, 0}},
        {"three kinds", 0.3, 0.6, 0.1, {30, 60, 10}},
    };
    for (const Case& c : cases) {
        work();
        add(s("dos3_1"), s("1"), {{s("pp187"), 40}, {s("pp188"), 30}});
        add(s("dos3_2"), s("1"), {{s("dd187"), c.calculated}});
        add(s("dos3_1"), s("2"), {{s("pp187"), 10}, {s("pp188"), 0}});
        add(s("dos3_2"), s("2"), {{s("dd187"), c.measured}});
        add(s("dos3_3"), {}, {{s("r10_06"), 6}, {s("r10_10"), c.nuclide}});
        const DoseReference f = figures();
        for (int row = 1; row <= 3; ++row)
            EXPECT_DOUBLE_EQ(f.figure(row, 2), c.shares[row - 1]) << c.name << " row " << row;
        EXPECT_DOUBLE_EQ(f.figure(4, 1), c.calculated + c.measured + c.nuclide) << c.name;
        EXPECT_EQ(f.figure(4, 3), 56) << c.name;
        EXPECT_EQ(f.figure(4, 4), 36) << c.name;
        EXPECT_EQ(f.figure(3, 3), f.figure(3, 4)) << c.name;
        EXPECT_EQ(f.figure(2, 6), 0) << c.name << ": no examinations, no mean";
        EXPECT_DOUBLE_EQ(f.figure(4, 5), std::round(100 * 1000 * f.figure(4, 1) / 56) / 100) << c.name;
        EXPECT_DOUBLE_EQ(f.figure(1, 6), std::round(100 * 1000 * c.calculated / 30) / 100) << c.name;
    }
}

TEST_F(Reference, APassportWithoutTablesHasOnlyZeros)
{
    const DoseReference f = figures();
    for (int row = 1; row <= DoseReference::rows; ++row)
        for (int column = 1; column <= DoseReference::columns; ++column)
            EXPECT_EQ(f.figure(row, column), 0);
}

TEST_F(Reference, TheFormShowsAndPrintsWithTheOrganisation)
{
    add(s("dos3_1"), s("1"), {{s("pp187"), 40}, {s("pp188"), 30}});
    add(s("dos3_2"), s("1"), {{s("dd187"), 0.2}});
    dbf::Table::open(path(s("dos3_0p"))).zap();
    Form3Tables tables(state, dbf());
    O3Inf1Form form(DoseReference::of(tables), tables, state, *reports);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Справка по дозам облучения пациентов в организации"));
    EXPECT_EQ(form.box(1, 2)->text(), s("100.00"));
    EXPECT_EQ(form.box(1, 3)->text(), s("40"));
    EXPECT_FALSE(form.box(1, 3)->isEnabled());
    EXPECT_EQ(form.box(2, 1)->text(), QString()) << "0 shows empty";
    EXPECT_EQ(form.box(4, 2), nullptr) << "the total has no share";
    child<QPushButton>(&form, s("print"))->click();
    const QList<QVariantMap> printed = rows(s("rep_1"));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_DOUBLE_EQ(printed.first().value(s("fsd15")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(printed.first().value(s("fsd46")).toDouble(), 6.67);
    const QList<QVariantMap> header = rows(s("dos3_0p"));
    ASSERT_EQ(header.size(), 1) << "an empty header gets its row";
    EXPECT_EQ(header.first().value(s("s_name")).toString().trimmed(), QStringLiteral("Больница"));
    EXPECT_EQ(header.first().value(s("year")).toString(), s("2007"));
    EXPECT_TRUE(QFile::exists(pdf()));
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(Reference, TheHubGetsEveryForm)
{
    const Form3Forms forms = form3Forms(*reports);
    EXPECT_TRUE(forms.pat_2 && forms.d31 && forms.d33 && forms.reference);
}

} // namespace
} // namespace territorial::test
