#include "shared/print_header.h"

#include "dbf/table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using shared::PrintHeader;
using Way = PrintHeader::Way;

// A card and a print header of a few fields, enough to see what each way leaves.
class PrintHeaderFill : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QList<dbf::Field> card = {{QStringLiteral("year"), 'C', 4}, {QStringLiteral("cod"), 'C', 12},
            {QStringLiteral("name"), 'C', 60}, {QStringLiteral("s_name"), 'C', 30}, {QStringLiteral("okpo"), 'C', 10},
            {QStringLiteral("index"), 'C', 6}, {QStringLiteral("region"), 'C', 30}, {QStringLiteral("district"), 'C', 30},
            {QStringLiteral("city"), 'C', 30}, {QStringLiteral("street"), 'C', 30}, {QStringLiteral("house"), 'C', 10},
            {QStringLiteral("p_4"), 'M', 10}};
        QList<dbf::Field> header = card;
        header << dbf::Field{QStringLiteral("adres"), 'C', 120} << dbf::Field{QStringLiteral("ind_a"), 'N', 12, 3}
               << dbf::Field{QStringLiteral("zakl"), 'C', 60};
        card_ = dbf::Table::create(dir_.path() + QStringLiteral("/common.dbf"), card);
        card_.append({{QStringLiteral("year"), QStringLiteral("2006")}, {QStringLiteral("cod"), QStringLiteral("05bXWcp00001")},
            {QStringLiteral("name"), QStringLiteral("  Завод  ")}, {QStringLiteral("s_name"), QStringLiteral(" ЗМ ")},
            {QStringLiteral("okpo"), QStringLiteral("12345678")}, {QStringLiteral("index"), QStringLiteral("190000")},
            {QStringLiteral("city"), QStringLiteral(" Город ")}, {QStringLiteral("house"), QStringLiteral(" 5 ")},
            {QStringLiteral("p_4"), QStringLiteral("новый текст")}});
        dbf::Table::create(dir_.path() + QStringLiteral("/dos3_0p.dbf"), header).close();
    }

    // What the previous print left: another passport's header.
    void lastPrint(int rows) const
    {
        dbf::Table t = dbf::Table::open(dir_.path() + QStringLiteral("/dos3_0p.dbf"));
        for (int i = 0; i < rows; ++i)
            t.append({{QStringLiteral("name"), QStringLiteral("Прежний")}, {QStringLiteral("s_name"), QStringLiteral("П")},
                {QStringLiteral("ind_a"), 1.5}, {QStringLiteral("adres"), QStringLiteral("прежний адрес")},
                {QStringLiteral("p_4"), QStringLiteral("прежний текст")}});
    }

    QList<QVariantMap> header() const
    {
        QList<QVariantMap> rows;
        dbf::Table t = dbf::Table::open(dir_.path() + QStringLiteral("/dos3_0p.dbf"));
        for (bool more = t.first(); more; more = t.next())
            rows.append(t.record());
        return rows;
    }

    bool fill(Way way, const PrintHeader::Card& what, const QVariantMap& extra = {})
    {
        return PrintHeader(dir_.path()).fill(way, card_, QStringLiteral("2007"), what, extra);
    }

    QTemporaryDir dir_;
    dbf::Table card_;
};

QString text(const QVariantMap& row, const char* field)
{
    return row.value(QString::fromLatin1(field)).toString().trimmed();
}

TEST_F(PrintHeaderFill, EachWayLeavesWhatItDoesNotSet)
{
    struct Case {
        const char* what;
        Way way;
        int rowsBefore;
        bool texts;
        bool written;
        int rowsAfter;
        const char* ind_a; // what the row holds afterwards, "" blank
        const char* p_4;
        const char* adres;
    };
    const Case cases[] = {
        {"fresh row over two old ones", Way::Fresh, 2, true, true, 1, "", "новый текст", ""},
        {"fresh row, card without texts", Way::Fresh, 1, false, true, 1, "", "", ""},
        {"overwrite keeps the last print's", Way::Overwrite, 1, false, true, 1, "1.5", "прежний текст", "прежний адрес"},
        {"overwrite with texts", Way::Overwrite, 1, true, true, 1, "1.5", "новый текст", "прежний адрес"},
        {"overwrite appends on an empty table", Way::Overwrite, 0, false, true, 1, "", "", ""},
        {"overwrite only, first row", Way::OverwriteOnly, 2, false, true, 2, "1.5", "прежний текст", "прежний адрес"},
        {"overwrite only leaves an empty table empty", Way::OverwriteOnly, 0, false, false, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        lastPrint(c.rowsBefore);
        PrintHeader::Card what;
        what.texts = c.texts;
        EXPECT_EQ(fill(c.way, what), c.written);
        const QList<QVariantMap> rows = header();
        ASSERT_EQ(rows.size(), c.rowsAfter);
        if (rows.isEmpty())
            continue;
        EXPECT_EQ(text(rows[0], "year"), QStringLiteral("2007"));
        EXPECT_EQ(text(rows[0], "cod"), QStringLiteral("05bXWcp00001"));
        EXPECT_EQ(text(rows[0], "name"), QStringLiteral("Завод")); // as stored, the outer blanks being the store's
        EXPECT_EQ(text(rows[0], "okpo"), QStringLiteral("12345678"));
        EXPECT_EQ(rows[0].value(QStringLiteral("ind_a")).toString(), QString::fromLatin1(c.ind_a));
        EXPECT_EQ(text(rows[0], "p_4"), QString::fromUtf8(c.p_4));
        EXPECT_EQ(text(rows[0], "adres"), QString::fromUtf8(c.adres));
        if (rows.size() > 1) {
            EXPECT_EQ(text(rows[1], "name"), QStringLiteral("Прежний"));
        }
    }
}

TEST_F(PrintHeaderFill, SomeFieldsOfTheCardAndTheLinesOfTheDoseForms)
{
    lastPrint(1);
    PrintHeader::Card only;
    only.fields = {QStringLiteral("s_name"), QStringLiteral("okpo")};
    EXPECT_TRUE(fill(Way::Overwrite, only));
    QVariantMap row = header().value(0);
    EXPECT_EQ(text(row, "name"), QStringLiteral("Прежний"));
    EXPECT_EQ(text(row, "s_name"), QStringLiteral("ЗМ"));
    EXPECT_EQ(text(row, "year"), QStringLiteral("2007"));

    PrintHeader::Card lines;
    lines.nameLine = true;
    lines.addressLine = true;
    EXPECT_TRUE(fill(Way::Overwrite, lines, {{QStringLiteral("zakl"), QStringLiteral("Управление")}}));
    row = header().value(0);
    EXPECT_EQ(text(row, "name"), QStringLiteral("Завод (ЗМ)"));
    // Empty parts are left out with their separator; the house closes the line.
    EXPECT_EQ(text(row, "adres"), QStringLiteral("190000, Город, 5"));
    EXPECT_EQ(text(row, "zakl"), QStringLiteral("Управление"));

    dbf::Table card = dbf::Table::open(dir_.path() + QStringLiteral("/common.dbf"));
    card.first();
    card.setValue(u"s_name", QString());
    EXPECT_EQ(PrintHeader::nameLine(card), QStringLiteral("Завод"));
}

} // namespace
