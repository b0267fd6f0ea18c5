#include "dbf/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// One number with its field size, N(width,decimals), and the exact text it should give, leading
// blanks included.
struct FormatCase {
    double value;
    int width;
    int decimals;
    const char* expected; // nullptr: does not fit
};

// Rounding goes by the decimal digits, so 2.675 gives 2.68 although its binary value lies a little
// lower. The width is checked after rounding: 99.5 without decimals becomes 100, which fits three
// columns but not two.
TEST(FormatNumber, WritesTheFieldText)
{
    const FormatCase cases[] = {
        FormatCase{2.675, 6, 2, "  2.68"},        // binary value is below the half
        FormatCase{1.005, 5, 2, " 1.01"},
        FormatCase{-2.675, 6, 2, " -2.68"},       // halves go away from zero
        FormatCase{0.5, 3, 0, "  1"},
        FormatCase{-0.5, 3, 0, " -1"},
        FormatCase{2.5, 2, 0, " 3"},
        FormatCase{-0.004, 5, 2, " 0.00"},        // no negative zero
        FormatCase{9.995, 5, 2, "10.00"},         // the carry reaches the integer part
        FormatCase{99.5, 3, 0, "100"},
        FormatCase{99.5, 2, 0, nullptr},          // rounds out of the width
        FormatCase{12345, 4, 0, nullptr},
        FormatCase{123.4, 5, 1, "123.4"},
        FormatCase{123.4, 4, 1, nullptr},
        FormatCase{0.25, 3, 2, ".25"},            // leading zero dropped only to fit
        FormatCase{-0.25, 4, 2, "-.25"},
        FormatCase{1e-7, 10, 3, "     0.000"},
        FormatCase{1e15, 20, 2, " 1000000000000000.00"},
        FormatCase{12, 5, 2, "12.00"},
        FormatCase{std::numeric_limits<double>::infinity(), 10, 0, nullptr},
        FormatCase{std::numeric_limits<double>::quiet_NaN(), 10, 0, nullptr}};
    for (const FormatCase& c : cases) {
        const auto text = dbf::formatNumber(c.value, c.width, c.decimals);
        const std::string label = std::to_string(c.value) + " N(" + std::to_string(c.width) + "," + std::to_string(c.decimals) + ")";
        if (!c.expected) {
            // The message is evaluated only when the check fails, so an empty result is not
            // dereferenced here.
            EXPECT_FALSE(text.has_value()) << label << " gave " << text->toStdString();
            continue;
        }
        // ASSERT, because the next line reads the value.
        ASSERT_TRUE(text.has_value()) << label;
        EXPECT_EQ(text->toStdString(), std::string(c.expected)) << label;
    }
}

TEST(ParseNumber, ReadsBlanksAsZero)
{
    // Text without a digit, such as blanks, asterisks or a lone minus, reads as 0 and is no error.
    // The 19-digit number exceeds what a double holds exactly, so it reads as the nearest one.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"     ", 0}, {"  12.50", 12.5}, {" -3", -3}, {".25", 0.25}, {"+7", 7}, {"****", 0}, {"", 0}, {"-.5", -0.5}, {"7.", 7}, {"-", 0}, {"0.1", 0.1}, {" 123456789012.34", 123456789012.34}, {"1234567890123456789", 1234567890123456789.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(dbf::parseNumber(c.text, int(strlen(c.text))), c.value) << c.text;
}

// Any field reads as its text without blanks at either end (spaces or zero
// bytes) and one leading '+', as far as it is a number, whichever way to it the
// reading takes (a few digits read as an integer, others through from_chars).
TEST(ParseNumber, ReadsWhatItsTextSaysWhateverItsShape)
{
    const auto expected = [](const std::string& field) {
        size_t begin = 0, end = field.size();
        while (begin < end && (field[begin] == ' ' || field[begin] == '\0'))
            ++begin;
        while (end > begin && (field[end - 1] == ' ' || field[end - 1] == '\0'))
            --end;
        if (begin < end && field[begin] == '+')
            ++begin;
        double v = 0;
        if (std::from_chars(field.data() + begin, field.data() + end, v).ec != std::errc())
            return 0.0;
        return v;
    };
    std::mt19937 random(2024);
    const char alphabet[] = "0123456789012345678901234567890123456789   .-+\0e";
    for (int n = 0; n < 200000; ++n) {
        const int width = 1 + int(random() % 20);
        std::string field(size_t(width), ' ');
        // Mostly right-aligned numbers, now and then any bytes of the alphabet.
        if (random() % 4) {
            const int decimals = int(random() % 5);
            const double v = (double(random() % 2000000) - 300000.0) / std::pow(10.0, double(random() % 6));
            char text[64];
            const auto res = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
            const size_t size = size_t(res.ptr - text);
            if (size <= field.size())
                std::memcpy(field.data() + field.size() - size, text, size);
        } else {
            for (char& c : field)
                c = alphabet[random() % (sizeof alphabet - 1)];
        }
        const double got = dbf::parseNumber(field.data(), width);
        const double want = expected(field);
        ASSERT_TRUE(got == want && std::signbit(got) == std::signbit(want)) << "[" << field << "] " << got << " " << want;
    }
}

} // namespace
