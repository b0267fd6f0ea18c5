#include "working_passport.h"

#include "territorial/passport/conclusion.h"
#include "territorial/shell/catalogue.h"

#include "dbf/table.h"

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

QStringList linesOf(const QString& text)
{
    EXPECT_TRUE(text.endsWith(u'\r'));
    EXPECT_FALSE(text.contains(u'\n'));
    QStringList lines = text.split(u'\r');
    lines.removeLast(); // after the last line's end
    return lines;
}

QStringList plan()
{
    return {QString(), QStringLiteral(" Необходимо предусмотреть в 2008 году выполнение следующих мероприятий:"), QString()};
}

TEST(DraftedConclusion, OtherOrganisationQuotesItsStaffZoneAndAccidents)
{
    ConclusionFigures f;
    f.year = QStringLiteral("2007");
    f.prs_a6 = 1;
    f.prs_b7 = 1;
    f.pers_a = 3;
    f.pers_b = 1;
    f.col_a = 0.015;
    f.col_b = 0.005;
    f.popl = 1000;
    f.col_popl = 2;
    f.popl_1 = 3;
    f.procedures = 500; // a medical organisation's figure: not read here
    f.accidents = {{QDate(2007, 3, 5), QStringLiteral("Пролив раствора")}, {QDate(), QStringLiteral("Потеря источника")}};

    const QStringList lines = linesOf(generatedConclusion(f));
    const QStringList expected = QStringList{
        QStringLiteral(" Информация, содержащаяся в радиационно-гигиеническом паспорте за 2007 год, (не) достоверна."),
        QStringLiteral(" Радиационная обстановка на территории организации в отчетном году удовлетворительная "
                       "(нормальная/неудовлетворительная)."),
        QStringLiteral(" В отчетном году в организации отмечено             2.000 случаев превышений основных дозовых "
                       "пределов для персонала"),
        QStringLiteral(" В отчетном году отмечено             3.000 случаев превышений основных дозовых пределов для "
                       "населения зоны наблюдения за счет деятельности организации"),
        QString(),
        QStringLiteral(" В отчетном году на предприятии произошли следующие аварии и происшествия:"),
        QStringLiteral("Дата:   05.03.2007 ;  краткое описание: Пролив раствора"),
        QStringLiteral("Дата: - не указана;  краткое описание: Потеря источника"),
        QString(),
        QStringLiteral(" Радиационные риски за счет деятельности организации в отчетном году составляют:"),
        // Staff: 0.02 man-Sv over 4 persons; public: 2 man-Sv over 1000 persons.
        QStringLiteral("  -- индивидуальный риск для персонала           0.00028 случаев в год;"),
        QStringLiteral("  -- индивидуальный риск для населения           0.00015 случаев в год;"),
        QStringLiteral("  -- коллективный     риск для персонала           0.00112 случаев в год;"),
        QStringLiteral("  -- коллективный     риск для населения             0.146 случаев в год;"),
    } + plan();
    ASSERT_EQ(lines.size(), expected.size() + 9);
    EXPECT_EQ(lines.mid(0, expected.size()), expected);

    const QStringList items = lines.mid(expected.size());
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(items[i].startsWith(QStringLiteral("  %1. ").arg(i + 1))) << items[i].toStdString();
    EXPECT_TRUE(items[3].contains(QStringLiteral("территориальное управление Тормидан")));
    EXPECT_FALSE(items[4].endsWith(u'.'));
    EXPECT_TRUE(items[6].contains(QStringLiteral("территориальным управлением Тормидан")));
    EXPECT_TRUE(items[7].contains(QStringLiteral("группы \"А\"")));
    EXPECT_TRUE(items[8].contains(QStringLiteral("№1-ДОЗ, №2-ДОЗ и №3-ДОЗ")));
}

TEST(DraftedConclusion, MedicalOrganisationWithoutStaffQuotesItsPatients)
{
    ConclusionFigures f;
    f.year = QStringLiteral("2005");
    f.medical = true;
    f.popl = 1000; // the zone's public is not a medical organisation's
    f.col_popl = 2;
    f.procedures = 100;
    f.sum_dos = 1;

    const QStringList lines = linesOf(generatedConclusion(f));
    const QStringList expected = QStringList{
        QStringLiteral(" Информация, содержащаяся в радиационно-гигиеническом паспорте за 2005 год, (не) достоверна."),
        QStringLiteral(" Радиационная обстановка на территории организации в отчетном году удовлетворительная "
                       "(нормальная/неудовлетворительная)."),
        QStringLiteral(" Превышений основных дозовых пределов в отчетном году в организации не отмечено."),
        QString(),
        QStringLiteral(" Радиационные риски за счет деятельности организации в отчетном году составляют:"),
        QStringLiteral("  -- индивидуальный риск для персонала             0.0   случаев в год;"),
        QStringLiteral("  -- индивидуальный риск для населения           0.00073 случаев в год;"),
        QStringLiteral("  -- коллективный     риск для персонала             0.0   случаев в год;"),
        QStringLiteral("  -- коллективный     риск для населения             0.073 случаев в год;"),
        QString(),
        QStringLiteral(" Необходимо предусмотреть в 2006 году выполнение следующих мероприятий:"),
        QString(),
    };
    ASSERT_EQ(lines.size(), expected.size() + 9);
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
}

