#include "shared/round_1.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>

namespace {

struct RoundCase {
    double v;
    const char16_t* text;
};

void PrintTo(const RoundCase& c, std::ostream* os)
{
    *os << c.v;
}

class Round1Test : public testing::TestWithParam<RoundCase> {};

TEST_P(Round1Test, Text)
{
    const RoundCase& c = GetParam();
    EXPECT_EQ(shared::Round_1(c.v), QString::fromUtf16(c.text)) << c.v;
}

INSTANTIATE_TEST_SUITE_P(Ranges, Round1Test, testing::Values(
    RoundCase{0, u"            0.0  "},
    RoundCase{0.0000000009, u"            0.0  "},
    RoundCase{0.000000001, u"      0.000000001"},
    RoundCase{0.0000012345, u"      0.000001235"}, // half rounds away from zero
    RoundCase{0.00001, u"          0.00001"},
    RoundCase{0.001234, u"          0.00123"},
    RoundCase{0.01, u"            0.010"},
    RoundCase{5, u"            5.000"},
    RoundCase{1.0005, u"            1.001"},
    RoundCase{9.9996, u"           10.000"},  // range chosen before rounding
    RoundCase{10, u"           10.00 "},
    RoundCase{12.5, u"           12.50 "},
    RoundCase{1.005 * 10, u"           10.05 "},
    RoundCase{99.996, u"          100.00 "},
    RoundCase{100, u"          100.0  "},
    RoundCase{999.96, u"         1000.0  "},
    RoundCase{1000, u"         1000.0  "},
    RoundCase{1234.5, u"         1235.0  "},
    RoundCase{123456789.4, u"    123456789.0  "}),
    [](const auto& info) { return std::to_string(info.index); });

// A negative figure is written like its magnitude, with the minus sign in front.
INSTANTIATE_TEST_SUITE_P(Negative, Round1Test, testing::Values(
    RoundCase{-0.0000000001, u"            0.0  "},
    RoundCase{-0.0, u"            0.0  "},
    RoundCase{-5, u"           -5.000"},
    RoundCase{-0.001234, u"         -0.00123"},
    RoundCase{-12.5, u"          -12.50 "},
    RoundCase{-1234.5, u"        -1235.0  "}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(Round1Edge, EveryOrdinaryResultHasSeventeenCharacters)
{
    for (double v : {0.0, 1e-9, 3e-7, 4e-4, 0.5, 42.0, 420.0, 4200.0, 1e12, -1e11, -3e-7})
        EXPECT_EQ(shared::Round_1(v).size(), 17) << v;
}

TEST(Round1Edge, NotANumberGivesZeroTextAndHugeNumbersAreNotCut)
{
    EXPECT_EQ(shared::Round_1(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("            0.0  "));
    EXPECT_EQ(shared::Round_1(12345678901234.0), QStringLiteral("12345678901234.0  "));
}

} // namespace
