#include "territorial/form1dose/classifier_codes.h"
#include "territorial/form1dose/classifier_search.h"

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

// A list in its order, sought as the index on its first 32 characters is.
class FakeList {
public:
    QStringList names{QStringLiteral("Врач"), QStringLiteral("Врач-рентгенолог"), QStringLiteral("Дефектоскопист"),
                      QStringLiteral("Дозиметрист"), QStringLiteral("врач в нижнем регистре"),
                      QStringLiteral("Лаборант радиационного контроля и дозиметрии")};
    int at = -1; // where the list stands; -1: where it stood before the search

    bool seek(const QString& prefix)
    {
        if (prefix.isEmpty()) {
            at = 0;
            return true;
        }
        for (int i = 0; i < names.size(); ++i)
            if (names[i].left(32).startsWith(prefix)) {
                at = i;
                return true;
            }
        return false;
    }
    QString current() const { return at < 0 ? QStringLiteral("-") : names[at]; }
};

// One key: a character typed, "<BS>", or "<DEL>" followed by the box's text as edited.
QList<QStringList> press(ClassifierSearch& search, const QString& key)
{
    if (key == u"<BS>")
        return search.backspace();
    if (key.startsWith(u"<DEL>"))
        return search.deleted(key.mid(5));
    return search.typed(key);
}

const QStringList refused{QStringLiteral("Недопустимый символ!")};
const QStringList latin{QStringLiteral("Недопустимый символ!"), QStringLiteral("Перейдите на Русский!")};
const QStringList notFound{QStringLiteral("Образец не найден!")};

TEST(ClassifierSearch, KeySequences)
{
    struct Case {
        QStringList keys;
        QString text;
        QString standsOn;
        QList<QStringList> shown;
    };
    const QString longName = QStringLiteral("Лаборант радиационного контроля и дозиметрии");
    const Case cases[] = {
        {{QStringLiteral("в"), QStringLiteral("р"), QStringLiteral("а"), QStringLiteral("ч")}, QStringLiteral("Врач"), QStringLiteral("Врач"), {}},
        {{QStringLiteral("В"), QStringLiteral("Р"), QStringLiteral("А"), QStringLiteral("Ч")}, QStringLiteral("Врач"), QStringLiteral("Врач"), {}},
        // Marks into an empty text are dropped and leave the list alone.
        {{QStringLiteral(" "), QStringLiteral(","), QStringLiteral("-"), QStringLiteral("."), QStringLiteral("\"")}, QString(), QStringLiteral("-"), {}},
        {{QStringLiteral("в"), QStringLiteral("р"), QStringLiteral("а"), QStringLiteral("ч"), QStringLiteral("-")}, QStringLiteral("Врач-"), QStringLiteral("Врач-рентгенолог"), {}},
        {{QStringLiteral("в"), QStringLiteral("р"), QStringLiteral("а"), QStringLiteral("ч"), QStringLiteral(",")}, QStringLiteral("Врач"), QStringLiteral("Врач"), {notFound}},
        {{QStringLiteral("д"), QStringLiteral("ы")}, QStringLiteral("Д"), QStringLiteral("Дефектоскопист"), {notFound}},
        // A first letter that begins no name leaves the text empty and the list on its first row.
        {{QStringLiteral("ы")}, QString(), QStringLiteral("Врач"), {notFound}},
        {{QStringLiteral("д"), QStringLiteral("о")}, QStringLiteral("До"), QStringLiteral("Дозиметрист"), {}},
        {{QStringLiteral("д"), QStringLiteral("о"), QStringLiteral("<BS>")}, QStringLiteral("Д"), QStringLiteral("Дефектоскопист"), {}},
        {{QStringLiteral("<BS>")}, QString(), QStringLiteral("-"), {}},
        {{QStringLiteral("д"), QStringLiteral("Ё")}, QStringLiteral("Д"), QStringLiteral("Дефектоскопист"), {refused}},
        {{QStringLiteral("ё")}, QString(), QStringLiteral("-"), {refused}},
        {{QStringLiteral("1")}, QString(), QStringLiteral("-"), {refused}},
        {{QStringLiteral("д"), QStringLiteral("q")}, QStringLiteral("Д"), QStringLiteral("Дефектоскопист"), {latin}},
        {{QStringLiteral("Z")}, QString(), QStringLiteral("-"), {latin}},
        {{QStringLiteral("д"), QStringLiteral("<DEL>  дози ")}, QStringLiteral("Дози"), QStringLiteral("Дозиметрист"), {}},
        // The seek compares the first 32 characters: a longer text still finds its name.
        {{QStringLiteral("<DEL>") + longName.left(40)}, longName.left(40), longName, {}},
    };
    for (const Case& c : cases) {
        FakeList list;
        ClassifierSearch search([&](const QString& prefix) { return list.seek(prefix); });
        QList<QStringList> shown;
        for (const QString& key : c.keys)
            shown.append(press(search, key));
        const std::string name = c.keys.join(u'|').toStdString();
        EXPECT_EQ(search.text(), c.text) << name;
        EXPECT_EQ(list.current(), c.standsOn) << name;
        EXPECT_EQ(shown, c.shown) << name;
    }
}

