/*
 * Checks how OrgRegister presents the all_org2 table: the list of years, the rows chosen by year
 * and type, the seek by name, the date order and the index files it keeps while open. A register
 * shows rows only through the view set with setView, and its table has one current row, which
 * seeking and walking both move. Blocks in braces close a table or a register before the next step
 * looks at the same files.
 */
#include "register_fixture.h"

#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/type_choice.h"

#include <QFile>

namespace territorial::test {
namespace {

class Register : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        // The rows are added out of order by year and, within 2007, by name, so a sorted result
        // cannot come from the order of entry. The code 05bXWmp00001 occurs in both 2006 and 2007.
        addPassport(QStringLiteral("2006"), QStringLiteral("05bXWmp00001"), QStringLiteral("Поликлиника"));
        addPassport(QStringLiteral("2007"), QStringLiteral("05bXWmp00001"), QStringLiteral("Больница"));
        addPassport(QStringLiteral("2007"), QStringLiteral("05bXWcp00001"), QStringLiteral("Завод"));
        addPassport(QStringLiteral("2007"), QStringLiteral("11bY1xp00005"), QStringLiteral("Аптека"));
        addPassport(QStringLiteral("2005"), QStringLiteral("05bXWcp00001"), QStringLiteral("Шахта"));
    }

    // Walks the rows of the current view in the active order. This moves the register's own
    // current row, so a caller has to seek again before relying on it.
    static QStringList codesShown(OrgRegister& reg)
    {
        QStringList codes;
        for (bool ok = reg.table().first(); ok; ok = reg.table().next())
            codes << reg.code();
        return codes;
    }
};

TEST_F(Register, YearsOnceAscending)
{
    OrgRegister reg(dbf());
    EXPECT_EQ(reg.years(), (QStringList{QStringLiteral("2005"), QStringLiteral("2006"), QStringLiteral("2007")}));
}

TEST_F(Register, TypeChoiceAndYearSelectTheRowsInNameOrder)
{
    struct Case {
        QString year;
        QString type;
        QStringList codes;
    };
    // In 2007 the names run Аптека, Больница, Завод, which gives the codes in the order x, m, c.
    // The only passport of 2006 is medical, so the last case expects an empty view.
    const Case cases[] = {
        {QStringLiteral("2007"), typeAll(),
         {QStringLiteral("11bY1xp00005"), QStringLiteral("05bXWmp00001"), QStringLiteral("05bXWcp00001")}},
        {QStringLiteral("2007"), typeMedical(), {QStringLiteral("05bXWmp00001")}},
        // every letter but "m"
        {QStringLiteral("2007"), typeOther(), {QStringLiteral("11bY1xp00005"), QStringLiteral("05bXWcp00001")}},
        {QStringLiteral("2006"), typeOther(), {}},
    };
    // One register serves all the cases, so each setView has to replace the view before it,
    // including the change to an empty one.
    OrgRegister reg(dbf());
    for (const Case& c : cases) {
        SCOPED_TRACE((c.year + u' ' + c.type).toStdString());
        reg.setView(c.year, c.type);
        EXPECT_EQ(reg.count(), c.codes.size());
        EXPECT_EQ(codesShown(reg), c.codes);
    }
}

TEST_F(Register, SeeksAJustCreatedOrganisationOrStaysOnTheFirstRow)
{
    OrgRegister reg(dbf());
    reg.setView(QStringLiteral("2007"), typeAll());
    EXPECT_TRUE(reg.seekName(QStringLiteral("2007"), QStringLiteral("Завод ")));
    EXPECT_EQ(reg.shortName(), QStringLiteral("Завод"));
    // Шахта exists only in 2005. The failed seek leaves the row of Завод found before and goes to
    // the first row of the view, Аптека.
    EXPECT_FALSE(reg.seekName(QStringLiteral("2007"), QStringLiteral("Шахта ")));
    EXPECT_EQ(reg.shortName(), QStringLiteral("Аптека"));
}

TEST_F(Register, PacksOnOpeningAndRemovesItsTemporaryOrdersOnClosing)
{
    {
        dbf::Table t = dbf::Table::open(path(QStringLiteral("all_org2")));
        t.first();
        // This only marks the row as deleted; the record stays in the file until the table is
        // packed.
        t.deleteRow();
    }
    {
        OrgRegister reg(dbf());
        // Five passports were added and one was marked, so four records prove that opening the
        // register packed the table.
        EXPECT_EQ(reg.table().recordCount(), 4);
        EXPECT_TRUE(QFile::exists(dbf() + QStringLiteral("/tmp2_all.idx")));
        EXPECT_TRUE(QFile::exists(dbf() + QStringLiteral("/tmp4_all.idx")));
    }
    EXPECT_FALSE(QFile::exists(dbf() + QStringLiteral("/tmp2_all.idx")));
    EXPECT_FALSE(QFile::exists(dbf() + QStringLiteral("/tmp4_all.idx")));
    // The table's permanent index has to survive the closing that removes the two temporary ones.
    EXPECT_TRUE(QFile::exists(dbf() + QStringLiteral("/all_org2.idx")));
}

TEST_F(Register, DateOrderListsByDateOfEntryWithinTheYear)
{
    {
        dbf::Table t = dbf::Table::open(path(QStringLiteral("all_org2")));
        for (bool ok = t.first(); ok; ok = t.next()) {
            // Аптека comes first by name. The late date moves it to the end, so the two orders
            // give different lists.
            if (t.trimmedText(u"s_name") == u"Аптека")
                t.setValue(u"date_in", QDate(2008, 1, 1));
        }
    }
    OrgRegister reg(dbf());
    reg.setView(QStringLiteral("2007"), typeAll());
    // The date order is chosen after the view and keeps its year: the rows of 2005 and 2006 stay
    // out.
    reg.useDateOrder();
    EXPECT_EQ(codesShown(reg),
              (QStringList{QStringLiteral("05bXWmp00001"), QStringLiteral("05bXWcp00001"), QStringLiteral("11bY1xp00005")}));
}

} // namespace
} // namespace territorial::test
