#include "dose_fixture.h"

#include "display_driver.h"

#include "kit/qt_prompts.h"
#include "kit/row_grid.h"
#include "organisation/dose_grid.h"
#include "organisation/person_kind.h"
#include "organisation/prs_edt.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using organisation::DoseKind;

class OrgFormsOnDisplay : public ::testing::Test, protected org_testing::DoseFixture {
protected:
    // Shows the form; the window manager is asked for no close box.
    static void show(QWidget* form)
    {
        form->resize(600, 500);
        ASSERT_TRUE(testing_support::showOnDisplay(form));
        testing_support::expectNoCloseBoxAskedFor(form);
    }
    // Clicks the exit once: the warning of the box left shows, is closed, and the form is gone.
    static void clickExitThroughWarning(QWidget* form, const QString& warning)
    {
        testing_support::BoxCloser closer;
        testing_support::pointerClick(form->findChild<QPushButton*>(QStringLiteral("exit")));
        EXPECT_TRUE(testing_support::waitUntil([&] { return !form->isVisible(); }));
        ASSERT_EQ(closer.texts().size(), 1) << closer.texts().join(u'|').toStdString();
        EXPECT_TRUE(closer.texts().at(0).contains(warning)) << closer.texts().at(0).toStdString();
    }

    kit::QtPrompts real;
    kit::Prompts::Install install{real};
};

TEST_F(OrgFormsOnDisplay, TheDoseGridLeavesAtTheFirstClickOnItsExitAfterTheWarning)
{
    person(u"person", QStringLiteral("00001"), QStringLiteral("Алексеев"), {{QStringLiteral("idk_ext"), true}, {QStringLiteral("d_ext"), -2}});
    dbf::Table staff = open(u"person");
    organisation::restrictPersons(staff, [](const dbf::Table& r) { return organisation::listedFor(r, DoseKind::External); });
    dbf::Table periods = open(u"idk_ext");
    organisation::DoseGrid form(state, staff, DoseKind::External, &periods);
    show(&form);
    form.grid()->setFocus();
    clickExitThroughWarning(&form, QStringLiteral("Доза облучения меньше 0.1 мЗв!"));
    EXPECT_EQ(field(QStringLiteral("person"), QStringLiteral("00001"), QStringLiteral("d_ext")), -1) << "the closing pass ran";
}

TEST_F(OrgFormsOnDisplay, TheStaffEditorLeavesAtTheFirstClickOnItsExitAfterTheWarning)
{
    person(u"person", QStringLiteral("00001"), QStringLiteral("Алексеев Иван Петрович"),
           {{QStringLiteral("num_ins"), QStringLiteral("123")}, {QStringLiteral("vid_ii"), QStringLiteral("1")},
            {QStringLiteral("date_bd"), QDate(1970, 5, 5)}});
    f.append(QStringLiteral("pers_1"), org_testing::row(year, cod, {{QStringLiteral("num"), QStringLiteral("00001")},
                                                                      {QStringLiteral("cod_f"), QStringLiteral("12345")},
                                                                      {QStringLiteral("name_f"), QStringLiteral("Рентгенолаборант")}}));
    const organisation::PersonKind& kind = organisation::staffKind();
    dbf::Table staff = open(kind.table);
    staff.first();
    dbf::Table pers_1 = open(u"pers_1");
    pers_1.first();
    organisation::PrsEdt form(state, staff, kind.professions ? &pers_1 : nullptr, kind);
    show(&form);
    form.findChild<QLineEdit*>(QStringLiteral("num_ins"))->setFocus();
    clickExitThroughWarning(&form, QStringLiteral("НЕПРАВИЛЬНЫЙ номер ГПС!"));
}

} // namespace
