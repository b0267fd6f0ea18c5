#include "organisation/code_checks.h"

#include "shared/code_checks.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(OrganisationCodeChecks, InsuranceNumber)
{
    struct { const char* text; bool ok; } cases[] = {
        {"00000000000", false},    // its check digits agree, still refused
        {"000-000-000 00", false}, // with hyphens and blanks too
        {"112-233-445 95", true},
        {"112 233-445-95", true},  // separators anywhere
        {"112.233.445 95", false}, // another separator
        {"1122334459", false},     // ten digits
        {"112233445950", false},   // twelve
        {"11223344596", false},    // wrong check
        {"11223344a95", false},
        {"90120000000", true},     // weighted sum 100: "00"
        {"90120000100", true},     // 101: "00"
        {"90120000201", true},     // 102: "01"
        {"00000000707", true},     // 7: "07"
        {"00000000770", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(organisation::T_GPS(QString::fromLatin1(c.text)), c.ok) << c.text;
    // The territorial check takes the zeros.
    EXPECT_TRUE(shared::T_GPS(u"00000000000"));
}

TEST(OrganisationCodeChecks, Okpo)
{
    struct { const char* text; bool ok; } cases[] = {
        {"0000000000", true}, {"1234567890", true}, // any ten digits
        {"00000000", true},                         // check digit 0
        {"12345678", true}, {"12345679", false},
        {"123456789", false},                       // nine digits
        {"1234 5678", false}, {"1234-5678", false}, // a blank or hyphen inside
        {"12345678901", false}, {"", false}, {"123456789a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(organisation::T_OKPO(QString::fromLatin1(c.text)), c.ok) << c.text;
}

} // namespace
