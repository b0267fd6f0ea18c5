/*
 * Drives the new-organisation and copy dialogs as a user would, finding their widgets by object
 * name, and checks what they leave in the message boxes, the shared State and the tables. The
 * fixture fills State before a form is built. The form takes its year defaults from it and writes
 * its outcome back to gnfin and gnyearw, 2 in gnfin after a success and 0 after a refusal. The
 * copy form also needs an open OrgRegister standing on the passport to copy. In each test the
 * answer to the message box is queued before the button is clicked, because the message appears
 * while click() is still running.
 */
#include "register_fixture.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/shell/register/copy_po.h"
#include "territorial/shell/register/new_ps_co.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/state.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;
using testing_support::typeText;

class Forms : public RegisterFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the row added next needs the tables it prepares.
        RegisterFixture::SetUp();
        addRow(QStringLiteral("serv_c"), {{QStringLiteral("cod"), installation()}});
        state.gccodpr = installation();
        state.gccodpr_old = installation();
        state.idate = QDate(2007, 10, 11);
        state.gncurryear = 2007;
        // No test expects 3, so a later 0 or 2 proves that the form itself wrote the field.
        state.gnfin = 3;
    }
    // The copy form shown on a passport of the current year.
    std::pair<std::unique_ptr<OrgRegister>, std::unique_ptr<CopyPoForm>> copyFormOnAPassportOf2007()
    {
        addPassport(QStringLiteral("2007"), QStringLiteral("05bXWmp00001"), QStringLiteral("Больница"));
        auto reg = std::make_unique<OrgRegister>(dbf());
        // The view is set on the passport's own year, which puts the register on the row that the
        // form offers for copying.
        state.gnyearw = QStringLiteral("2007");
        reg->setView(state.gnyearw, QStringLiteral("все"));
        auto form = std::make_unique<CopyPoForm>(state, *reg);
        form->show();
        // Moving the pointers leaves both objects where they are, so the register passed to the
        // form by reference stays valid. A pair destroys its second member first, so the form goes
        // before the register; swapping the two would reverse that.
        return {std::move(reg), std::move(form)};
    }

    State state;
};

TEST_F(Forms, NewOrganisationOfThePreviousYearByDefault)
{
    NewPsCoForm form(state, dbf());
    form.show();
    // Showing the form already replaces the 3 from SetUp with 0, before anything has been entered.
    EXPECT_EQ(state.gnfin, 0);
    // The default is the year before gncurryear: 2007 gives 2006.
    EXPECT_EQ(child<QComboBox>(&form, QStringLiteral("year"))->currentText(), QStringLiteral("2006"));
    EXPECT_EQ(child<QComboBox>(&form, QStringLiteral("kind"))->currentText(), QStringLiteral("медучреждения"));
    typeText(child<QLineEdit>(&form, QStringLiteral("s_name")), QStringLiteral("Больница №1"));
    ScriptedPrompts prompts;
    prompts.acknowledge();
    child<QPushButton>(&form, QStringLiteral("enter"))->click();
    EXPECT_EQ(prompts.messages(), QList<QStringList>{{QStringLiteral("Заведена новая организация на 2006  год!")}});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(state.gnfin, 2);
    EXPECT_EQ(state.gnyearw, QStringLiteral("2006"));
    // The year comes first, then the short name and one closing blank. A comparison without that
    // blank would fail.
    EXPECT_EQ(state.str_newo, QStringLiteral("2006Больница №1 "));
    // 2006 has no passport yet, so the medical letter "m" starts at serial 00001 behind the
    // installation's code.
    EXPECT_EQ(passportRows(QStringLiteral("all_org2"), QStringLiteral("2006"), QStringLiteral("05bXWmp00001")).size(), 1);
}

