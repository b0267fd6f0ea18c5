#include "working_passport.h"

#include "scripted_prompts.h"
#include "shared/person_print.h"
#include "territorial/form1dose/f1_print.h"

#include "../../report/pdf_text.h"

#include "dbf/table.h"
#include "kit/program_folder.h"
#include "kit/report_library.h"
#include "shared/catalogue.h"

#include <QFile>

namespace territorial::test {
namespace {

using testing_support::ScriptedPrompts;

const QString cod = QStringLiteral("05bXWcp00001");

TEST(DoseText, MarksTheMissingDoseAndWritesTwoDecimals)
{
    const std::pair<double, const char*> cases[] = {{-1, "-1"},      {0, "0"},       {-0.5, "0"},
                                                    {-2, "0"},       {0.004, "0.00"}, {1.5, "1.50"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(shared::doseText(value), QString::fromLatin1(text)) << value;
}

class F1Print : public WorkingPassport {
protected:
    void member(const QString& num, const QString& name, QVariantMap extra)
    {
        extra.insert(QStringLiteral("year"), state.gnyearw);
        extra.insert(QStringLiteral("cod"), cod);
        extra.insert(QStringLiteral("num"), num);
        extra.insert(QStringLiteral("name"), name);
        append(QStringLiteral("person"), extra);
    }
    void equivalent(const QString& num, double lens, double skin, double hands)
    {
        append(QStringLiteral("pers_ekv"), {{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), cod},
                                            {QStringLiteral("num"), num}, {QStringLiteral("d_ekv11"), lens},
                                            {QStringLiteral("d_ekv12"), skin}, {QStringLiteral("d_ekv13"), hands}});
    }
    // The printed rows as "nom|name|organ|d_eqvs".
    QStringList printed(StaffLayout layout) const
    {
        dbf::Table person_p = dbf::Table::open(folder.file(QStringLiteral("person_p.dbf")));
        person_p.zap();
        dbf::Table person = shared::Catalogue(folder.dbf(), QStringLiteral("f_tableD")).openTable(u"person");
        fillStaffPrint(person_p, person, folder.dbf(), state, layout);
        QStringList rows;
        for (bool ok = person_p.first(); ok; ok = person_p.next())
            rows.append(QStringList{person_p.trimmedText(u"nom"), person_p.trimmedText(u"name"),
                                    person_p.trimmedText(u"organ"), person_p.trimmedText(u"d_eqvs")}
                            .join(u'|'));
        return rows;
    }
    void staff()
    {
        member(QStringLiteral("00001"), QStringLiteral("Алексеев"),
               {{QStringLiteral("idk_ext"), true}, {QStringLiteral("sex"), QStringLiteral("1")},
                {QStringLiteral("d_ext"), 0.004}, {QStringLiteral("date_bd"), QDate(1970, 2, 3)},
                {QStringLiteral("d_eqv12"), 7}});
        member(QStringLiteral("00002"), QStringLiteral("Борисова"), {}); // under no dose control
        member(QStringLiteral("00003"), QStringLiteral("Васильев"), {{QStringLiteral("ext_gr"), 1}});
        append(QStringLiteral("pers_1"), {{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), cod},
                                          {QStringLiteral("num"), QStringLiteral("00001")},
                                          {QStringLiteral("cod_f"), QStringLiteral("21234567890")}});
        equivalent(QStringLiteral("00001"), 0, 12.5, 30);
        equivalent(QStringLiteral("00003"), -1, 4, 0);
    }
};

TEST_F(F1Print, TheCurrentLayoutPrintsStaffUnderControlWithTheirEquivalentDoses)
{
    work(cod);
    staff();
    EXPECT_EQ(printed(StaffLayout::Current),
              (QStringList{QStringLiteral("1|Алексеев|2|12.50"), QStringLiteral("||3|30.00"),
                           QStringLiteral("2|Васильев|1|-1.00"), QStringLiteral("||2|4.00")}));
    dbf::Table person_p = dbf::Table::open(folder.file(QStringLiteral("person_p.dbf")));
    person_p.first();
    EXPECT_EQ(person_p.trimmedText(u"sexs"), QStringLiteral("М"));
    EXPECT_EQ(person_p.trimmedText(u"str_bd"), QStringLiteral("03.02.1970"));
    EXPECT_EQ(person_p.trimmedText(u"d_exts"), QStringLiteral("0.00"));
    EXPECT_EQ(person_p.trimmedText(u"d_ints"), QStringLiteral("0"));
    EXPECT_EQ(person_p.trimmedText(u"cod_f"), QStringLiteral("21234567890"));
    EXPECT_EQ(person_p.trimmedText(u"name_f"), QStringLiteral("-------"));
    person_p.goTo(3);
    EXPECT_EQ(person_p.trimmedText(u"cod_f"), QStringLiteral("-------"));
}

TEST_F(F1Print, TheEarlierLayoutPrintsEveryMemberWithHisOwnEquivalentDoses)
{
    work(cod);
    staff();
    EXPECT_EQ(printed(StaffLayout::Earlier),
              (QStringList{QStringLiteral("1|Алексеев|12|7.00"), QStringLiteral("2|Борисова|--|0"),
                           QStringLiteral("3|Васильев|--|0")}));
}

TEST_F(F1Print, AWrongCodeRefusesThePrintWithTheErrorLists)
{
    work(cod, false, {{QStringLiteral("okpo"), QStringLiteral(" 1234 ")}, {QStringLiteral("s_name"), QStringLiteral("ЗМ")}});
    staff();
    kit::ReportLibrary library(kit::ProgramFolder(folder.root()), [](const QStringList&) {});
    ScriptedPrompts prompts;
    prompts.answer(false).acknowledge();
    f1pr_new(state, folder.dbf(), library);
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].lines,
              (QStringList{QStringLiteral("Информация содержит ОШИБКИ!"), QString(), QStringLiteral("Показать ОШИБКИ?")}));
    EXPECT_EQ(prompts.shown()[1].lines,
              (QStringList{QStringLiteral("Печать ЗАПРЕЩЕНА!"), QString(), QStringLiteral("Устраните ОШИБКИ!")}));
    const QList<QVariantMap> okpo = folder.rows(QStringLiteral("comm_err"));
    ASSERT_EQ(okpo.size(), 1);
    EXPECT_EQ(okpo[0].value(QStringLiteral("okpo")).toString().trimmed(), QStringLiteral("1234"));
    EXPECT_EQ(okpo[0].value(QStringLiteral("nom")).toString().trimmed(), QStringLiteral("1"));
    // Every member is tested, the unprinted one too, in stored order.
    const QList<QVariantMap> numbers = folder.rows(QStringLiteral("pers_err"));
    ASSERT_EQ(numbers.size(), 3);
    EXPECT_EQ(numbers[1].value(QStringLiteral("name")).toString().trimmed(), QStringLiteral("Борисова"));
    EXPECT_EQ(numbers[2].value(QStringLiteral("nom")).toString(), QStringLiteral("     3"));
    EXPECT_EQ(numbers[2].value(QStringLiteral("cod")).toString(), cod);
    EXPECT_TRUE(folder.rows(QStringLiteral("person_p")).isEmpty());
}

