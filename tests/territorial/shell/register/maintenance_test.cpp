#include "register_fixture.h"

#include "territorial/shell/register/maintenance.h"

#include "kit/program_folder.h"
#include "kit/report_library.h"

namespace territorial::test {
namespace {

using dbf::Field;

class Maintenance : public RegisterFixture {
protected:
    QStringList column(const QString& table, const char* field) const
    {
        QStringList values;
        for (const QVariantMap& row : rows(table))
            values << row.value(QString::fromLatin1(field)).toString().trimmed();
        return values;
    }
    QStringList wrkColumn(const QString& table, const char* field) const
    {
        return column(QStringLiteral("../wrk/") + table, field);
    }
    void setCommonTypes(const QStringList& types)
    {
        dbf::Table common = dbf::Table::open(path(QStringLiteral("common")));
        common.zap();
        for (const QString& t : types)
            common.append({{QStringLiteral("year"), QStringLiteral("2007")}, {QStringLiteral("type"), t}});
    }
};

TEST_F(Maintenance, SortedCopyOfTheCatalogueThenNumbered)
{
    QList<Field> fields = dbf::Table::open(path(QStringLiteral("f_tableD"))).fields();
    fields.append({QStringLiteral("nom"), 'C', 3});
    dbf::Table::create(wrk() + QStringLiteral("/f_f.dbf"), fields).append({{QStringLiteral("file_n"), QStringLiteral("stale")}});

    for (int run = 0; run < 2; ++run) {
        wrk07(dbf(), wrk());
        EXPECT_EQ(wrkColumn(QStringLiteral("f_f"), "file_n"),
                  (QStringList{QStringLiteral("all_org2"), QStringLiteral("common"), QStringLiteral("f_tableD"),
                               QStringLiteral("person"), QStringLiteral("w_type")}));
    }
    EXPECT_EQ(wrkColumn(QStringLiteral("f_f"), "file_i")[1], QStringLiteral("year+cod"));
    wrk08(wrk());
    EXPECT_EQ(wrkColumn(QStringLiteral("f_f"), "nom"),
              (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("004"),
                           QStringLiteral("005")}));
}

TEST_F(Maintenance, SortedCopyLeavesOutMemosAndFieldsTheSourceLacks)
{
    const QList<Field> key{{QStringLiteral("year"), 'C', 4}, {QStringLiteral("cod"), 'C', 12}};
    dbf::Table source = dbf::Table::create(path(QStringLiteral("met_dosf")),
                                           key + QList<Field>{{QStringLiteral("sum_pr"), 'N', 10},
                                                              {QStringLiteral("memo"), 'M', 10}});
    source.append({{QStringLiteral("year"), QStringLiteral("2007")}, {QStringLiteral("cod"), QStringLiteral("b")},
                   {QStringLiteral("sum_pr"), 7}, {QStringLiteral("memo"), QStringLiteral("x")}});
    source.append({{QStringLiteral("year"), QStringLiteral("2006")}, {QStringLiteral("cod"), QStringLiteral("a")},
                   {QStringLiteral("sum_pr"), 3}});
    source.close();
    dbf::Table::create(wrk() + QStringLiteral("/f_f2.dbf"),
                       key + QList<Field>{{QStringLiteral("sum_pr"), 'N', 10}, {QStringLiteral("memo"), 'M', 10},
                                          {QStringLiteral("extra"), 'C', 5}});
    wrk18(dbf(), wrk());
    wrk18(dbf(), wrk());
    EXPECT_EQ(wrkColumn(QStringLiteral("f_f2"), "cod"), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(wrkColumn(QStringLiteral("f_f2"), "sum_pr"), (QStringList{QStringLiteral("3"), QStringLiteral("7")}));
    EXPECT_EQ(wrkColumn(QStringLiteral("f_f2"), "memo"), (QStringList{QString(), QString()}));
    EXPECT_EQ(wrkColumn(QStringLiteral("f_f2"), "extra"), (QStringList{QString(), QString()}));
}

TEST_F(Maintenance, KindsOfOrganisationToTheCurrentTextsAndStableOnASecondRun)
{
    const QList<QPair<QString, QString>> cases{
        {QStringLiteral("медучреждение"), QStringLiteral("медучреждения")},
        {QStringLiteral("  научное или учебное учреждение (вуз)"), QStringLiteral("научные и учебные")},
        {QStringLiteral("промышленная"), QStringLiteral("промышленные")},
        {QStringLiteral("геологоразведочная"), QStringLiteral("геологоразведочные и добывающие")},
        {QStringLiteral("таможня"), QStringLiteral("таможенные")},
        {QString(), QStringLiteral("прочие")},
        {QStringLiteral("транспорт"), QStringLiteral("прочие")},
        {QStringLiteral("медучреждения"), QStringLiteral("медучреждения")},
        {QStringLiteral("научные и учебные"), QStringLiteral("научные и учебные")},
        {QStringLiteral("промышленные"), QStringLiteral("промышленные")},
        {QStringLiteral("геологоразведочные и добывающие"), QStringLiteral("геологоразведочные и добывающие")},
        {QStringLiteral("таможенные"), QStringLiteral("таможенные")},
        {QStringLiteral("прочие"), QStringLiteral("прочие")},
    };
    QStringList stored, expected;
    for (const auto& [from, to] : cases) {
        stored << from;
        expected << to;
    }
    setCommonTypes(stored);
    wrk10(dbf());
    EXPECT_EQ(column(QStringLiteral("common"), "type"), expected);
    wrk10(dbf());
    EXPECT_EQ(column(QStringLiteral("common"), "type"), expected);
}

TEST_F(Maintenance, KindsOfWorkAndEquipmentNames)
{
    dbf::Table w = dbf::Table::open(path(QStringLiteral("w_type")));
    for (const char16_t* t : {u"обращение с радионуклидными отходами", u"другие работы", u"прочее", u"дефектоскопия"})
        w.append({{QStringLiteral("type"), QString::fromUtf16(t)}});
    w.close();
    dbf::Table e = dbf::Table::create(path(QStringLiteral("w_equipm")), {{QStringLiteral("name"), 'C', 80}});
    for (const char16_t* t : {u"Закрытые источники излучения", u"Рентгеновские медицинские диагностические аппараты",
                              u"Гамма-дефектоскопы"})
        e.append({{QStringLiteral("name"), QString::fromUtf16(t)}});
    e.close();

    wrk11(dbf());
    wrk12(dbf());
    EXPECT_EQ(column(QStringLiteral("w_type"), "type"),
              (QStringList{QStringLiteral("обращение с радиоактивными отходами"), QStringLiteral("прочее"),
                           QStringLiteral("прочее"), QStringLiteral("дефектоскопия")}));
    EXPECT_EQ(column(QStringLiteral("w_equipm"), "name"),
              (QStringList{QStringLiteral("Закрытые радионуклидные источники"),
                           QStringLiteral("Рентгеновские медицинские аппараты"), QStringLiteral("Гамма-дефектоскопы")}));
}

TEST_F(Maintenance, ShortNamesOf2005IntoTheCards)
{
    addPassport(QStringLiteral("2005"), QStringLiteral("05bXWmp00001"), QStringLiteral("Больница"));
    addPassport(QStringLiteral("2006"), QStringLiteral("05bXWmp00001"), QStringLiteral("Больница"));
    addRow(QStringLiteral("all_org2"), {{QStringLiteral("year"), QStringLiteral("2005")},
                                        {QStringLiteral("cod"), QStringLiteral("05bXWcp00009")},
                                        {QStringLiteral("s_name"), QStringLiteral("Без карточки")}});
    {
        dbf::Table common = dbf::Table::open(path(QStringLiteral("common")));
        for (bool ok = common.first(); ok; ok = common.next())
            common.setValue(u"s_name", QStringLiteral("старое"));
    }
    wrk09(dbf());
    EXPECT_EQ(column(QStringLiteral("common"), "s_name"), (QStringList{QStringLiteral("Больница"), QStringLiteral("старое")}));
    EXPECT_EQ(rows(QStringLiteral("common")).size(), 2);
}

TEST_F(Maintenance, BandCountsThatDoNotAddUpIn2004)
{
    struct Row {
        QString year;
        QString cod;
        int persA, bandA, persB, bandB;
    };
    const Row data[] = {
        {QStringLiteral("2004"), QStringLiteral("05bXWmp00001"), 3, 3, 2, 2},
        {QStringLiteral("2004"), QStringLiteral("05bXWmp00002"), 3, 2, 2, 1},
        {QStringLiteral("2004"), QStringLiteral("05bXWmp00003"), 3, 3, 2, 5},
        {QStringLiteral("2005"), QStringLiteral("05bXWmp00004"), 3, 0, 2, 0},
    };
    for (const Row& r : data) {
        addRow(QStringLiteral("common"), {{QStringLiteral("year"), r.year},    {QStringLiteral("cod"), r.cod},
                                          {QStringLiteral("s_name"), r.cod.right(1)},
                                          {QStringLiteral("pers_a"), r.persA}, {QStringLiteral("prs_a1"), r.bandA},
                                          {QStringLiteral("pers_b"), r.persB}, {QStringLiteral("prs_b7"), r.bandB}});
    }
    QList<QStringList> shown;
    wrk02(dbf(), [&](const QStringList& lines) { shown << lines; });
    EXPECT_EQ(shown, (QList<QStringList>{
                         {QStringLiteral("A  -  "), QStringLiteral("05bXWmp00002"), QStringLiteral("2")},
                         {QStringLiteral("B  -  "), QStringLiteral("05bXWmp00002"), QStringLiteral("2")},
                         {QStringLiteral("B  -  "), QStringLiteral("05bXWmp00003"), QStringLiteral("3")},
                     }));
}

TEST_F(Maintenance, OfficeDetailsOf2004)
{
    for (const QString& year : {QStringLiteral("2004"), QStringLiteral("2005")})
        addRow(QStringLiteral("common"), {{QStringLiteral("year"), year}, {QStringLiteral("okdp"), QStringLiteral("85.1")},
                                          {QStringLiteral("city"), QStringLiteral("Орёл")}});
    wrk01(dbf());
    EXPECT_EQ(column(QStringLiteral("common"), "okdp"), (QStringList{QString(), QStringLiteral("85.1")}));
    EXPECT_EQ(column(QStringLiteral("common"), "city"), (QStringList{QStringLiteral("Тула"), QStringLiteral("Орёл")}));
    EXPECT_EQ(column(QStringLiteral("common"), "region"), (QStringList{QStringLiteral("Тула"), QString()}));
}

TEST_F(Maintenance, ReportDialogWithoutTheLibrarySaysSo)
{
    QStringList said;
    kit::ReportLibrary reports(kit::ProgramFolder(dir_.path()), [&](const QStringList& lines) { said << lines; });
    wrk_pr7(reports);
    EXPECT_FALSE(said.isEmpty());
    EXPECT_FALSE(reports.isBound());
}

} // namespace
} // namespace territorial::test
