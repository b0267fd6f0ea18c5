#include "shared/base62.h"

#include <gtest/gtest.h>

namespace {

TEST(Base62Test, DigitsOfNumbers)
{
    struct { int n; const char16_t* digits; } cases[] = {
        {0, u"000"}, {61, u"00Z"}, {62, u"010"}, {3844, u"100"}, {46000, u"bXW"},
        {46005, u"bY1"}, {46045, u"bYF"}, {238327, u"ZZZ"}};
    for (const auto& c : cases) {
        EXPECT_EQ(shared::wrk1062(c.n), QString::fromUtf16(c.digits)) << c.n;
        EXPECT_EQ(shared::wrk6210(QString::fromUtf16(c.digits)), QStringLiteral("%1").arg(c.n, 6, 10, QChar(u'0')));
    }
}

TEST(Base62Test, RoundTripOverTheWholeRange)
{
    for (int n = 0; n <= 238327; ++n) {
        const QString digits = shared::wrk1062(n);
        ASSERT_EQ(digits.size(), 3) << n;
        ASSERT_EQ(shared::wrk6210(digits).toInt(), n) << n;
    }
    EXPECT_EQ(shared::wrk6210(u"010"), QStringLiteral("000062"));
}

TEST(Base62Test, OutsideTheAlphabetOrRangeGivesEmptyText)
{
    EXPECT_EQ(shared::wrk1062(-1), QString());
    EXPECT_EQ(shared::wrk1062(238328), QString());
    for (const char16_t* bad : {u"", u"bX", u"bXWW", u"b-W", u"bЖW", u"b W"})
        EXPECT_EQ(shared::wrk6210(QStringView(bad)), QString()) << QString::fromUtf16(bad).toStdString();
    // Case matters: "a" is 10, "A" is 36.
    EXPECT_EQ(shared::wrk6210(u"00a"), QStringLiteral("000010"));
    EXPECT_EQ(shared::wrk6210(u"00A"), QStringLiteral("000036"));
}

} // namespace
