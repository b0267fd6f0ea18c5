#include "org_folder.h"
#include "form_driver.h"
#include "scripted_prompts.h"

#include "organisation/catalogue.h"
#include "organisation/cntr_o1.h"
#include "organisation/org_register.h"
#include "organisation/state.h"
#include "organisation/year_checks.h"

#include "dbf/table.h"
#include "kit/report_library.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using organisation::YearChecks;
using Check = YearChecks::Check;
using org_testing::OrgFolder;
using org_testing::row;
using testing_support::ScriptedPrompts;

const QString year = QStringLiteral("2006");
const QString clinic = QStringLiteral("781iQmp00001");
const QString plant = QStringLiteral("781iQcp00002"); // archived

QString text(const QVariantMap& r, const char* field) { return r.value(QString::fromLatin1(field)).toString(); }

class YearChecksTest : public testing::Test {
protected:
    void SetUp() override
    {
        f.registerInstallation();
        f.append(QStringLiteral("all_org2"), row(year, clinic, {{QStringLiteral("s_name"), QStringLiteral("Поликлиника")}}));
        f.append(QStringLiteral("all_org2"), row(year, plant, {{QStringLiteral("s_name"), QStringLiteral("Завод")}, {QStringLiteral("arch"), true}}));
        f.append(QStringLiteral("all_org2"), row(year, QStringLiteral("781iQmp00003"), {{QStringLiteral("s_name"), QStringLiteral("Аптека")}}));
        f.append(QStringLiteral("common"), row(year, clinic, {{QStringLiteral("s_name"), QStringLiteral("Поликлиника")}, {QStringLiteral("okpo"), QStringLiteral("12345678")}}));
        f.append(QStringLiteral("common"), row(year, plant, {{QStringLiteral("s_name"), QStringLiteral("Завод")}, {QStringLiteral("okpo"), QStringLiteral("12345670")}}));
        // Аптека has no card.
    }

    void staff(const QString& cod, const QString& num, const QString& name, QVariantMap more = {}, const char* cod_f = nullptr) const
    {
        more.insert(QStringLiteral("num"), num);
        more.insert(QStringLiteral("name"), name);
        f.append(QStringLiteral("person"), row(year, cod, more));
        if (cod_f)
            f.append(QStringLiteral("pers_1"), row(year, cod, {{QStringLiteral("num"), num}, {QStringLiteral("cod_f"), QString::fromUtf8(cod_f)}}));
    }

    int run(Check check, int* examined = nullptr)
    {
        organisation::OrgRegister reg(f.dbf());
        reg.setYear(year);
        dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
        return YearChecks(f.dbf(), year, reg, common).run(check, [examined](int n) {
            if (examined)
                *examined = n;
        });
    }

    OrgFolder f;
};

