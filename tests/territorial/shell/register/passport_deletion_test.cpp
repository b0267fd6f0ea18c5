/*
 * Deletes passports, singly or by year and type, and checks which rows are left in the register,
 * the cards and the data tables. A deletion goes through an open OrgRegister whose view is set to
 * the year first; the register is then closed by the end of its block, and the tables are read
 * from disk. Which data tables lose rows depends on the catalogue f_tableD. Some tests then create
 * a new passport, because its serial shows whether the deleted code is free again.
 */
#include "register_fixture.h"

#include <QFile>

#include "territorial/shell/register/org_register.h"
#include "shared/passport_code.h"
#include "territorial/shell/register/passport_deletion.h"
#include "territorial/shell/register/passport_records.h"
#include "territorial/shell/register/type_choice.h"

namespace territorial::test {
namespace {

// Four passports, each with a row in person and in w_type. The code 05bXWmp00001 exists in both
// 2006 and 2007, so a deletion that compared the code without the year would be caught.
class Deletion : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        // The office row is there for the tests that create a passport after the deletion.
        addRow(QStringLiteral("serv_c"), {{QStringLiteral("cod"), installation()}});
        for (const auto& [year, cod, name] : passports) {
            addPassport(year, cod, name, cod == archivedCode && year == u"2007");
            for (const QString& table : {QStringLiteral("person"), QStringLiteral("w_type")})
                addRow(table, {{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}});
        }
    }

    // Year and code of the rows left, sorted so that the order in the table does not matter.
    // Expected lists must be written in that order: 200605bXWmp, 200705bXWcp, 200705bXWmp,
    // 200711bY1xp.
    QStringList left(const QString& table) const
    {
        QStringList keys;
        for (const QVariantMap& row : rows(table))
            keys << row.value(QStringLiteral("year")).toString() + row.value(QStringLiteral("cod")).toString();
        keys.sort();
        return keys;
    }

    // Archived in 2007, to show that the archive flag does not protect a passport when its year is
    // deleted.
    const QString archivedCode = QStringLiteral("05bXWcp00002");
    // The size is written out because C++ does not deduce it for a class member.
    const std::tuple<QString, QString, QString> passports[4] = {
        {QStringLiteral("2007"), QStringLiteral("05bXWmp00001"), QStringLiteral("Больница")},
        {QStringLiteral("2007"), QStringLiteral("05bXWcp00002"), QStringLiteral("Завод")},
        {QStringLiteral("2007"), QStringLiteral("11bY1xp00001"), QStringLiteral("Аптека")},
        {QStringLiteral("2006"), QStringLiteral("05bXWmp00001"), QStringLiteral("Больница")},
    };
};

// Person is flagged in the catalogue and loses the passport's row; w_type is not flagged and keeps
// all four.
TEST_F(Deletion, OnePassportLeavesTheOtherYearsAndWhatTheCatalogueDoesNotFlag)
{
    {
        OrgRegister reg(dbf());
        reg.setView(QStringLiteral("2007"), typeAll());
        deletePassportRows(reg, QStringLiteral("2007"), QStringLiteral("05bXWmp00001"));
        // Hidden at once in the register's own table.
        EXPECT_EQ(reg.count(), 2);
    }
    const QStringList others{QStringLiteral("200605bXWmp00001"), QStringLiteral("200705bXWcp00002"),
                             QStringLiteral("200711bY1xp00001")};
    EXPECT_EQ(left(QStringLiteral("all_org2")), others);
    EXPECT_EQ(left(QStringLiteral("common")), others);
    EXPECT_EQ(left(QStringLiteral("person")), others);
    EXPECT_EQ(left(QStringLiteral("w_type")).size(), 4);
    // Packed for good: the next passport of that year and letter takes the number again.
    EXPECT_EQ(dbf::Table::open(path(QStringLiteral("person"))).recordCount(), 3);
    // Number 1 is free for 2007 and the letter m, since the 2006 passport with the same code does
    // not count.
    EXPECT_EQ(createPassportRecords(dbf(), QStringLiteral("2007"), u"m", QStringLiteral("Новая"), installation(),
                                    QDate(2007, 5, 5)),
              QStringLiteral("05bXWmp00001"));
}

