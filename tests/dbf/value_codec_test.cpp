#include "dbf/table_layout.h"
#include "dbf/value_codec.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// A D field reads as the date its eight digits name in the proleptic Gregorian
// calendar, and as null when they name none or are not all digits.
TEST(ValueCodec, DatesReadAsTheDayTheirDigitsName)
{
    dbf::Column c;
    c.field = {QStringLiteral("D"), 'D', 8, 0};
    c.offset = 1;
    const auto read = [&](const QByteArray& digits) { return dbf::codec::date(c, (' ' + digits).constData()); };
    for (const int y : {1, 4, 99, 100, 400, 1582, 1600, 1700, 1900, 1970, 2000, 2023, 2024, 2100, 9999}) {
        for (int m = 0; m <= 13; ++m) {
            for (int d = 0; d <= 32; ++d) {
                const QByteArray digits = QByteArray::number(y).rightJustified(4, '0') + QByteArray::number(m).rightJustified(2, '0')
                    + QByteArray::number(d).rightJustified(2, '0');
                const QDate expected = QDate::isValid(y, m, d) ? QDate(y, m, d) : QDate();
                ASSERT_EQ(read(digits), expected) << digits.constData();
            }
        }
    }
    for (const char* odd : {"00000101", "2007 105", "20O70105", "2007-1-5", "2007010/", "2007010:", "        ", "\0\0\0\0\0\0\0\0"})
        EXPECT_TRUE(read(QByteArray(odd, 8)).isNull()) << odd;
}

} // namespace
