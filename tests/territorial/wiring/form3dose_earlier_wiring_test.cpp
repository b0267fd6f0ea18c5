/*
 * Puts one 2005 passport in common.dbf, takes the F3_Old action from doseForms and runs it with
 * the program state pointing at that passport. The modal handler notes the hub's title and leaves
 * at once, so the rows found afterwards in met_dosf.dbf and peopleo.dbf come from opening and
 * closing the hub alone.
 */
#include "form_driver.h"
#include "program_site.h"
#include "territorial/passport/hub_actions.h"
#include "territorial/shell/program.h"
#include "territorial/wiring/program_wiring.h"

#include "dbf/table.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

// The passport hub's "Форма №3-ДОЗ" of a passport before 2006 runs the earlier
// form's hub of this program's folder, which leaves the passport's summary behind.
TEST(Form3DoseEarlierWiring, TheHubOfAPassportBefore2006IsWiredIn)
{
    ProgramSite site;
    dbf::Table::open(site.dbf() + QStringLiteral("/common.dbf"))
        .append({{QStringLiteral("year"), QStringLiteral("2005")}, {QStringLiteral("cod"), QStringLiteral("05bXWmp00001")}});
    Program program(site.root(), openHub);
    HubActions actions = doseForms(program);
    // Stops here if the action was left unset, before the call below could go through an empty
    // one.
    ASSERT_TRUE(actions.F3_Old);
    State& state = program.state();
    state.gnyearw = QStringLiteral("2005");
    state.gccodpr = QStringLiteral("05bXWmp00001");
    state.gcstrf = state.gnyearw + state.gccodpr;
    state.glyeare = true;
    state.new_f = false;
    QString title;
    testing_support::whenModal([&](QWidget* hub) {
        title = hub->windowTitle();
        testing_support::child<QPushButton>(hub, QStringLiteral("exit"))->click();
    });
    actions.F3_Old(state);
    EXPECT_EQ(title, QStringLiteral("Составление/просмотр формы №3-ДОЗ"));
    dbf::Table summary = dbf::Table::open(site.dbf() + QStringLiteral("/met_dosf.dbf"));
    // first() is false on an empty table, so the assertion keeps the next line from reading a row
    // that is not there.
    ASSERT_TRUE(summary.first());
    EXPECT_EQ(summary.text(u"cod"), state.gccodpr);
    dbf::Table people = dbf::Table::open(site.dbf() + QStringLiteral("/peopleo.dbf"));
    EXPECT_TRUE(people.first()) << "the passport's population row is made";
}

} // namespace
} // namespace territorial::test
