#include "report/template.h"

#include "report_fixture.h"

#include <gtest/gtest.h>

using report::Template;

namespace {

QString render(const QString& html)
{
    const MemoryTables tables = MemoryTables::sample();
    return Template::fromText(html, QStringLiteral("dbf\\t.sab")).render(tables.loader());
}

struct Filled {
    const char* what;
    const char16_t* html;
    const char16_t* expected;
};

class TemplateFills : public testing::TestWithParam<Filled> {};

TEST_P(TemplateFills, GivesTheText)
{
    EXPECT_EQ(render(QString::fromUtf16(GetParam().html)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Tags, TemplateFills, testing::Values(
    Filled{"header field, escaped, trailing blanks cut", u"<p>{{dos3_0p.name}}</p>",
           u"<p>ООО &quot;Рентген&quot; &amp; &lt;Ко&gt;</p>"},
    Filled{"field names ignore case", u"{{DOS3_0P.Year}}", u"2006"},
    Filled{"date as dd.mm.yyyy", u"{{dos3_0p.date_in}}", u"05.03.2007"},
    Filled{"number with the field's decimals", u"{{dos3_0p.col_a}}", u"1.2500"},
    Filled{"explicit decimals round halves away from zero", u"{{#person_p}}{{dose:2}} {{dose:1}} {{dose:0}};{{/person_p}}",
           u"2.68 2.7 3;0.00 0.0 0;"},
    Filled{"rows in stored order", u"{{#person_p}}[{{fio}}]{{/person_p}}", u"[Иванов И.И.][Петров П.П.]"},
    Filled{"qualified field inside its own section reads the current row",
           u"{{#person_p}}{{person_p.fio}},{{/person_p}}", u"Иванов И.И.,Петров П.П.,"},
    Filled{"qualified field elsewhere reads the first row", u"{{person_p.fio}}", u"Иванов И.И."},
    Filled{"logical as the template says", u"{{#person_p}}{{#idk}}да{{/idk}}{{^idk}}нет{{/idk}} {{/person_p}}",
           u"да нет "},
    Filled{"logical value prints да/нет", u"{{#person_p}}{{idk}}{{/person_p}}", u"данет"},
    Filled{"section of a table with no rows is left out, its inverse shown",
           u"{{#empty_p}}x{{/empty_p}}{{^empty_p}}нет данных{{/empty_p}}", u"нет данных"},
    Filled{"header table outside its section inside another table's rows",
           u"{{#person_p}}{{dos3_0p.year}}{{/person_p}}", u"20062006"},
    Filled{"section on a number shows when it is not zero", u"{{#person_p}}{{#dose}}+{{/dose}}{{^dose}}-{{/dose}}{{/person_p}}",
           u"+-"},
    Filled{"a table's row test shows once", u"{{#person_p?}}<table>{{/person_p?}}{{#empty_p?}}x{{/empty_p?}}{{^empty_p?}}пусто{{/empty_p?}}",
           u"<table>пусто"},
    Filled{"comments vanish", u"a{{! note }}b", u"ab"}));

struct Refused {
    const char* what;
    const char16_t* html;
    const char16_t* message; // part of the message
};

class TemplateRefuses : public testing::TestWithParam<Refused> {};

TEST_P(TemplateRefuses, NamesTheFault)
{
    try {
        render(QString::fromUtf16(GetParam().html));
        FAIL() << "rendered";
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.message().startsWith(u"Шаблон dbf\\t.sab: ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf16(GetParam().message))) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, TemplateRefuses, testing::Values(
    Refused{"missing table", u"{{#staff_p}}{{fio}}{{/staff_p}}", u"нет таблицы печати staff_p"},
    Refused{"missing table of a qualified field", u"{{staff_p.fio}}", u"нет таблицы печати staff_p"},
    Refused{"missing field", u"{{dos3_0p.adres}}", u"в таблице dos3_0p нет поля adres"},
    // The rows of an empty table never render, yet the fault is found.
    Refused{"missing field in the section of an empty table", u"{{#empty_p}}{{dose}}{{/empty_p}}",
            u"в таблице empty_p нет поля dose"},
    Refused{"missing field behind a false section", u"{{#person_p}}{{^idk}}{{fio}}{{/idk}}{{#idk}}{{nom}}{{/idk}}{{/person_p}}",
            u"в таблице person_p нет поля nom"},
    Refused{"neither field nor table", u"{{#person_p}}{{#gone}}{{/gone}}{{/person_p}}",
            u"нет ни поля gone в таблице person_p, ни таблицы печати gone"},
    Refused{"row test of a missing table", u"{{#staff_p?}}{{/staff_p?}}", u"нет таблицы печати staff_p"},
    Refused{"bare field outside a section", u"{{fio}}", u"вне секции таблицы"},
    Refused{"decimals on a text", u"{{dos3_0p.name:2}}", u"нечислового поля name"},
    Refused{"bad decimals", u"{{#person_p}}{{dose:x}}{{/person_p}}", u"число знаков"},
    Refused{"wrong closing tag", u"{{#person_p}}{{/dos3_0p}}", u"закрывает не ту секцию"},
    Refused{"unclosed section", u"{{#person_p}}", u"не закрыта"},
    Refused{"unclosed tag", u"<p>{{dos3_0p.name</p>", u"не закрыт"},
    Refused{"unescaped output", u"{{{dos3_0p.name}}}", u"без экранирования"},
    Refused{"partials", u"{{> other}}", u"не поддерживается"},
    Refused{"fault is placed by line", u"<p>\n\n{{dos3_0p.nope}}", u"строка 3"}));

TEST(TemplateLoad, MissingFileIsNamed)
{
    try {
        Template::load(QStringLiteral("/nonexistent/f1_dos1p.sab"), QStringLiteral("dbf\\f1_Dos1p.sab"));
        FAIL() << "loaded";
    } catch (const report::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Не найден шаблон отчета dbf\\f1_Dos1p.sab"));
    }
}

TEST(TemplateText, MemoLinesBecomeBreaks)
{
    // CR LF of a typed text, a lone CR of a joined list; the last line end adds nothing.
    for (const char16_t* stored : {u"первая\r\nвторая", u"первая\rвторая\r", u"первая\nвторая\r\n"}) {
        MemoryTables tables;
        tables.add({QStringLiteral("dos3_0p"), {{QStringLiteral("p_4"), 'M', 10, 0}}, {{QString::fromUtf16(stored)}}});
        EXPECT_EQ(Template::fromText(QStringLiteral("{{dos3_0p.p_4}}"), QStringLiteral("t")).render(tables.loader()),
                  QStringLiteral("первая<br/>вторая"))
            << QString::fromUtf16(stored).toStdString();
    }
}

} // namespace
