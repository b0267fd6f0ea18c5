#include "org_folder.h"

#include "organisation/about_o1.h"
#include "organisation/br_dos1.h"
#include "organisation/br_dos2.h"
#include "organisation/dose_grid.h"
#include "organisation/edt_f1n.h"
#include "organisation/edt_f2.h"
#include "organisation/catalogue.h"
#include "organisation/copy_inf.h"
#include "organisation/org_br12.h"
#include "organisation/org_edt.h"
#include "organisation/org_n12.h"
#include "organisation/org_register.h"
#include "organisation/reg_cho1.h"
#include "organisation/reg_st2.h"
#include "organisation/state.h"

#include "form_driver.h"

#include "kit/report_library.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

// Every input of every form of the program has a name a screen reader reads out.
TEST(AccessibleNames, EveryInputOfEveryFormIsNamed)
{
    const org_testing::OrgFolder f;
    f.registerInstallation();
    f.append(QStringLiteral("all_org2"), org_testing::row(QStringLiteral("2008"), QStringLiteral("781iQmp00001"),
        {{QStringLiteral("s_name"), QStringLiteral("Больница")}}));
    f.append(QStringLiteral("common"), org_testing::row(QStringLiteral("2008"), QStringLiteral("781iQmp00001")));
    organisation::State state;
    state.gccodpr = QStringLiteral("781iQ");
    state.gccodpr_old = state.gccodpr;
    state.gnyearw = QStringLiteral("2008");
    state.gcstrf = QStringLiteral("2008781iQmp00001");
    state.gncurryear = 2009;
    state.glyeare = true;
    state.arryear = {QStringLiteral("2008")};
    organisation::OrgRegister reg(f.dbf());
    reg.setYear(state.gnyearw);
    dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
    const kit::ProgramFolder folder = f.folder();
    kit::ReportLibrary reports(folder, [](const QStringList&) {});

    std::vector<std::unique_ptr<QWidget>> forms;
    forms.push_back(std::make_unique<organisation::Reg_st2>(state));
    forms.push_back(std::make_unique<organisation::About_o1>(state));
    forms.push_back(std::make_unique<organisation::Reg_cho1>(state, folder));
    forms.push_back(std::make_unique<organisation::OrgBr12Form>(state, reg, common, folder, reports));
    forms.push_back(std::make_unique<organisation::Org_n12>(state, common, f.dbf()));
    forms.push_back(std::make_unique<organisation::Org_edt>(state, common, f.dbf()));
    forms.push_back(std::make_unique<organisation::Copy_inf>(state, reg));
    dbf::Table person = organisation::catalogueOf(f.dbf()).openTable(u"person");
    dbf::Table person_a = organisation::catalogueOf(f.dbf()).openTable(u"person_a");
    dbf::Table idk_ext = organisation::catalogueOf(f.dbf()).openTable(u"idk_ext");
    forms.push_back(std::make_unique<organisation::DoseGrid>(state, person, organisation::DoseKind::External, &idk_ext));
    forms.push_back(std::make_unique<organisation::Br_dos1>(state, person, 0));
    forms.push_back(std::make_unique<organisation::Br_dos2>(state, person_a, 0));
    forms.push_back(std::make_unique<organisation::Dos_ekv>(state, person_a, QStringLiteral("Петров")));
    forms.push_back(std::make_unique<organisation::Edt_f1n>(state, f.dbf(), common, reports, organisation::PassportDoses{}));
    forms.push_back(std::make_unique<organisation::Edt_f2>(state, common));
    for (const auto& form : forms)
        EXPECT_EQ(testing_support::unnamedInputs(*form), QStringList()) << form->objectName().toStdString();
}

} // namespace