TEST_F(YearChecksTest, OkpoCodesOfEveryOrganisationOfTheYearInTheRegistersOrder)
{
    EXPECT_EQ(run(Check::Okpo), 2);
    const auto list = f.rows(QStringLiteral("comm_err"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(text(list[0], "s_name").trimmed(), QStringLiteral("Аптека"));
    EXPECT_EQ(text(list[0], "okpo").trimmed(), QString()); // no card
    EXPECT_EQ(text(list[0], "nom"), QStringLiteral("   1"));
    EXPECT_EQ(text(list[1], "s_name").trimmed(), QStringLiteral("Завод"));
    EXPECT_EQ(text(list[1], "okpo").trimmed(), QStringLiteral("12345670"));
    EXPECT_EQ(text(list[1], "year").trimmed(), QString());
}

TEST_F(YearChecksTest, InsuranceNumbersAreStoredInTheirDisplayFormAndBadOnesListed)
{
    staff(clinic, QStringLiteral("00001"), QStringLiteral("Андреев"), {{QStringLiteral("num_ins"), QStringLiteral("11223344595")}});
    staff(plant, QStringLiteral("00001"), QStringLiteral("Борисов"), {{QStringLiteral("num_ins"), QStringLiteral("112 233 445 95")}});
    staff(clinic, QStringLiteral("00002"), QStringLiteral(" Нулев "), {{QStringLiteral("num_ins"), QStringLiteral("00000000000")}});
    f.append(QStringLiteral("person"), row(QStringLiteral("2005"), clinic, {{QStringLiteral("num_ins"), QStringLiteral("00000000000")}}));
    int examined = 0;
    EXPECT_EQ(run(Check::StaffNumbers, &examined), 1);
    EXPECT_EQ(examined, 3); // the year's rows only
    const auto staffRows = f.rows(QStringLiteral("person"));
    EXPECT_EQ(text(staffRows[0], "num_ins").trimmed(), QStringLiteral("112-233-445-95"));
    EXPECT_EQ(text(staffRows[1], "num_ins").trimmed(), QStringLiteral("112-233-445-95")); // archived too
    const auto list = f.rows(QStringLiteral("pers_err"));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(text(list[0], "name").trimmed(), QStringLiteral("Нулев"));
    EXPECT_EQ(text(list[0], "s_name").trimmed(), QStringLiteral("Поликлиника"));
    EXPECT_EQ(text(list[0], "num_ins").trimmed(), QStringLiteral("00000000000"));
    EXPECT_EQ(text(list[0], "nom"), QStringLiteral("     1"));
}

TEST_F(YearChecksTest, ProfessionCodesAreCleanedWhereValidAndListedWhereNot)
{
    const struct {
        const char* stored;
        const char* kept; // as stored afterwards
        bool finding;
    } cases[] = {
        {"21 23-49", "212349", false},
        {"2123\\49", "212349", false},
        {"212349--", "212349--", false}, // separators only at its end
        {"212340", "212340", true},
        {"", "", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        staff(clinic, QStringLiteral("%1").arg(n, 5, 10, QChar(u'0')), QStringLiteral("Сотрудник %1").arg(n), {}, c.stored);
    }
    staff(clinic, QStringLiteral("00099"), QStringLiteral("Без профессии"));
    int examined = 0;
    EXPECT_EQ(run(Check::ProfessionCodes, &examined), 2);
    EXPECT_EQ(examined, 5);
    const auto stored = f.rows(QStringLiteral("pers_1"));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(text(stored[i], "cod_f").trimmed(), QString::fromUtf8(cases[i].kept)) << cases[i].stored;
    const auto list = f.rows(QStringLiteral("cods_err"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(text(list[0], "cod_f").trimmed(), QStringLiteral("212340"));
    EXPECT_EQ(text(list[1], "name").trimmed(), QStringLiteral("Сотрудник 5"));
}

TEST_F(YearChecksTest, DoseChecksLookAtTheEffectiveDoseAloneAndShareTheirList)
{
    int n = 0;
    for (double dose : {0.0, 0.03, 0.04, 0.041, -1.0}) {
        ++n;
        staff(clinic, QStringLiteral("%1").arg(n, 5, 10, QChar(u'0')), QStringLiteral("Доза %1").arg(dose), {{QStringLiteral("d_sum"), dose}});
    }
    EXPECT_EQ(run(Check::LowDoses), 3);
    QStringList doses;
    for (const QVariantMap& r : f.rows(QStringLiteral("dose_err")))
        doses << text(r, "d_sum");
    EXPECT_EQ(doses, (QStringList{QStringLiteral("  0.00"), QStringLiteral("  0.03"), QStringLiteral("  0.04")}));

    EXPECT_EQ(run(Check::StaffWithoutDose), 1);
    const auto list = f.rows(QStringLiteral("dose_err"));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(text(list[0], "d_sum"), QStringLiteral(" -1.00"));
    EXPECT_EQ(text(list[0], "nom"), QStringLiteral("     1"));
    EXPECT_EQ(text(list[0], "s_name").trimmed(), QStringLiteral("Поликлиника"));
}

TEST_F(YearChecksTest, CitizensAreCheckedByCertificateOnlyAndForMissingDoses)
{
    f.append(QStringLiteral("person_a"), row(year, clinic, {{QStringLiteral("name"), QStringLiteral("Полис")}, {QStringLiteral("doc"), QStringLiteral("M")},
        {QStringLiteral("num_ins"), QStringLiteral("1")}}));
    f.append(QStringLiteral("person_a"), row(year, clinic, {{QStringLiteral("name"), QStringLiteral("Свидетельство")}, {QStringLiteral("doc"), QStringLiteral("G")},
        {QStringLiteral("num_ins"), QStringLiteral("11223344595")}, {QStringLiteral("d_sum"), -1.0}}));
    f.append(QStringLiteral("person_a"), row(year, clinic, {{QStringLiteral("name"), QStringLiteral("Плохой")}, {QStringLiteral("doc"), QStringLiteral("G")},
        {QStringLiteral("num_ins"), QStringLiteral("123")}}));
    int examined = 0;
    EXPECT_EQ(run(Check::CitizenNumbers, &examined), 1);
    EXPECT_EQ(examined, 2);
    EXPECT_EQ(text(f.rows(QStringLiteral("pers_err")).value(0), "name").trimmed(), QStringLiteral("Плохой"));
    EXPECT_EQ(text(f.rows(QStringLiteral("person_a")).value(1), "num_ins").trimmed(), QStringLiteral("112-233-445-95"));
    EXPECT_EQ(run(Check::CitizensWithoutDose), 1);
    EXPECT_EQ(text(f.rows(QStringLiteral("dose_err")).value(0), "name").trimmed(), QStringLiteral("Свидетельство"));
}

// The form: the progress box, the question, the header of the print; and a
// year without staff says so with its own line, its box left empty.
TEST_F(YearChecksTest, TheFormAsksBeforeItPrintsAndSaysWhenThereIsNoFinding)
{
    staff(clinic, QStringLiteral("00001"), QStringLiteral("Андреев"),
        {{QStringLiteral("d_sum"), 0.01}, {QStringLiteral("num_ins"), QStringLiteral("112-233-445-95")}});
    organisation::State state;
    state.gnyearw = year;
    state.name_ter = QStringLiteral("г. Санкт-Петербург");
    organisation::OrgRegister reg(f.dbf());
    reg.setYear(year);
    dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
    QStringList printed;
    kit::ReportLibrary reports(f.folder(), [&](const QStringList& lines) { printed << lines; });
    organisation::Cntr_o1 form(state, reg, common, reports);

    ScriptedPrompts prompts;
    prompts.answer(true).acknowledge().acknowledge();
    testing_support::child<QPushButton>(&form, QStringLiteral("check4"))->click();
    EXPECT_EQ(testing_support::child<QLineEdit>(&form, QStringLiteral("num_org4"))->text(), QStringLiteral("1"));
    EXPECT_EQ(prompts.shown().value(0).lines,
        (QStringList{QStringLiteral("Информация протестирована!"), QString(), QStringLiteral("Показать результат?")}));
    const auto header = f.rows(QStringLiteral("wrk01"));
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(text(header[0], "year"), year);
    EXPECT_EQ(text(header[0], "s_name").trimmed(), QStringLiteral("г. Санкт-Петербург"));
    EXPECT_FALSE(printed.isEmpty()); // the unbound library said it could not print

    testing_support::child<QPushButton>(&form, QStringLiteral("check2"))->click();
    testing_support::child<QPushButton>(&form, QStringLiteral("check7"))->click();
    const auto messages = prompts.messages();
    EXPECT_EQ(messages.value(messages.size() - 2),
        (QStringList{QStringLiteral("Информация протестирована!"), QString(), QStringLiteral("ОШИБОК НЕТ")}));
    EXPECT_EQ(messages.last(),
        (QStringList{QStringLiteral("Информация протестирована!"), QString(), QStringLiteral("Отсутствие доз не зарегистрировано!")}));
    EXPECT_EQ(testing_support::child<QLineEdit>(&form, QStringLiteral("num_org7"))->text(), QString());
}

} // namespace
