// The register's saves attacked at every file call: a new passport, a copy, the
// deletions, and a passport section's new row; each call failing in turn, once
// and for good, and the program killed before each, then started again.
#include "register_fixture.h"

#include "territorial/shell/catalogue.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/passport_copy.h"
#include "territorial/shell/register/passport_deletion.h"
#include "territorial/shell/register/passport_records.h"
#include "territorial/shell/register/type_choice.h"

#include "fault_sweep.h"
#include "kit/row_grid.h"

namespace territorial::test {
namespace {

// A fixed date in place of the current one, so the create and copy sweeps pass the same input on
// every repetition.
const QDate idate(2007, 10, 11);
// The code of Больница, the 2007 passport that is copied, deleted and given a new section row
// below.
const QString cod = QStringLiteral("05bXWmp00001");

class RegisterSweep : public RegisterFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since the rows below are added to the tables it lays out.
        RegisterFixture::SetUp();
        addRow(QStringLiteral("serv_c"), {{QStringLiteral("cod"), installation()}});
        addPassport(QStringLiteral("2007"), cod, QStringLiteral("Больница"));
        // Same year, other code: deleting one passport has a neighbour to spare, and deleting the
        // year has two passports to take.
        addPassport(QStringLiteral("2007"), QStringLiteral("05bXWcp00002"), QStringLiteral("Завод"));
        // The note ends in the passport's code, so the two person rows differ in their memo text
        // as well as in their key.
        for (const QString& c : {cod, QStringLiteral("05bXWcp00002")}) {
            addRow(QStringLiteral("person"), {{QStringLiteral("year"), QStringLiteral("2007")}, {QStringLiteral("cod"), c},
                                              {QStringLiteral("num"), QStringLiteral("00001")},
                                              {QStringLiteral("note"), QStringLiteral("заметка ") + c}});
        }
    }

    // run is called again and again on a folder in changing condition, so it must open its own
    // tables and return whether the save went through.
    void sweep(const std::function<bool()>& run) { testing_support::sweepSave(dir_.path(), catalogueName(), run); }

};

TEST_F(RegisterSweep, ANewPassportIsBothRowsOrNeither)
{
    // A falsy result means no code was given out, which is not a file error; throwing keeps it
    // from returning like a finished save.
    sweep([&] {
        return testing_support::ranThrough([&] {
            if (!createPassportRecords(dbf(), QStringLiteral("2008"), u"m", QStringLiteral("Аптека"), installation(), idate))
                throw std::runtime_error("no code");
        });
    });
}

TEST_F(RegisterSweep, ACopyIsWholeOrNothing)
{
    sweep([&] {
        return testing_support::ranThrough([&] {
            OrgRegister reg(dbf());
            reg.setView(QStringLiteral("2007"), typeAll());
            // copyPassport is given no source code: it copies the passport the register stands on,
            // so the seek chooses it.
            reg.seekName(QStringLiteral("2007"), QStringLiteral("Больница"));
            try {
                copyPassport(reg, QStringLiteral("2008"), QStringLiteral("Больница"), installation(), idate);
            } catch (const dbf::Error&) {
                // A failed copy leaves the register on its source.
                EXPECT_EQ(reg.code(), cod);
                // Rethrown so that ranThrough still meets the failure; swallowed here, a failed
                // copy would look like a finished one.
                throw;
            }
        });
    });
}

TEST_F(RegisterSweep, ADeletionTakesEveryRowOrNone)
{
    sweep([&] {
        return testing_support::ranThrough([&] {
            // Opened inside the run, so no position or buffer survives from the previous attempt.
            OrgRegister reg(dbf());
            reg.setView(QStringLiteral("2007"), typeAll());
            deletePassportRows(reg, QStringLiteral("2007"), cod);
        });
    });
}

TEST_F(RegisterSweep, AYearsDeletionTakesEveryPassportOrNone)
{
    sweep([&] {
        return testing_support::ranThrough([&] {
            OrgRegister reg(dbf());
            reg.setView(QStringLiteral("2007"), typeAll());
            // With all types chosen, the deletion covers both passports added by SetUp.
            deleteYearRows(reg, QStringLiteral("2007"), typeAll());
        });
    });
}

TEST_F(RegisterSweep, ASectionsNewRowIsInWithItsKeyOrNotAtAll)
{
    sweep([&] {
        return testing_support::ranThrough([&] {
            dbf::Table person = catalogueOf(dbf()).openTable(u"person");
            // The grid gets the key fields year and cod with their values, and addRow takes no
            // arguments, so the new row's key can come only from here.
            kit::RowGrid grid(person, {{QStringLiteral("fam"), QStringLiteral("Фамилия")}},
                              {QStringLiteral("year"), QStringLiteral("cod")}, {QStringLiteral("2007"), cod});
            grid.addRow();
        });
    });
}

} // namespace
} // namespace territorial::test
