#pragma once

// The edge cases of the one rounding. Every path that stores, shows, prints or
// compares a rounded figure is tried with the same table, so that no path can
// round another way (rounding the binary value turns 0.145 into 0.14).
#include <ostream>

namespace testing_support {

struct NumberCase {
    double value;
    int width;
    int decimals;
    const char* text; // what every path shows
    bool fits;        // false: the field refuses the value, the displays show it whole
    bool conclusion;  // the decimals are the ones Round_1 takes for the value's size
};

inline constexpr NumberCase kNumberCases[] = {
    {0.125, 8, 2, "0.13", true, false},
    {0.145, 8, 2, "0.15", true, false}, // the binary value is 0.14499...
    {2.675, 8, 2, "2.68", true, false}, // and 2.67499...
    {1.005, 8, 2, "1.01", true, false},
    {12.345, 8, 2, "12.35", true, true},
    {1.0005, 8, 3, "1.001", true, true},
    {2.0045, 8, 3, "2.005", true, true},
    {100.25, 8, 1, "100.3", true, true},
    {0.001235, 10, 5, "0.00124", true, true},
    {-0.125, 8, 2, "-0.13", true, false},
    {-12.345, 8, 2, "-12.35", true, true},
    {-0.004, 8, 2, "0.00", true, false}, // no negative zero
    {9.995, 8, 2, "10.00", true, false},
    {0.1 + 0.2, 8, 2, "0.30", true, false},
    {1234567890123.45, 17, 2, "1234567890123.45", true, false}, // 15 significant digits
    {123456789012.345, 16, 2, "123456789012.35", true, false},
    {1234.5, 6, 2, "1234.50", false, false},
    {-99.5, 3, 0, "-100", false, false}, // only the rounding makes it too wide
};

inline void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.text << " N(" << c.width << "," << c.decimals << ")";
}

} // namespace testing_support
