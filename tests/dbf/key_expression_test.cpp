#include "dbf/error.h"
#include "dbf/key_expression.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace dbf;

namespace {

// A record of the staff-like layout: year C4, cod C12, num C5, fam C20, born D, dose N(8,2), ok L.
const RecordLayout layout = RecordLayout::of({
    {QStringLiteral("YEAR"), 'C', 4, 0},
    {QStringLiteral("cod"), 'C', 12, 0},
    {QStringLiteral("num"), 'C', 5, 0},
    {QStringLiteral("fam"), 'C', 20, 0},
    {QStringLiteral("born"), 'D', 8, 0},
    {QStringLiteral("dose"), 'N', 8, 2},
    {QStringLiteral("ok"), 'L', 1, 0},
});

QByteArray record(const char* year, const char* cod, const char* num, const QByteArray& fam, const char* born,
    const char* dose, char ok)
{
    QByteArray r(layout.recordLength, ' ');
    auto put = [&](int field, const QByteArray& v) {
        std::memcpy(r.data() + layout.offsets[field], v.constData(), size_t(qMin<qsizetype>(v.size(), layout.fields[field].width)));
    };
    put(0, year);
    put(1, cod);
    put(2, num);
    put(3, fam);
    put(4, born);
    put(5, dose);
    r[layout.offsets[6]] = ok;
    return r;
}

// "Иванов" in Windows-1251, and its upper case.
const QByteArray ivanov("\xC8\xE2\xE0\xED\xEE\xE2");
const QByteArray IVANOV("\xC8\xC2\xC0\xCD\xCE\xC2");

} // namespace

