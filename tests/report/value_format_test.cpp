#include "report/value_format.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

struct Case {
    dbf::Field field;
    QVariant value;
    int decimals;
    const char16_t* expected;
};

TEST(ValueFormat, ByFieldType)
{
    const Case cases[] = {
        {{QStringLiteral("n"), 'N', 8, 3}, 1.5, -1, u"1.500"},
        {{QStringLiteral("n"), 'N', 8, 0}, 12.0, -1, u"12"},
        {{QStringLiteral("n"), 'N', 8, 2}, QVariant(), -1, u"0.00"},        // blank number
        {{QStringLiteral("n"), 'N', 8, 2}, -0.004, -1, u"0.00"},           // no "-0.00"
        {{QStringLiteral("n"), 'N', 8, 3}, -1.005, 2, u"-1.01"},           // half away from zero
        {{QStringLiteral("n"), 'N', 8, 3}, 0.125, 2, u"0.13"},
        {{QStringLiteral("n"), 'N', 8, 1}, 2.5, 3, u"2.500"},
        {{QStringLiteral("f"), 'F', 10, 2}, 3.14159, -1, u"3.14"},
        {{QStringLiteral("i"), 'I', 4, 0}, 42, -1, u"42"},
        {{QStringLiteral("y"), 'Y', 8, 4}, 7.5, -1, u"7.5000"},
        {{QStringLiteral("d"), 'D', 8, 0}, QDate(2006, 12, 31), -1, u"31.12.2006"},
        {{QStringLiteral("d"), 'D', 8, 0}, QDate(), -1, u""},
        {{QStringLiteral("l"), 'L', 1, 0}, true, -1, u"да"},
        {{QStringLiteral("l"), 'L', 1, 0}, QVariant(), -1, u"нет"},
        {{QStringLiteral("c"), 'C', 10, 0}, QStringLiteral("  текст   "), -1, u"  текст"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::formatValue(c.field, c.value, c.decimals), QString::fromUtf16(c.expected))
            << c.field.type << " " << c.value.toString().toStdString() << " " << c.decimals;
}

TEST(ValueFormat, Truthiness)
{
    EXPECT_TRUE(report::isTruthy({QStringLiteral("c"), 'C', 5, 0}, QStringLiteral(" x ")));
    EXPECT_FALSE(report::isTruthy({QStringLiteral("c"), 'C', 5, 0}, QStringLiteral("     ")));
    EXPECT_FALSE(report::isTruthy({QStringLiteral("n"), 'N', 5, 0}, 0.0));
    EXPECT_TRUE(report::isTruthy({QStringLiteral("n"), 'N', 5, 0}, -1.0));
    EXPECT_FALSE(report::isTruthy({QStringLiteral("d"), 'D', 8, 0}, QDate()));
    EXPECT_FALSE(report::isTruthy({QStringLiteral("l"), 'L', 1, 0}, QVariant()));
}

} // namespace
