/*
 * Checks the rules applied to a staff record: how a name is capitalised, which age warnings a
 * birth date gives, how a profession code is cleaned and which doses are stored. Each test runs a
 * table of cases through one function and prints the input when a case fails. Only the name test
 * needs a program folder, since Reg_Ch changes a row in place; the others work on plain values.
 */
#include "org_folder.h"

#include "organisation/catalogue.h"
#include "organisation/staff_record.h"

#include "shared/staff_rules.h"

#include "dbf/table.h"

#include <gtest/gtest.h>

namespace {

TEST(StaffRecord, RegChCapitalisesTheStoredNameAndKeepsRunsOfBlanks)
{
    const org_testing::OrgFolder f;
    dbf::Table person = organisation::catalogueOf(f.dbf()).openTable(u"person");
    // After the double blank иван keeps its small letter, while сидорович after a single one gets
    // a capital. The part after a hyphen is lowered, and Ё and Latin letters keep their case.
    const struct {
        QString stored;
        QString after;
    } cases[] = {
        {QStringLiteral("  иванов  иван-ПЕТР сидорович "), QStringLiteral("Иванов  иван-петр Сидорович")},
        {QStringLiteral("ПЕТРОВ ПЁТР"), QStringLiteral("Петров ПЁтр")},
        {QStringLiteral("Ivanov IVAN"), QStringLiteral("Ivanov IVAN")},
    };
    for (const auto& c : cases) {
        person.append(org_testing::row(QStringLiteral("2008"), QStringLiteral("781iQmp00001"),
                                       {{QStringLiteral("name"), c.stored}}));
        // Works on the current row, which is the one just appended.
        organisation::Reg_Ch(person);
        EXPECT_EQ(person.trimmedText(u"name"), c.after) << c.stored.toStdString();
    }
}

TEST(StaffRecord, AgeWarningsComeInOrderAndAnEmptyDateGivesNone)
{
    const QDate idate(2008, 6, 1);
    using W = shared::AgeWarning;
    // The limits go by days, not birthdays: 6574 days before 1 June 2008 is 2 June 1990, one day
    // short of 18 years, and gives no warning. Over 90 brings both warnings, the higher age first.
    const struct {
        QDate date;
        QList<W> warnings;
    } cases[] = {
        {idate.addDays(-6574), {}},
        {idate.addDays(-6573), {W::Under18}},
        {idate.addDays(-25567), {}},
        {idate.addDays(-25568), {W::Over70}},
        {idate.addDays(-32873), {W::Over90, W::Over70}},
        {QDate(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shared::ageWarnings(c.date, idate), c.warnings) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(StaffRecord, AProfessionCodeIsCleanedBeforeItsCheckAndStoredCleanedUnlessTypedSo)
{
    // Blanks and hyphens are dropped before the check, and letters after the digits are kept. The
    // cleaned code is returned even when it is not valid.
    const struct {
        const char* typed;
        bool valid;
        const char* stored;
    } cases[] = {
        {"1-2345 0", true, "123450"},
        {"123451", false, "123451"},
        {"12345 0  ", true, "123450"},
        {"123450", true, "123450"},
        {"123450 инженер ", true, "123450инженер"},
        {"52345", false, "52345"},
    };
    for (const auto& c : cases) {
        const auto code = organisation::professionCode(QString::fromUtf8(c.typed));
        EXPECT_EQ(code.valid, c.valid) << c.typed;
        EXPECT_EQ(code.stored, QString::fromUtf8(c.stored)) << c.typed;
    }
}

TEST(StaffRecord, StoredDosesFollowTheWaysOfDetermination)
{
    // A way that is not chosen stores 0, and a negative dose is stored as -1, so -5 becomes -1.
    // The sum takes the doses that are not negative, as in 2 and -1 giving 2, and is -1 only when
    // both are.
    const struct {
        double e, i;
        bool ext, in;
        double d_ext, d_int, d_sum;
    } cases[] = {
        {0.3, 0, true, false, 0.3, 0, 0.3},
        {0.3, 0.2, false, false, 0, 0, 0},
        {-1, 0, true, true, -1, 0, 0},
        {-1, -1, true, true, -1, -1, -1},
        {2, -1, true, true, 2, -1, 2},
        {-5, 1, true, true, -1, 1, 1},
        {1.5, 0.25, true, true, 1.5, 0.25, 1.75},
    };
    for (const auto& c : cases) {
        const auto d = organisation::storedDoses(c.e, c.i, c.ext, c.in);
        EXPECT_EQ(d.d_ext, c.d_ext) << c.e << ' ' << c.i;
        EXPECT_EQ(d.d_int, c.d_int) << c.e << ' ' << c.i;
        EXPECT_EQ(d.d_sum, c.d_sum) << c.e << ' ' << c.i;
    }
}

} // namespace