TEST(ClassifierSearch, TakesTheSixtyFourLettersOfWindows1251)
{
    int letters = 0;
    for (char16_t c = 0x0400; c < 0x0460; ++c)
        letters += ClassifierSearch::isLetter(QChar(c));
    EXPECT_EQ(letters, 64);
    EXPECT_FALSE(ClassifierSearch::isLetter(QChar(u'Ё')));
    EXPECT_FALSE(ClassifierSearch::isLetter(QChar(u'ё')));
    EXPECT_TRUE(ClassifierSearch::isLetter(QChar(u'А')));
    EXPECT_TRUE(ClassifierSearch::isLetter(QChar(u'я')));
}

TEST(ChoiceLists, ATextGivesTheCodeOfItsEntryAndAnyOtherTextZero)
{
    struct Case {
        const ChoiceList& list;
        QString text;
        QString code;
    };
    const Case cases[] = {
        {arrf10(), QStringLiteral("Руководители"), QStringLiteral("1")},
        {arrf10(), QStringLiteral("Другие служащие"), QStringLiteral("3")},
        {arrf11(), QStringLiteral("Вице-"), QStringLiteral("01")},
        {arrf11(), QStringLiteral("Первый"), QStringLiteral("09")},
        {arrf11(), QStringLiteral("Старший помощник"), QStringLiteral("14")},
        {arrf11(), QStringLiteral("Первый помощник"), QStringLiteral("15")},
        {arrf11(), QStringLiteral("Сменный помощник"), QStringLiteral("20")},
        {arrf11(), QStringLiteral("Горный"), QStringLiteral("25")},
        {arrf12(), QStringLiteral("Первая"), QStringLiteral("1")},
        {arrf12(), QStringLiteral("Высшая"), QStringLiteral("7")},
        // Whole texts are compared, and the code of no entry is one character in every list.
        {arrf11(), QStringLiteral("Первый "), QStringLiteral("0")},
        {arrf11(), QStringLiteral("Перв"), QStringLiteral("0")},
        {arrf10(), QStringLiteral("руководители"), QStringLiteral("0")},
        {arrf12(), QString(), QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.list.codeOf(c.text), c.code) << c.text.toStdString();
        EXPECT_EQ(c.list.nameOf(c.code), c.code == u"0" ? QString() : c.text) << c.text.toStdString();
    }
}

TEST(PostCodes, AreReadBackByTheirLength)
{
    struct Case {
        QString cod_f;
        QString category;
        bool derivative;
        QString choice;
    };
    const Case cases[] = {
        {QStringLiteral("20001323411214"), QStringLiteral("2"), true, QStringLiteral("14")},
        {QStringLiteral("2000132341127"), QStringLiteral("2"), false, QStringLiteral("7")},
        // A derivative typed as no entry: 13 characters, read as the class "0".
        {QStringLiteral("2000132341120 "), QStringLiteral("2"), false, QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        const PostCodeParts parts = readPostCode(c.cod_f);
        EXPECT_EQ(parts.category, c.category) << c.cod_f.toStdString();
        EXPECT_EQ(parts.derivative, c.derivative) << c.cod_f.toStdString();
        EXPECT_EQ(parts.choice, c.choice) << c.cod_f.toStdString();
    }
    EXPECT_EQ(splitCode(QStringLiteral("200013")), QStringLiteral("2 0001 3"));
}

} // namespace
} // namespace territorial::test
