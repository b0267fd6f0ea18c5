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

// The passport hub's "Форма №3-ДОЗ" of a passport from 2006 runs the form's hub
// of this program's folder, which leaves the passport's summary behind.
TEST(Form3DoseWiring, TheHubOfAPassportFrom2006IsWiredIn)
{
    ProgramSite site;
    dbf::Table::open(site.dbf() + QStringLiteral("/common.dbf"))
        .append({{QStringLiteral("year"), QStringLiteral("2007")}, {QStringLiteral("cod"), QStringLiteral("05bXWmp00001")}});
    Program program(site.root(), openHub);
    HubActions actions = doseForms(program);
    ASSERT_TRUE(actions.edt_brft);
    State& state = program.state();
    state.gnyearw = QStringLiteral("2007");
    state.gccodpr = QStringLiteral("05bXWmp00001");
    state.gcstrf = state.gnyearw + state.gccodpr;
    state.glyeare = true;
    state.new_f = true;
    QString title;
    testing_support::whenModal([&](QWidget* hub) {
        title = hub->windowTitle();
        testing_support::child<QPushButton>(hub, QStringLiteral("exit"))->click();
    });
    actions.edt_brft(state);
    EXPECT_EQ(title, QStringLiteral("Заполнение отчетных формы №3-ДОЗ"));
    dbf::Table summary = dbf::Table::open(site.dbf() + QStringLiteral("/met_dosf.dbf"));
    ASSERT_TRUE(summary.first());
    EXPECT_EQ(summary.text(u"cod"), state.gccodpr);
}

} // namespace
} // namespace territorial::test
