#include "org_folder.h"

#include "organisation/about_o1.h"
#include "organisation/installation.h"
#include "organisation/reg_cho1.h"
#include "organisation/reg_st2.h"

#include "kit/clamped_spin_box.h"

#include "form_driver.h"
#include "scripted_prompts.h"

#include "dbf/table.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using organisation::Installation;
using organisation::State;
using org_testing::OrgFolder;
using org_testing::row;
using testing_support::child;

// The program's state at menu level on installation 781iQ.
State registered()
{
    State state;
    state.gccodpr = QStringLiteral("781iQ");
    state.name_ter = QStringLiteral("г. Санкт-Петербург");
    return state;
}

TEST(InstallationCode, SubjectDepartmentAndOrganisation)
{
    struct { int department; int organisation; const char* code; const char* about; const char* change; } cases[] = {
        {5, 12, "781iQ", "78---05-012", "78--05-012"},
        {0, 1, "78001", "78---00-001", "78--00-001"},
        {99, 999, "78q0T", "78---99-999", "78--99-999"},
    };
    for (const auto& c : cases) {
        const QString code = Installation::code(QStringLiteral("78"), c.department, c.organisation);
        EXPECT_EQ(code, QString::fromLatin1(c.code));
        EXPECT_EQ(Installation::registrationNumber(code, QStringLiteral("---")), QString::fromLatin1(c.about));
        EXPECT_EQ(Installation::registrationNumber(code, QStringLiteral("--")), QString::fromLatin1(c.change));
        EXPECT_EQ(Installation::department(code), c.department);
        EXPECT_EQ(Installation::organisationNumber(code), c.organisation);
    }
}

TEST(FirstRun, AsksOnceThenTakesTheCodeFromServC)
{
    const OrgFolder f;
    int asked = 0;
    const auto subject = [&asked](const QList<Installation::Subject>& subjects, State& s) {
        ++asked;
        EXPECT_EQ(subjects.first().first, QStringLiteral("01")); // in code order
        for (const auto& sub : subjects) {
            if (sub.first == u"78") {
                s.gccodt = sub.first;
                s.name_ter = sub.second;
            }
        }
    };
    const auto numbers = [](State& s) {
        EXPECT_EQ(s.coddist, 0);
        EXPECT_EQ(s.codorg, 1);
        s.coddist = 5;
        s.codorg = 12;
    };
    State first;
    Installation::a_Start(first, f.dbf(), subject, numbers);
    EXPECT_EQ(first.gccodpr, QStringLiteral("781iQ"));
    EXPECT_EQ(first.gccodt, QStringLiteral("78"));
    EXPECT_TRUE(QFile::exists(f.file(QStringLiteral("srf.idx"))));
    State next;
    Installation::a_Start(next, f.dbf(), subject, numbers);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(next.gccodpr, QStringLiteral("781iQ"));
    EXPECT_EQ(next.name_ter, first.name_ter);
    EXPECT_FALSE(next.name_ter.isEmpty());
}

TEST(FirstRun, NumbersAreTakenIntoTheirRangesWhenLeft)
{
    struct { const char16_t* department; const char16_t* organisation; int d; int o; } cases[] = {
        {u"150", u"1500", 99, 999}, {u"-4", u"0", 0, 1}, {u"7", u"33", 7, 33}};
    for (const auto& c : cases) {
        State state;
        organisation::Reg_st2 form(state);
        form.show();
        form.department()->findChild<QLineEdit*>()->setText(QString::fromUtf16(c.department));
        form.organisation()->findChild<QLineEdit*>()->setText(QString::fromUtf16(c.organisation));
        child<QPushButton>(&form, QStringLiteral("confirm"))->click();
        EXPECT_EQ(state.coddist, c.d);
        EXPECT_EQ(state.codorg, c.o);
    }
}

TEST(AboutBox, ShowsTheRegistrationNumber)
{
    const State state = registered();
    organisation::About_o1 form(state);
    EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("registration"))->text(), QStringLiteral("78---05-012"));
}

class Recoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.registerInstallation();
        for (const char* table : {"all_org2", "common", "person", "pers_1", "person_a", "per_dose", "idk_ext", "idk_int"})
            f.append(QString::fromLatin1(table), row(QStringLiteral("2008"), QStringLiteral("781iQmp00012"),
                {{QStringLiteral("s_name"), QStringLiteral("Больница")}, {QStringLiteral("num"), QStringLiteral("00001")}}));
        // A deleted row keeps its old code; a row without a code stays empty.
        dbf::Table person = dbf::Table::open(f.file(QStringLiteral("person.dbf")));
        person.append(row(QStringLiteral("2008"), QStringLiteral("781iQcp00003")));
        person.deleteRow();
        person.append(row(QStringLiteral("2008"), QString()));
        person.close();
    }
    QString cod(const QString& table, int index) const { return f.rows(table).at(index).value(QStringLiteral("cod")).toString().trimmed(); }
    QByteArray file(const QString& name) const
    {
        QFile in(f.file(name));
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }

    OrgFolder f;
};

