#include "earlier_folder.h"

#include "form_driver.h"
#include "territorial/form3dose_earlier/f3_info.h"
#include "territorial/form3dose_earlier/f3_old_tables.h"

#include "dbf/table.h"

#include <QLineEdit>

namespace territorial::test {
namespace {

using MeanDoses = EarlierFolder;
using Row = MeanAnnualDoses::Row;

// The six boxes of the form, row after row: per inhabitant, per patient.
QStringList boxes(const F3InfoForm& form)
{
    QStringList texts;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            texts << form.box(row, column)->text();
    return texts;
}

TEST_F(MeanDoses, TheSixFiguresByCase)
{
    struct Case {
        const char* name;
        double human, patient1, patient2;
        double calculated; // -1: no row "10"
        double measured;   // -1: no measured row
        QStringList shown;
    };
    const Case cases[] = {
        {"calculated alone", 1000, 250, 0, 0.5, -1, {s("0.50"), s("2.00"), {}, {}, s("0.50"), s("2.00")}},
        {"both rows add up", 1000, 200, 50, 0.5, 0.25, {s("0.50"), s("2.00"), s("0.25"), s("1.00"), s("0.75"), s("3.00")}},
        {"neither row", 1000, 250, 0, -1, -1, {{}, {}, {}, {}, {}, {}}},
        {"no inhabitants", 0, 100, 0, 0.5, -1, {{}, s("5.00"), {}, {}, {}, s("5.00")}},
        {"rounded to two decimals", 3, 0, 0, 0.0001, -1, {s("0.03"), {}, {}, {}, s("0.03"), {}}},
        {"patient2 counts with patient1", 0, 0, 10, 0.01, -1, {{}, s("1.00"), {}, {}, {}, s("1.00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        work();
        add(s("peopleo"), {{s("human"), c.human}, {s("patient1"), c.patient1}, {s("patient2"), c.patient2}});
        if (c.calculated >= 0) // spread over two cells: the whole row's dose counts
            addRow(s("1"), s("0"), {{s("fcd_11"), c.calculated / 2}, {s("fcd_75"), c.calculated / 2}});
        if (c.measured >= 0)
            addRow(s("2"), s("1"), {{s("fcd_31"), c.measured}});
        F3OldTables tables(state, dbf());
        F3InfoForm form(tables, state);
        form.show();
        EXPECT_EQ(boxes(form), c.shown);
    }
}

TEST_F(MeanDoses, WithNeitherRowTheTotalsStayUnset)
{
    add(s("peopleo"), {{s("human"), 10.0}, {s("patient1"), 5.0}});
    F3OldTables tables(state, dbf());
    const MeanAnnualDoses doses = F3InfoForm::of(tables);
    EXPECT_TRUE(doses.isSet(Row::Calculated, MeanAnnualDoses::Inhabitant));
    EXPECT_EQ(doses.value(Row::Calculated, MeanAnnualDoses::Inhabitant), 0);
    EXPECT_FALSE(doses.isSet(Row::Total, MeanAnnualDoses::Inhabitant));
    EXPECT_FALSE(doses.isSet(Row::Total, MeanAnnualDoses::Patient));
    EXPECT_TRUE(tables.people.recno() > 0) << "left on the passport's row";
}

TEST_F(MeanDoses, TheFormIsReadOnlyUnderItsCaption)
{
    add(s("peopleo"), {{s("human"), 10.0}});
    F3OldTables tables(state, dbf());
    F3InfoForm form(tables, state);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Средняя индивидуальная годовая эффективная доза (мЗв)"));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_FALSE(form.box(row, column)->isEnabled());
    testing_support::pressKey(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible()) << "Escape closes it";
}

} // namespace
} // namespace territorial::test