// A catalogued table without a key has no index to seek: its rows are found all the same.
TEST_F(Deletion, ATableWithoutAKeyLosesThePassportsRowsToo)
{
    // Makes the deletion include w_type, which the catalogue leaves out by default.
    setCatalogueFlags(QStringLiteral("w_type"), false, true);
    {
        // The block closes the catalogue, so the changed entry is on disk before the register is
        // opened.
        dbf::Table catalogue = dbf::Table::open(path(QStringLiteral("f_tableD")));
        for (bool ok = catalogue.first(); ok; ok = catalogue.next()) {
            // Character fields of a DBF table are padded with spaces, hence the trimmed
            // comparison.
            if (catalogue.trimmedText(u"file_n") == u"w_type")
                catalogue.setValue(u"file_i", QString());
        }
    }
    {
        OrgRegister reg(dbf());
        reg.setView(QStringLiteral("2007"), typeAll());
        deletePassportRows(reg, QStringLiteral("2007"), QStringLiteral("05bXWmp00001"));
    }
    EXPECT_EQ(left(QStringLiteral("w_type")), (QStringList{QStringLiteral("200605bXWmp00001"),
                                                           QStringLiteral("200705bXWcp00002"),
                                                           QStringLiteral("200711bY1xp00001")}));
}

// A table that cannot be read stops the deletion; the passport stays listed with its
// card, so it can be deleted again and its code is not handed to a new passport.
TEST_F(Deletion, StoppedHalfWayLeavesThePassportListedWithItsCard)
{
    // Without the flags the deletion would not touch w_type and the damage would go unnoticed.
    setCatalogueFlags(QStringLiteral("w_type"), false, true);
    {
        // Truncating removes the old content, table header included, and the end of the block
        // closes the file so that the new bytes are written out.
        QFile damaged(path(QStringLiteral("w_type")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a table");
    }
    {
        OrgRegister reg(dbf());
        reg.setView(QStringLiteral("2007"), typeAll());
        EXPECT_THROW(deletePassportRows(reg, QStringLiteral("2007"), QStringLiteral("05bXWmp00001")), dbf::Error);
    }
    // The rows of all_org2 and common have to outlast the failure. What became of the rows in
    // person is left open here.
    EXPECT_TRUE(left(QStringLiteral("all_org2")).contains(QStringLiteral("200705bXWmp00001")));
    EXPECT_TRUE(left(QStringLiteral("common")).contains(QStringLiteral("200705bXWmp00001")));
    // Because the card is still there, number 1 counts as taken and the new passport gets 00002.
    EXPECT_EQ(createPassportRecords(dbf(), QStringLiteral("2007"), u"m", QStringLiteral("Новая"), installation(),
                                    QDate(2007, 5, 5)),
              QStringLiteral("05bXWmp00002"));
}

// Year 2006 is untouched by each choice. The medical choice takes 05bXWmp00001, the other one
// takes the letters c and x, and the full choice takes all three, the archived Завод included.
TEST_F(Deletion, AYearByTypeChoiceArchivedPassportsToo)
{
    struct Case {
        QString type;
        QStringList left;
    };
    const Case cases[] = {
        {typeAll(), {QStringLiteral("200605bXWmp00001")}},
        {typeMedical(), {QStringLiteral("200605bXWmp00001"), QStringLiteral("200705bXWcp00002"),
                         QStringLiteral("200711bY1xp00001")}},
        {typeOther(), {QStringLiteral("200605bXWmp00001"), QStringLiteral("200705bXWmp00001")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        // The loop needs all four passports again, as the case before has deleted some.
        SetUp();
        {
            OrgRegister reg(dbf());
            reg.setView(QStringLiteral("2007"), c.type);
            deleteYearRows(reg, QStringLiteral("2007"), c.type);
        }
        EXPECT_EQ(left(QStringLiteral("all_org2")), c.left);
        EXPECT_EQ(left(QStringLiteral("common")), c.left);
        EXPECT_EQ(left(QStringLiteral("person")), c.left);
    }
}

// A year without passports must not be offered any more.
TEST_F(Deletion, AYearDeletedWhollyLeavesTheRegistersYearList)
{
    {
        OrgRegister reg(dbf());
        reg.setView(QStringLiteral("2007"), typeAll());
        deleteYearRows(reg, QStringLiteral("2007"), typeAll());
    }
    // A newly opened register, so the years come from the stored table and not from what the first
    // object remembered.
    OrgRegister reg(dbf());
    EXPECT_EQ(reg.years(), QStringList{QStringLiteral("2006")});
}

} // namespace
} // namespace territorial::test
