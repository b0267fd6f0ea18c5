#include "shared/code_checks.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>

namespace {

struct CheckCase {
    const char16_t* text;
    bool valid;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << '"' << QString::fromUtf16(c.text).toStdString() << '"';
}

class OkpoTest : public testing::TestWithParam<CheckCase> {};

TEST_P(OkpoTest, Validity)
{
    const CheckCase& c = GetParam();
    EXPECT_EQ(shared::T_OKPO(QStringView(c.text)), c.valid) << QString::fromUtf16(c.text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, OkpoTest, testing::Values(
    CheckCase{u"12345678", true},   // first remainder is the check digit
    CheckCase{u"00000035", true},   // first remainder 10, second 5
    CheckCase{u"00002810", true},   // both remainders 10: check digit 0
    CheckCase{u"12345679", false},
    CheckCase{u"00000030", false},
    CheckCase{u"1234567", false},
    CheckCase{u"123456789", false},
    CheckCase{u"1234567a", false},
    CheckCase{u" 12345678", false},
    CheckCase{u"12345678 ", false},
    CheckCase{u"1234567\u0668", false}, // an Arabic-Indic eight is no digit here
    CheckCase{u"", false}),
    [](const auto& info) { return std::to_string(info.index); });

class GpsTest : public testing::TestWithParam<CheckCase> {};

TEST_P(GpsTest, Validity)
{
    const CheckCase& c = GetParam();
    EXPECT_EQ(shared::T_GPS(QStringView(c.text)), c.valid) << QString::fromUtf16(c.text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, GpsTest, testing::Values(
    CheckCase{u"112-233-445 95", true},   // x = 95
    CheckCase{u"112-233-445-95", true},
    CheckCase{u"11223344595", true},
    CheckCase{u"112 233 445 95", true},
    CheckCase{u"11223344594", false},
    CheckCase{u"1122334459", false},      // ten digits
    CheckCase{u"112233445950", false},
    CheckCase{u"1122334459a", false},
    CheckCase{u"00000000000", true},      // all zeros passes this check
    CheckCase{u"00000000101", true},      // x = 1: check 01
    CheckCase{u"00000000102", false},
    CheckCase{u"11100000100", false},     // x = 25
    CheckCase{u"11100000024", true}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(GpsTest, CheckNumberOfSumsAroundHundred)
{
    // Nine digits whose weighted sum is x: d8 = x / 2 tens... built directly.
    struct { int x; const char16_t* check; } cases[] = {
        {100, u"00"}, {101, u"00"}, {150, u"49"}, {95, u"95"}, {9, u"09"}, {0, u"00"}};
    for (const auto& c : cases) {
        // weights 9..1; put the sum on the last digits: x = 2*a + 1*b with a, b digits
        // is not enough for 150, so spread greedily from the heaviest weight.
        int rest = c.x;
        QString digits;
        for (int w = 9; w >= 1; --w) {
            const int d = std::min(9, rest / w);
            digits.append(QChar(u'0' + d));
            rest -= d * w;
        }
        ASSERT_EQ(rest, 0);
        const QString number = digits + QString::fromUtf16(c.check);
        EXPECT_TRUE(shared::T_GPS(number)) << c.x;
    }
}

TEST(GpsDisplayTest, Slicing)
{
    struct { const char16_t* in; const char16_t* out; } cases[] = {
        {u"112-233-445 95", u"112-233-445-95"},
        {u"11223344595", u"112-233-445-95"},
        {u" 112 233 445 95 ", u"112-233-445-95"},
        {u"1234567", u"123-456-7-67"},   // no check: the same slicing on another length
        {u"", u"---"}};
    for (const auto& c : cases)
        EXPECT_EQ(shared::T_GPS1(QStringView(c.in)), QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
}

class CodPdTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CodPdTest, Validity)
{
    const CheckCase& c = GetParam();
    EXPECT_EQ(shared::T_CodPD(QStringView(c.text)), c.valid) << QString::fromUtf16(c.text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, CodPdTest, testing::Values(
    CheckCase{u"123450", true},      // x1 = 55, r = 0
    CheckCase{u"100049", true},      // r = 10, then 9
    CheckCase{u"100820", true},      // 10, then 10: "0"
    CheckCase{u"  123450  ", true},  // trimmed
    CheckCase{u"1234507", true},     // seventh character ignored
    CheckCase{u"123450-2", true},
    CheckCase{u"500005", false},     // begins with 5
    CheckCase{u"023450", false},     // begins with 0
    CheckCase{u"12345", false},
    CheckCase{u"123451", false},
    CheckCase{u"12345a", false},
    CheckCase{u"", false}),
    [](const auto& info) { return std::to_string(info.index); });

} // namespace