TEST_F(F1Print, AValidPassportPrintsTheFormWithItsHeader)
{
    work(cod, false, {{QStringLiteral("okpo"), QStringLiteral("12345678")}, {QStringLiteral("name"), QStringLiteral("Завод")},
                      {QStringLiteral("s_name"), QStringLiteral("ЗМ")}, {QStringLiteral("city"), QStringLiteral("Тула")}});
    member(QStringLiteral("00001"), QStringLiteral("Алексеев"),
           {{QStringLiteral("idk_ext"), true}, {QStringLiteral("num_ins"), QStringLiteral("112-233-445 95")},
            {QStringLiteral("d_ext"), 1.5}});
    ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so"),
                            folder.file(kit::ReportLibrary::fileName())));
    QStringList said;
    kit::ReportLibrary library(kit::ProgramFolder(folder.root()), [&](const QStringList& lines) { said << lines; });
    ASSERT_TRUE(library.bind());
    const QString pdf = folder.root() + QStringLiteral("/f1.pdf");
    library.setPdfOutput(pdf);
    ScriptedPrompts prompts;
    f1pr_new(state, folder.dbf(), library);
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
    const QList<QVariantMap> header = folder.rows(QStringLiteral("dos3_0p"));
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header[0].value(QStringLiteral("name")).toString().trimmed(), QStringLiteral("Завод (ЗМ)"));
    EXPECT_EQ(header[0].value(QStringLiteral("adres")).toString().trimmed(), QStringLiteral("Тула,"));
    EXPECT_EQ(folder.rows(QStringLiteral("person_p")).size(), 1);
    const QString text = pdfText(pdf);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    EXPECT_TRUE(text.contains(u"Алексеев")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"1.50"));
    EXPECT_TRUE(text.contains(u"Завод (ЗМ)"));
}

} // namespace
} // namespace territorial::test
