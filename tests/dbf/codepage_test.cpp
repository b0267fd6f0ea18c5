#include "dbf/codepage.h"
#include "dbf/table.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1251, EveryByteSurvivesARoundTrip)
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    const QString text = dbf::cp1251::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x98), QChar(0x98));
    const auto back = dbf::cp1251::encode(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Cp1251, KnownLetters)
{
    const struct {
        char16_t unicode;
        unsigned char byte;
    } cases[] = {{u'А', 0xC0}, {u'я', 0xFF}, {u'Ё', 0xA8}, {u'ё', 0xB8}, {u'№', 0xB9}, {u'€', 0x88}, {u'—', 0x97}, {0xA0, 0xA0}};
    for (const auto& c : cases) {
        const auto bytes = dbf::cp1251::encode(QStringView(&c.unicode, 1));
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(static_cast<unsigned char>(bytes->at(0)), c.byte);
    }
}

TEST(Cp1251, RefusesWhatItCannotHold)
{
    for (const QString& s : {QStringLiteral("ä"), QStringLiteral("日本"), QStringLiteral("ok \U0001F600"), QStringLiteral("ŭ")}) {
        EXPECT_FALSE(dbf::cp1251::encode(s).has_value()) << s.toStdString();
        EXPECT_FALSE(dbf::representable(s)) << s.toStdString();
    }
    EXPECT_TRUE(dbf::representable(u"Иванов Пётр № 5 «x»"));
}

} // namespace

// Runs of ASCII bytes are decoded eight at a time: a letter of the upper half
// anywhere in or after such a run still comes out as itself.
TEST(Cp1251, UpperHalfLettersAmongAsciiRuns)
{
    for (int length : {1, 7, 8, 9, 16, 17, 31}) {
        for (int at = 0; at < length; ++at) {
            QByteArray bytes = QByteArray("2007 05bXWcp00001 ABCDEFGHIJKLMN").left(length);
            bytes[at] = '\xC6';
            QString expected;
            for (char b : bytes)
                expected += dbf::cp1251::decode(&b, 1);
            EXPECT_EQ(dbf::cp1251::decode(bytes), expected) << length << " " << at;
            EXPECT_EQ(dbf::cp1251::decode(bytes).at(at), u'Ж');
        }
    }
}
