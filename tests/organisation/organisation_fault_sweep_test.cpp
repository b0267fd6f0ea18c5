// QX-12's saves of an organisation attacked at every file call: a new
// organisation, a copy and a deletion; each call failing in turn, once and for
// good, and the program killed before each, then started again.
#include "org_folder.h"

#include "organisation/catalogue.h"
#include "organisation/org_register.h"
#include "organisation/organisation_rows.h"

#include "fault_sweep.h"

#include "dbf/table.h"

#include <gtest/gtest.h>

namespace {

using org_testing::OrgFolder;
using org_testing::row;

const QString cod = QStringLiteral("781iQmp00001");

class OrganisationSweep : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.registerInstallation();
        for (const QString& c : {cod, QStringLiteral("781iQcp00002")}) {
            f.append(QStringLiteral("all_org2"), row(QStringLiteral("2008"), c, {{QStringLiteral("s_name"), c}}));
            f.append(QStringLiteral("common"), row(QStringLiteral("2008"), c, {{QStringLiteral("s_name"), c}}));
            f.append(QStringLiteral("person"), row(QStringLiteral("2008"), c, {{QStringLiteral("num"), QStringLiteral("00001")},
                {QStringLiteral("name"), QStringLiteral("Иванов")}}));
            f.append(QStringLiteral("pers_1"), row(QStringLiteral("2008"), c, {{QStringLiteral("num"), QStringLiteral("00001")}}));
            f.append(QStringLiteral("per_dose"), row(QStringLiteral("2008"), c));
        }
    }


    void sweep(const std::function<bool()>& run) { testing_support::sweepSave(f.root(), organisation::catalogueName(), run); }

    OrgFolder f;
};

TEST_F(OrganisationSweep, ANewOrganisationIsCardAndRegisterRowOrNeither)
{
    sweep([&] {
        return testing_support::ranThrough([&] {
            dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
            try {
                organisation::createOrganisation(f.dbf(), common, QStringLiteral("2009"), QStringLiteral("781iQmp00003"),
                    QStringLiteral("m"), QStringLiteral("Аптека"));
            } catch (const dbf::Error&) {
                // The form's card table is open again on the file as it is.
                EXPECT_TRUE(common.isOpen());
                throw;
            }
        });
    });
}

TEST_F(OrganisationSweep, ACopyIsWholeOrNothing)
{
    sweep([&] {
        return testing_support::ranThrough([&] {
            organisation::OrgRegister reg(f.dbf());
            reg.setYear(QStringLiteral("2008"));
            organisation::copyOrganisation(f.dbf(), reg, QStringLiteral("2008"), cod, QStringLiteral("2009"),
                QStringLiteral("781iQmp00003"), QStringLiteral("Больница"));
        });
    });
}

TEST_F(OrganisationSweep, ADeletionTakesEveryRowOrNone)
{
    sweep([&] {
        return testing_support::ranThrough([&] {
            organisation::OrgRegister reg(f.dbf());
            reg.setYear(QStringLiteral("2008"));
            dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
            organisation::deleteOrganisation(f.dbf(), reg, common, QStringLiteral("2008"), cod);
        });
    });
}

} // namespace