TEST(KeyExpression, EvaluatesTheCatalogueSubset)
{
    const QByteArray r = record("2005", "02Ab0cp00017", "00042", "  " + ivanov, "19640305", "   12.50", 'T');
    struct Case {
        const char* expression;
        QByteArray key;
    } cases[] = {
        {"year+cod+num", "200502Ab0cp0001700042"},
        {"YEAR + COD", "200502Ab0cp00017"},
        {"year+DTOS(born)", "200519640305"},
        {"STR(dose,8,1)", "    12.5"},
        {"STR(dose)", "        13"},
        {"str(dose, 3)", " 13"},
        {"LEFT(cod,5)+RIGHT(cod,5)", "02Ab000017"},
        {"SUBSTR(cod,6,2)", "cp"},
        {"SUBSTR(cod,11)", "17"},
        {"UPPER(fam)", "  " + IVANOV + QByteArray(12, ' ')},
        {"ALLTRIM(fam)+year", ivanov + "2005"},
        {"LTRIM(fam)", ivanov + QByteArray(14, ' ')},
        {"TRIM(num)+'x'", "00042x"},
        {"year+(cod)", "200502Ab0cp00017"},
        {"UPPER(LEFT(cod,4))+SUBSTR(UPPER(cod),3,3)", "02ABAB0"},
        {"RIGHT(year+cod,3)+DTOS(born)+UPPER('ab')", "01719640305AB"},
        {"SUBSTR(cod,13)", " "},
        {"LEFT(UPPER(fam)+ALLTRIM(num),24)", "  " + IVANOV + QByteArray(12, ' ') + "0004"},
        {"RIGHT(fam+fam+fam+fam+fam+fam+fam+fam+fam+fam+fam+fam+fam,19)", " " + ivanov + QByteArray(12, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const KeyExpression e = KeyExpression::parse(QString::fromLatin1(c.expression), layout);
        const QByteArray key = e.evaluate(r.constData());
        EXPECT_EQ(key.size(), e.width());
        EXPECT_EQ(key, c.key.leftJustified(e.width(), ' '));
    }
}

TEST(KeyExpression, DiffersOnlyWhereItReads)
{
    const QByteArray before = record("2005", "02Ab0cp00017", "00042", ivanov, "19640305", "   12.50", 'T');
    struct Case {
        const char* expression;
        int field; // changed
        bool differs;
    } cases[] = {
        {"year+cod", 1, true}, {"year+cod", 2, false}, {"UPPER(fam)+year", 3, true},
        {"STR(dose,8,2)", 5, true}, {"STR(dose,8,2)", 6, false}, {"'x'", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        QByteArray after = before;
        after[layout.offsets[c.field]] = '9';
        const KeyExpression e = KeyExpression::parse(QString::fromLatin1(c.expression), layout);
        EXPECT_EQ(e.differs(before.constData(), after.constData()), c.differs);
        EXPECT_FALSE(e.differs(before.constData(), before.constData()));
    }
}

TEST(KeyExpression, BlankDateGivesEightBlanks)
{
    const QByteArray r = record("2005", "x", "1", "", "        ", "", ' ');
    EXPECT_EQ(KeyExpression::parse(QStringLiteral("DTOS(born)+year"), layout).evaluate(r.constData()), "        2005");
}

TEST(KeyExpression, NumericKeysSortAsNumbers)
{
    const KeyExpression e = KeyExpression::parse(QStringLiteral("dose"), layout);
    EXPECT_TRUE(e.isNumeric());
    const char* values[] = {" -100.00", "   -1.50", "        ", "    0.25", "    2.00", "   10.00"};
    QByteArray previous;
    for (const char* v : values) {
        const QByteArray key = e.evaluate(record("2005", "c", "1", "", "", v, 'F').constData());
        if (!previous.isNull()) {
            EXPECT_LT(previous, key) << v;
        }
        previous = key;
    }
    EXPECT_EQ(e.keyFromParts({QStringLiteral("2")}), e.evaluate(record("", "", "", "", "", "    2.00", 'F').constData()));
}

TEST(KeyExpression, PartsArePaddedToTheirTerms)
{
    const KeyExpression e = KeyExpression::parse(QStringLiteral("year+cod+num"), layout);
    EXPECT_EQ(e.termWidths(), (QList<int>{4, 12, 5}));
    EXPECT_EQ(e.keyFromParts({QStringLiteral("05"), QStringLiteral("ab")}), QByteArray("05  ab"));
    EXPECT_EQ(e.keyFromParts({QStringLiteral("2005"), QStringLiteral("ab"), QStringLiteral("7")}),
        QByteArray("2005ab          7"));
    EXPECT_EQ(e.keyFromParts({QStringLiteral("2005ab")}), QByteArray("2005ab"));
    EXPECT_EQ(e.keyFromParts({QString::fromUtf8("Иванов")}), ivanov);
}

TEST(KeyExpression, ErrorsNameTheExpressionAndWhereItFails)
{
    struct Case {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"year+", "позиции 6"},
        {"year+nosuch", "нет поля nosuch"},
        {"year+num)", "позиции 9"},
        {"DTOS(year)", "DTOS ожидает дату"},
        {"STR(year)", "STR ожидает число"},
        {"year+dose", "нельзя сложить"},
        {"LEFT(cod)", "ожидается «,»"},
        {"FOO(cod)", "неизвестная функция FOO"},
        {"'abc", "строка не закрыта"},
        {"", "выражение оборвано"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        try {
            KeyExpression::parse(QString::fromLatin1(c.expression), layout);
            ADD_FAILURE() << "parsed";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.expected))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromLatin1(c.expression)));
        }
    }
}

TEST(KeyExpression, UpperCaseOfCyrillicBytes)
{
    EXPECT_EQ(upperCp1251('\xB8'), '\xA8'); // ё
    EXPECT_EQ(upperCp1251('\xFF'), '\xDF'); // я
    EXPECT_EQ(upperCp1251('\xC0'), '\xC0'); // А stays
    EXPECT_EQ(upperCp1251('z'), 'Z');
    EXPECT_EQ(upperCp1251('1'), '1');
}
