/*
 * Shows the staff editor on a real display and leaves it with one pointer click while a wrong
 * insurance number is still in its box. Real message boxes are used in place of scripted answers,
 * and BoxCloser shuts them and keeps their texts. The path under test is the click taking the
 * focus, the warning that follows, and the exit still happening without a second click. The tables
 * are filled and positioned before the editor gets them.
 */
#include "working_passport.h"

#include "display_driver.h"

#include "dbf/table.h"
#include "kit/qt_prompts.h"
#include "shared/catalogue.h"
#include "territorial/form1dose/pers_ed.h"

#include <QLineEdit>
#include <QPushButton>

namespace territorial::test {
namespace {

class StaffOnDisplay : public WorkingPassport {
protected:
    dbf::Table open(QStringView table) const { return shared::Catalogue(folder.dbf(), QStringLiteral("f_tableD")).openTable(table); }
};

TEST_F(StaffOnDisplay, TheEditorHasNoCloseBoxAndLeavesAtTheFirstClickOnItsExitAfterTheWarning)
{
    work(QStringLiteral("05bXWcp00001"));
    // With this date a member born in 1970 is 37, so neither the age limit of 18 nor that of 70
    // adds a box to the two expected.
    state.idate = QDate(2008, 1, 15);
    // The person row and the profession row start from copies of the same key, which ties the
    // profession to the member.
    const QVariantMap key{{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), state.gccodpr},
                          {QStringLiteral("num"), QStringLiteral("00001")}};
    QVariantMap member = key;
    member.insert(QStringLiteral("name"), QStringLiteral("Алексеев Иван Петрович"));
    // The one wrong entry: name, birth date and kind of radiation are filled in, so the exit has
    // nothing else to object to.
    member.insert(QStringLiteral("num_ins"), QStringLiteral("123"));
    member.insert(QStringLiteral("vid_ii"), QStringLiteral("1"));
    member.insert(QStringLiteral("date_bd"), QDate(1970, 5, 5));
    append(QStringLiteral("person"), member);
    QVariantMap profession = key;
    profession.insert(QStringLiteral("cod_f"), QStringLiteral("12345"));
    profession.insert(QStringLiteral("name_f"), QStringLiteral("Рентгенолаборант"));
    append(QStringLiteral("pers_1"), profession);
    dbf::Table person = open(u"person");
    dbf::Table pers_1 = open(u"pers_1");
    dbf::Table pdv = open(u"dbf_pdv");
    // The editor works on the current row of the tables it is handed, so both must stand on the
    // member's row before it is built.
    person.first();
    pers_1.first();
    // Real boxes matter here, since a modal box that opens between press and release of the
    // pointer is what could swallow the click.
    kit::QtPrompts real;
    kit::Prompts::Install install(real);
    PersEd form(state, PersEd::Tables{person, &pers_1, &pdv, folder.dbf()}, StaffLayout::Current, 0, 0);
    form.resize(700, 600);
    ASSERT_TRUE(testing_support::showOnDisplay(&form));
    testing_support::expectNoCloseBoxAskedFor(&form);

    // The focus must be in the number box first, otherwise the click on the exit would not leave
    // it and the first warning would not come.
    form.findChild<QLineEdit*>(QStringLiteral("num_ins"))->setFocus();
    // Has to exist before the click, because the boxes open during it and wait to be closed.
    testing_support::BoxCloser closer;
    testing_support::pointerClick(form.findChild<QPushButton*>(QStringLiteral("exit")));
    // The form closes only after the boxes have gone, so the test waits for it rather than looking
    // at once.
    EXPECT_TRUE(testing_support::waitUntil([&] { return !form.isVisible(); }));
    // The number is told wrong as its box is left, and again by the exit.
    ASSERT_EQ(closer.texts().size(), 2) << closer.texts().join(u'|').toStdString();
    EXPECT_TRUE(closer.texts().at(0).contains(QStringLiteral("НЕПРАВИЛЬНЫЙ номер ГПС!")));
}

} // namespace
} // namespace territorial::test
