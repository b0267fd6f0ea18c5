#include "register_fixture.h"

#include "form_driver.h"

#include "kit/program_folder.h"
#include "kit/report_library.h"
#include "territorial/passport/edt_co.h"
#include "territorial/shell/about_co.h"
#include "territorial/shell/first_nc.h"
#include "territorial/shell/register/br_psp_to.h"
#include "territorial/shell/register/copy_po.h"
#include "territorial/shell/register/detail_o.h"
#include "territorial/shell/register/new_ps_co.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/state.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

namespace territorial::test {
namespace {

using testing_support::unnamedInputs;

class AccessibleNames : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        addRow(QStringLiteral("serv_c"), {{QStringLiteral("cod"), installation()}});
        addPassport(QStringLiteral("2007"), QStringLiteral("05bXWmp00001"), QStringLiteral("Больница"));
        state.gccodpr = QStringLiteral("05bXWmp00001");
        state.gccodpr_old = installation();
        state.gnyearw = QStringLiteral("2007");
        state.gcstrf = QStringLiteral("200705bXWmp00001");
        state.gctype = QStringLiteral("m");
        state.g_typ = QStringLiteral("все");
        state.sh_name = QStringLiteral("Больница ");
        state.name_ter = QStringLiteral("Республика Дагестан");
        state.idate = QDate(2007, 10, 11);
        state.gncurryear = 2007;
        reg = std::make_unique<OrgRegister>(dbf());
        reg->setView(state.gnyearw, state.g_typ);
    }

    State state;
    std::unique_ptr<OrgRegister> reg;
};

TEST_F(AccessibleNames, EveryInputOfTheFormsHasOne)
{
    const kit::ProgramFolder folder(dir_.path());
    dbf::Table common = dbf::Table::open(path(QStringLiteral("common")));
    common.first();

    kit::ReportLibrary reports(folder, [](const QStringList&) {});
    std::vector<std::unique_ptr<QWidget>> forms;
    forms.push_back(std::make_unique<BrPspToForm>(state, *reg, folder, RegisterHooks{}, reg->years()));
    forms.push_back(std::make_unique<EdtCoForm>(state, *reg, reports, ExchangeContext{}, HubActions{}));
    forms.push_back(std::make_unique<NewPsCoForm>(state, dbf()));
    forms.push_back(std::make_unique<CopyPoForm>(state, *reg));
    forms.push_back(std::make_unique<DetailOForm>(common));
    forms.push_back(std::make_unique<First_NC>(state));
    forms.push_back(std::make_unique<About_Co>(state));
    for (const auto& form : forms) {
        SCOPED_TRACE(form->metaObject()->className());
        const QStringList unnamed = unnamedInputs(*form);
        EXPECT_TRUE(unnamed.isEmpty()) << "unnamed: " << unnamed.join(QStringLiteral(", ")).toStdString();
    }
}

} // namespace
} // namespace territorial::test
