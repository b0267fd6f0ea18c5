#include "shell_folder.h"

#include "dbf/table.h"

#include <gtest/gtest.h>

namespace {

using shell_testing::ShellFolder;

// Prints copy the card into the header by name, and templates read the header's
// own columns: a column of the card missing or narrower there would be lost.
TEST(ShippedPrintHeader, CarriesTheCardAndItsOwnColumnsAndOneBlankRow)
{
    const ShellFolder folder;
    dbf::Table header = dbf::Table::open(folder.file(QStringLiteral("dos3_0p.dbf")));
    const dbf::Table common = dbf::Table::open(folder.file(QStringLiteral("common.dbf")));
    for (const dbf::Field& field : common.fields()) {
        SCOPED_TRACE(field.name.toStdString());
        const int at = header.fieldIndex(field.name);
        ASSERT_GE(at, 0);
        EXPECT_EQ(header.fields()[at], field);
    }
    const dbf::Table serv_c = dbf::Table::open(folder.file(QStringLiteral("serv_C.dbf")));
    const dbf::Field zakl = serv_c.fields()[serv_c.requireField(u"zakl")];
    EXPECT_EQ(header.fields()[header.requireField(u"zakl")].width, zakl.width);
    EXPECT_EQ(header.fields()[header.requireField(u"ind_ab")].decimals, 3);
    for (const char16_t* own : {u"adres", u"ind_a", u"ind_b", u"col_ab", u"pers_ab"})
        EXPECT_GE(header.fieldIndex(own), 0);

    // A print that only overwrites finds a row on a new installation.
    ASSERT_EQ(header.count(), 1);
    header.first();
    EXPECT_TRUE(header.trimmedText(u"name").isEmpty());
}

} // namespace