TEST_F(Forms, NewOrganisationWithoutANameIsRefused)
{
    NewPsCoForm form(state, dbf());
    form.show();
    child<QComboBox>(&form, QStringLiteral("kind"))->setCurrentText(QStringLiteral("прочее"));
    // A name made only of blanks counts as no name at all.
    typeText(child<QLineEdit>(&form, QStringLiteral("s_name")), QStringLiteral("   "));
    ScriptedPrompts prompts;
    prompts.acknowledge();
    child<QPushButton>(&form, QStringLiteral("enter"))->click();
    // One message box is expected, given as its list of lines; the empty string is the blank line
    // between the two texts.
    EXPECT_EQ(prompts.messages(),
              (QList<QStringList>{{QStringLiteral("Не введено краткое наименование  организации!"), QString(),
                                   QStringLiteral("         ОРГАНИЗАЦИЯ НЕ ЗАВЕДЕНА.")}}));
    // A refusal closes the form too, so gnfin is what tells the two endings apart: 0 here, 2 after
    // a success.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(state.gnfin, 0);
    EXPECT_TRUE(rows(QStringLiteral("common")).isEmpty());
}

TEST_F(Forms, CopyOffersTheYearsBySourceYear)
{
    struct Case {
        QString source;
        bool previousEnabled;
        QString target;
    };
    // The target is the previous year, 2006, unless the source is itself of 2006. Then that button
    // is disabled and the current year, 2007, is offered. A source of 2003 shows that the rule
    // compares with 2006 only and does not count back from the source.
    const Case cases[] = {
        {QStringLiteral("2006"), false, QStringLiteral("2007")},
        {QStringLiteral("2007"), true, QStringLiteral("2006")},
        {QStringLiteral("2003"), true, QStringLiteral("2006")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        // Running SetUp again gives each case fresh tables, so passports of the earlier cases
        // cannot turn up in the register.
        SetUp();
        addPassport(c.source, QStringLiteral("05bXWmp00001"), QStringLiteral("Больница"));
        OrgRegister reg(dbf());
        reg.setView(c.source, QStringLiteral("все"));
        CopyPoForm form(state, reg);
        EXPECT_EQ(child<QPushButton>(&form, QStringLiteral("previous"))->isEnabled(), c.previousEnabled);
        EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("target"))->text(), c.target);
        EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("s_name"))->text(), QStringLiteral("Больница"));
    }
}

TEST_F(Forms, CopyToTheCurrentYearOfACurrentPassportFindsItself)
{
    const auto copying = copyFormOnAPassportOf2007();
    CopyPoForm& form = *copying.second;
    // The form starts on 2006; this click moves the target to 2007, the source's own year, where
    // the search for the name meets the source passport itself.
    child<QPushButton>(&form, QStringLiteral("current"))->click();
    ScriptedPrompts prompts;
    prompts.acknowledge();
    child<QPushButton>(&form, QStringLiteral("copy"))->click();
    EXPECT_EQ(prompts.messages(),
              (QList<QStringList>{{QStringLiteral("Копия паспорта на указанный год уже СУЩЕСТВУЕТ!"), QString(),
                                   QStringLiteral(" Для  копирования  необходимо  удалить  копию."),
                                   QStringLiteral("Радиационно-гигиенический паспорт НЕ заведен.")}}));
    EXPECT_EQ(state.gnfin, 0);
    EXPECT_EQ(state.gnyearw, QStringLiteral("2007"));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Forms, CopyUnderAnotherName)
{
    const auto copying = copyFormOnAPassportOf2007();
    CopyPoForm& form = *copying.second;
    auto* name = child<QLineEdit>(&form, QStringLiteral("s_name"));
    // The field opens filled with the source's name, so typing without clearing it would add to
    // "Больница".
    name->clear();
    typeText(name, QStringLiteral("ГКБ"));
    ScriptedPrompts prompts;
    prompts.acknowledge();
    child<QPushButton>(&form, QStringLiteral("copy"))->click();
    EXPECT_EQ(prompts.messages(),
              QList<QStringList>{{QStringLiteral("Скопирован радиационно-гигиенический паспорт на 2006  год!")}});
    EXPECT_EQ(state.gnfin, 2);
    // A copy leaves the working year at 2007 although the new passport is of 2006. The
    // new-organisation form does move it to the new passport's year.
    EXPECT_EQ(state.gnyearw, QStringLiteral("2007"));
    // The copy has the same code as its source, because serials start again in each year; only
    // year and code together identify a passport.
    const auto copy = passportRows(QStringLiteral("common"), QStringLiteral("2006"), QStringLiteral("05bXWmp00001"));
    ASSERT_EQ(copy.size(), 1);
    EXPECT_EQ(copy[0].value(QStringLiteral("s_name")).toString().trimmed(), QStringLiteral("ГКБ"));
}

} // namespace
} // namespace territorial::test
