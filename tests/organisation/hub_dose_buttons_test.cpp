#include "dose_fixture.h"
#include "form_driver.h"
#include "scripted_prompts.h"

#include "organisation/edt_br12.h"

#include "kit/report_library.h"
#include "kit/row_grid.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class HubDoseButtons : public ::testing::Test, protected org_testing::DoseFixture {};

TEST_F(HubDoseButtons, EachOpensItsFormOverItsOwnPersonsWithTheHubHiddenMeanwhile)
{
    // A staff member and a citizen of the same number, told apart by name.
    const QVariantMap doses{{QStringLiteral("idk_ext"), true}, {QStringLiteral("idk_int"), true},
                            {QStringLiteral("group"), QStringLiteral("1")}, {QStringLiteral("d_ext"), 1},
                            {QStringLiteral("d_int"), 1}, {QStringLiteral("d_sum"), 2}};
    person(u"person", QStringLiteral("00001"), QStringLiteral("Сотрудник"), doses);
    person(u"person_a", QStringLiteral("00001"), QStringLiteral("Гражданин"), doses);
    testing_support::ScriptedPrompts prompts; // no dose here calls for a warning
    kit::ReportLibrary library(f.folder(), [](const QStringList&) {});
    dbf::Table common = open(u"common");
    organisation::Edt_br12 hub(state, f.dbf(), common, library);
    hub.show();
    const QString staff = QStringLiteral("Сотрудник");
    const QString citizen = QStringLiteral("Гражданин");
    const struct {
        const char* button;
        const char* form;
        QString first; // the first name of its grid
    } cases[] = {
        {"f1_2", "dos_ext", staff},   {"f1_3", "dos_int", staff},   {"f1_4", "br_dos1", staff}, {"f1_5", "edt_f1n", {}},
        {"f2_2", "dos_ext", citizen}, {"f2_3", "dos_int", citizen}, {"f2_4", "br_dos2", citizen}, {"f2_5", "edt_f2", {}},
    };
    for (const auto& c : cases) {
        QString opened;
        QString first;
        bool hubShown = true;
        testing_support::whenModal([&](QWidget* form) {
            opened = form->objectName();
            hubShown = hub.isVisible();
            if (auto* grid = form->findChild<kit::RowGrid*>(QStringLiteral("doses")))
                first = grid->model()->index(0, 0).data().toString();
            testing_support::child<QPushButton>(form, QStringLiteral("exit"))->click();
        });
        testing_support::child<QPushButton>(&hub, QString::fromLatin1(c.button))->click();
        EXPECT_EQ(opened, QString::fromLatin1(c.form)) << c.button;
        EXPECT_EQ(first, c.first) << c.button;
        EXPECT_FALSE(hubShown) << c.button;
        EXPECT_TRUE(hub.isVisible()) << c.button;
    }
    // The totals behind them reached the card.
    EXPECT_EQ(card().value(QStringLiteral("pers_a")).toInt(), 1);
    EXPECT_EQ(card().value(QStringLiteral("pers_aa")).toInt(), 1);
}

} // namespace