TEST_F(Recoding, EveryDeletableTableTakesTheNewInstallationCode)
{
    Installation::recode(f.folder(), QStringLiteral("470g9"), QStringLiteral(" Ленинградская область "));
    for (const char* table : {"all_org2", "common", "person", "pers_1", "person_a", "per_dose", "idk_ext", "idk_int"})
        EXPECT_EQ(cod(QString::fromLatin1(table), 0), QStringLiteral("470g9mp00012")) << table;
    const QList<QVariantMap> staff = f.rows(QStringLiteral("person"));
    ASSERT_EQ(staff.size(), 2); // the deleted row is hidden
    EXPECT_TRUE(staff.at(1).value(QStringLiteral("cod")).toString().trimmed().isEmpty());
    dbf::Table person = dbf::Table::open(f.file(QStringLiteral("person.dbf")));
    EXPECT_EQ(QString::fromLatin1(person.rawRecord(2).mid(5, 12)), QStringLiteral("781iQcp00003"));
    person.close();
    const QVariantMap servC = f.rows(QStringLiteral("serv_c")).first();
    EXPECT_EQ(servC.value(QStringLiteral("cod")).toString().trimmed(), QStringLiteral("470g9"));
    EXPECT_EQ(servC.value(QStringLiteral("region")).toString().trimmed(), QStringLiteral("Ленинградская область"));
}

TEST_F(Recoding, AFailureChangesNothing)
{
    const QByteArray common = file(QStringLiteral("common.dbf"));
    const QByteArray servC = file(QStringLiteral("serv_c.dbf"));
    QFile::remove(f.file(QStringLiteral("idk_int.dbf"))); // the walk stops at the last table
    EXPECT_ANY_THROW(Installation::recode(f.folder(), QStringLiteral("470g9"), QStringLiteral("x")));
    EXPECT_EQ(file(QStringLiteral("common.dbf")), common);
    EXPECT_EQ(file(QStringLiteral("serv_c.dbf")), servC);
}

TEST_F(Recoding, TheFormTellsAFailureAndTheProgramRunsOn)
{
    QFile::remove(f.file(QStringLiteral("idk_int.dbf")));
    State state = registered();
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    organisation::Reg_cho1 form(state, f.folder());
    form.organisation()->setValue(13);
    child<QPushButton>(&form, QStringLiteral("confirm"))->click();
    EXPECT_FALSE(form.changed());
    EXPECT_EQ(prompts.messages().value(0).value(0), QStringLiteral("Регистрационный код НЕ ЗАМЕНЕН!"));
    EXPECT_EQ(cod(QStringLiteral("common"), 0), QStringLiteral("781iQmp00012"));
    EXPECT_EQ(f.rows(QStringLiteral("serv_c")).first().value(QStringLiteral("cod")).toString().trimmed(), QStringLiteral("781iQ"));
}

TEST_F(Recoding, TheFormKeepsTheCodeWhenNothingChangedAndRecodesOtherwise)
{
    State state = registered();
    {
        testing_support::ScriptedPrompts prompts;
        prompts.acknowledge();
        organisation::Reg_cho1 form(state, f.folder());
        child<QPushButton>(&form, QStringLiteral("confirm"))->click();
        EXPECT_FALSE(form.changed());
        EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("Код программы остался прежним!")});
    }
    {
        // Another subject chosen, then cancelled: nothing changes either.
        testing_support::ScriptedPrompts prompts;
        organisation::Reg_cho1 form(state, f.folder());
        child<QPushButton>(&form, QStringLiteral("replace"))->click();
        form.subjects()->setCurrentIndex(form.subjects()->model()->index(3, 1));
        child<QPushButton>(&form, QStringLiteral("take"))->click();
        child<QPushButton>(&form, QStringLiteral("cancel"))->click();
        EXPECT_FALSE(form.changed());
        EXPECT_EQ(cod(QStringLiteral("common"), 0), QStringLiteral("781iQmp00012"));
    }
    {
        // Same numbers, another subject: every table is recoded.
        testing_support::ScriptedPrompts prompts;
        prompts.acknowledge();
        organisation::Reg_cho1 form(state, f.folder());
        child<QPushButton>(&form, QStringLiteral("replace"))->click();
        const int row47 = 46; // srf is in code order, 01 first
        ASSERT_EQ(form.subjects()->model()->index(row47, 0).data().toString(), QStringLiteral("47"));
        form.subjects()->setCurrentIndex(form.subjects()->model()->index(row47, 1));
        child<QPushButton>(&form, QStringLiteral("take"))->click();
        form.department()->setValue(1);
        form.organisation()->setValue(1);
        child<QPushButton>(&form, QStringLiteral("confirm"))->click();
        EXPECT_TRUE(form.changed());
        EXPECT_EQ(prompts.messages().value(0),
            (QStringList{QStringLiteral("Регистрационный код ЗАМЕНЕН!"), QString(), QStringLiteral("Программа работу закончила.")}));
        EXPECT_EQ(cod(QStringLiteral("common"), 0), QStringLiteral("470g9mp00012"));
    }
}

} // namespace