TEST(DraftedConclusion, ExcessLinesByTheCounts)
{
    struct Case {
        const char* what;
        double prs_a6, prs_b6, popl_1;
        bool staff, publicExcess, none;
    };
    const Case cases[] = {
        {"no excess", 0, 0, 0, false, false, true},
        {"two staff members", 1, 1, 0, true, false, false},
        {"the public only", 0, 0, 1, false, true, false},
        // A count below one (a corrected figure) says both.
        {"half a person of the public", 0, 0, 0.5, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConclusionFigures f;
        f.year = QStringLiteral("2007");
        f.prs_a6 = c.prs_a6;
        f.prs_b6 = c.prs_b6;
        f.popl_1 = c.popl_1;
        const QString text = generatedConclusion(f);
        EXPECT_EQ(text.contains(QStringLiteral("для персонала\r")), c.staff);
        EXPECT_EQ(text.contains(QStringLiteral("за счет деятельности организации\r")), c.publicExcess);
        EXPECT_EQ(text.contains(QStringLiteral(" Превышений основных дозовых пределов")), c.none);
        EXPECT_FALSE(text.contains(QStringLiteral("аварии и происшествия")));
    }
}

class ConclusionFiguresOfAPassport : public WorkingPassport {};

TEST_F(ConclusionFiguresOfAPassport, TablesOfSectionsNotShippedYetCountAsEmpty)
{
    work(QStringLiteral("05bXWmp00001"), false, {{QStringLiteral("prs_a7"), 2}, {QStringLiteral("col_b"), 0.25}});
    const shared::Catalogue catalogue = catalogueOf(folder.dbf());
    dbf::Table common = catalogue.openTable(u"common");
    ASSERT_TRUE(common.seek(state.gcstrf));
    const ConclusionFigures f = conclusionFigures(catalogue, common, state.gnyearw, state.gccodpr, true);
    EXPECT_EQ(f.prs_a7, 2);
    EXPECT_EQ(f.col_b, 0.25);
    EXPECT_EQ(f.popl_1, 0);
    EXPECT_EQ(f.procedures, 0);
    EXPECT_TRUE(f.accidents.isEmpty());
}

TEST_F(ConclusionFiguresOfAPassport, ReadsOnlyThisPassportsRowsInTheirTablesOrder)
{
    const QString other = QStringLiteral("05bXWmp00002");
    work(QStringLiteral("05bXWmp00001"));
    using dbf::Field;
    addTable(QStringLiteral("dose_c"), QStringLiteral("year+cod"),
             {{QStringLiteral("year"), 'C', 4}, {QStringLiteral("cod"), 'C', 12}, {QStringLiteral("popl"), 'N', 10},
              {QStringLiteral("col_popl"), 'N', 12, 6}, {QStringLiteral("popl_1"), 'N', 10}});
    addTable(QStringLiteral("accident"), QStringLiteral("year+cod"),
             {{QStringLiteral("year"), 'C', 4}, {QStringLiteral("cod"), 'C', 12}, {QStringLiteral("date"), 'D', 8},
              {QStringLiteral("extract"), 'M', 10}});
    QList<Field> summary = {{QStringLiteral("year"), 'C', 4}, {QStringLiteral("cod"), 'C', 12}};
    for (int i = 1; i <= 6; ++i)
        summary.append({QStringLiteral("fpr_%1").arg(i), 'N', 10});
    summary.append({QStringLiteral("sum_dos"), 'N', 20, 10});
    addTable(QStringLiteral("met_dosf"), QStringLiteral("year+cod"), summary);

    const auto row = [](const QString& cod, QVariantMap values) {
        values.insert(QStringLiteral("year"), QStringLiteral("2007"));
        values.insert(QStringLiteral("cod"), cod);
        return values;
    };
    append(QStringLiteral("dose_c"), row(other, {{QStringLiteral("popl_1"), 9}}));
    append(QStringLiteral("dose_c"), row(state.gccodpr, {{QStringLiteral("popl"), 40}, {QStringLiteral("col_popl"), 0.5},
                                                         {QStringLiteral("popl_1"), 1}}));
    append(QStringLiteral("accident"), row(other, {{QStringLiteral("extract"), QStringLiteral("чужая")}}));
    append(QStringLiteral("accident"), row(state.gccodpr, {{QStringLiteral("extract"), QStringLiteral("первая\r\n")}}));
    append(QStringLiteral("accident"), row(state.gccodpr, {{QStringLiteral("date"), QDate(2007, 1, 2)}}));
    append(QStringLiteral("met_dosf"), row(state.gccodpr, {{QStringLiteral("fpr_1"), 10}, {QStringLiteral("fpr_6"), 5},
                                                           {QStringLiteral("sum_dos"), 0.125}}));

    const shared::Catalogue catalogue = catalogueOf(folder.dbf());
    dbf::Table common = catalogue.openTable(u"common");
    ASSERT_TRUE(common.seek(state.gcstrf));
    for (bool medical : {true, false}) {
        SCOPED_TRACE(medical);
        const ConclusionFigures f = conclusionFigures(catalogue, common, state.gnyearw, state.gccodpr, medical);
        EXPECT_EQ(f.popl, 40);
        EXPECT_EQ(f.col_popl, 0.5);
        EXPECT_EQ(f.popl_1, 1);
        ASSERT_EQ(f.accidents.size(), 2);
        EXPECT_EQ(f.accidents[0].extract, QStringLiteral("первая"));
        EXPECT_FALSE(f.accidents[0].date.isValid());
        EXPECT_EQ(f.accidents[1].date, QDate(2007, 1, 2));
        EXPECT_EQ(f.procedures, medical ? 15 : 0);
        EXPECT_EQ(f.sum_dos, medical ? 0.125 : 0);
    }
}

} // namespace
} // namespace territorial::test
