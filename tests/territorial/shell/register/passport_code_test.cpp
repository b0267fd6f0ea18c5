/*
 * Checks how passport codes are taken apart, put together and numbered, and what rows a new
 * passport writes. A code is five installation characters, a type letter, a "p" and a five-digit
 * serial. The plain function tests need no data; the others fill common and serv_c first, because
 * the next serial is worked out from the rows of common and the new card copies the office's
 * constants from serv_c.
 */
#include "register_fixture.h"

#include "territorial/shell/catalogue.h"
#include "shared/passport_code.h"
#include "territorial/shell/register/passport_records.h"

namespace territorial::test {
namespace {

// 05bXWcp00041 splits into 05bXW, c, p and 00041, giving the letter "c" and the serial 41. Short
// codes must not fail: with the serial cut to "12 " the leading digits give 12, and with nothing
// after the installation part the letter is empty and the serial 0.
TEST(PassportCode, PartsOfACode)
{
    struct Case {
        const char16_t* cod;
        const char16_t* type;
        int serial;
    };
    const Case cases[] = {
        {u"05bXWmp00001", u"m", 1},
        {u"05bXWcp00041", u"c", 41},
        {u"05bXWmp10000", u"m", 10000}, // all five digits count
        {u"05bXWmp99999", u"m", 99999},
        {u"05bXWcp12 ", u"c", 12},      // digits it begins with
        {u"05bXW", u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.cod).toStdString());
        EXPECT_EQ(shared::passportTypeLetter(c.cod), QString::fromUtf16(c.type));
        EXPECT_EQ(shared::passportSerial(c.cod), c.serial);
    }
    // The serial is padded with zeros to five digits, 1 becoming 00001, while 12345 fills the
    // field as it is.
    EXPECT_EQ(shared::passportCode(u"05bXW", u"m", 1), QStringLiteral("05bXWmp00001"));
    EXPECT_EQ(shared::passportCode(u"77bYF", u"c", 12345), QStringLiteral("77bYFcp12345"));
}

// Adds nothing to the base; the name only groups the tests. Its tables start without passports,
// which the row counts and the first serials below rely on.
class NextCode : public RegisterFixture {};

// The new serial is the highest one of the same year and letter plus one, over the codes of all
// installations, and the result carries the own installation's prefix.
TEST_F(NextCode, CountsPerYearAndTypeLetterWhateverTheInstallation)
{
    struct Case {
        const char* what;
        QStringList existing; // year + code of the rows of common
        QString year;
        QString type;
        // No value means that the serials are used up: after 99999 the next number would need a
        // sixth digit.
        std::optional<QString> expected;
    };
    const QString own = installation();
    // In the imported case 05bXWmp00002 and 11bY1mp00041 both count, so the next is 42 under
    // 05bXW. In the case past four digits 10000 must beat 09999, which gives 10001.
    const Case cases[] = {
        {"first of its year", {}, QStringLiteral("2007"), QStringLiteral("m"), own + QStringLiteral("mp00001")},
        {"letters counted apart", {QStringLiteral("200705bXWmp00003")}, QStringLiteral("2007"), QStringLiteral("c"),
         own + QStringLiteral("cp00001")},
        {"other years do not count", {QStringLiteral("200605bXWmp00007")}, QStringLiteral("2007"),
         QStringLiteral("m"), own + QStringLiteral("mp00001")},
        {"imported passport of another installation", {QStringLiteral("200705bXWmp00002"), QStringLiteral("200711bY1mp00041")},
         QStringLiteral("2007"), QStringLiteral("m"), own + QStringLiteral("mp00042")},
        {"past four digits", {QStringLiteral("200705bXWcp09999"), QStringLiteral("200705bXWcp10000")},
         QStringLiteral("2007"), QStringLiteral("c"), own + QStringLiteral("cp10001")},
        {"no serial left", {QStringLiteral("200705bXWcp99999")}, QStringLiteral("2007"), QStringLiteral("c"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dbf::Table common = dbf::Table::open(path(QStringLiteral("common")));
        // The cases share one table, so rows of the case before would raise the serials.
        common.zap();
        for (const QString& key : c.existing)
            common.append({{QStringLiteral("year"), key.left(4)}, {QStringLiteral("cod"), key.mid(4)}});
        EXPECT_EQ(shared::nextPassportCode(common, c.year, c.type, own), c.expected);
    }
}

// One medical and one other passport are made from the same office row. They differ in the type
// name and in the head's post, while the office's own data are the same on both cards.
TEST_F(NextCode, NewPassportRecords)
{
    // The stray spaces are deliberate: texts must come out trimmed, and the dialling code must
    // lose its inner spaces too, " 48 72 " becoming "(4872)-" in phone and fax.
    addRow(QStringLiteral("serv_c"), {{QStringLiteral("region"), QStringLiteral("  Тульская область ")},
                                      {QStringLiteral("district"), QStringLiteral(" Заокский")},
                                      {QStringLiteral("city"), QStringLiteral("Тула ")},
                                      {QStringLiteral("cod_phone"), QStringLiteral(" 48 72 ")},
                                      {QStringLiteral("post_doc"), QStringLiteral("Главный врач ")},
                                      {QStringLiteral("name_doc"), QStringLiteral("Петров П.П.")}});
    const QDate idate(2007, 10, 11);
    // The medical passport is made first, so it is row 0 in both tables below. Both get serial
    // 00001 because the letters are counted apart.
    EXPECT_EQ(createPassportRecords(dbf(), QStringLiteral("2007"), u"m", QStringLiteral("Больница"), installation(), idate),
              QStringLiteral("05bXWmp00001"));
    EXPECT_EQ(createPassportRecords(dbf(), QStringLiteral("2007"), u"c", QStringLiteral("Завод"), installation(), idate),
              QStringLiteral("05bXWcp00001"));

    const auto cards = rows(QStringLiteral("common"));
    ASSERT_EQ(cards.size(), 2);
    struct Expect {
        const char* field;
        QString medical;
        QString other;
    };
    // Field names of common with the value expected on the medical card and on the other one.
    const Expect expects[] = {
        {"year", QStringLiteral("2007"), QStringLiteral("2007")},
        {"s_name", QStringLiteral("Больница"), QStringLiteral("Завод")},
        {"type", QStringLiteral("медучреждения"), QStringLiteral("промышленные")},
        {"post_ch", QStringLiteral("Главный врач"), QStringLiteral("Директор")},
        {"region", QStringLiteral("Тульская область"), QStringLiteral("Тульская область")},
        {"district", QStringLiteral("Заокский"), QStringLiteral("Заокский")},
        {"city", QStringLiteral("Тула"), QStringLiteral("Тула")},
        {"phone", QStringLiteral("(4872)-"), QStringLiteral("(4872)-")},
        {"fax", QStringLiteral("(4872)-"), QStringLiteral("(4872)-")},
        {"post_doc", QStringLiteral("Главный врач"), QStringLiteral("Главный врач")},
        {"name_doc", QStringLiteral("Петров П.П."), QStringLiteral("Петров П.П.")},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.field);
        EXPECT_EQ(cards[0].value(QString::fromLatin1(e.field)).toString().trimmed(), e.medical);
        EXPECT_EQ(cards[1].value(QString::fromLatin1(e.field)).toString().trimmed(), e.other);
    }

    // The register gets its own row for each passport, with the given date as date_in and not
    // archived.
    const auto reg = rows(QStringLiteral("all_org2"));
    ASSERT_EQ(reg.size(), 2);
    EXPECT_EQ(reg[0].value(QStringLiteral("cod")).toString(), QStringLiteral("05bXWmp00001"));
    EXPECT_EQ(reg[0].value(QStringLiteral("s_name")).toString().trimmed(), QStringLiteral("Больница"));
    EXPECT_EQ(reg[0].value(QStringLiteral("date_in")).toDate(), idate);
    EXPECT_FALSE(reg[0].value(QStringLiteral("arch")).toBool());
}

// With no dialling code the brackets and the dash are still written, and a missing city stays
// empty instead of stopping the creation.
TEST_F(NextCode, EmptyOfficeConstantsGiveTheBarePhonePrefix)
{
    addRow(QStringLiteral("serv_c"), {{QStringLiteral("cod"), installation()}});
    createPassportRecords(dbf(), QStringLiteral("2007"), u"c", QStringLiteral("Завод"), installation(), QDate(2007, 1, 9));
    const auto cards = rows(QStringLiteral("common"));
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].value(QStringLiteral("phone")).toString().trimmed(), QStringLiteral("()-"));
    EXPECT_EQ(cards[0].value(QStringLiteral("city")).toString().trimmed(), QString());
}

// The free code has to be found before anything is written. Otherwise a refused passport would
// leave a card without a code or a register row without a card.
TEST_F(NextCode, ExhaustedSerialsWriteNothing)
{
    addRow(QStringLiteral("serv_c"), {});
    // Takes the last serial for 2007 and the letter c, and puts one row into both common and
    // all_org2.
    addPassport(QStringLiteral("2007"), QStringLiteral("05bXWcp99999"), QStringLiteral("Последний"));
    EXPECT_EQ(createPassportRecords(dbf(), QStringLiteral("2007"), u"c", QStringLiteral("Завод"), installation(),
                                    QDate(2007, 1, 9)),
              std::nullopt);
    // Still the one row from the setup in each table.
    EXPECT_EQ(rows(QStringLiteral("common")).size(), 1);
    EXPECT_EQ(rows(QStringLiteral("all_org2")).size(), 1);
}

} // namespace
} // namespace territorial::test
