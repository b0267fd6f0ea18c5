#include "territorial/wiring/program_wiring.h"

#include "territorial/form1dose/pers_irr.h"
#include "territorial/form3dose/edt_brft.h"
#include "territorial/form3dose_earlier/f3_old.h"
#include "territorial/passport/edt_co.h"
#include "territorial/passport/hub_actions.h"
#include "territorial/shell/exchange/exchange_operations.h"
#include "territorial/shell/main_window.h"
#include "territorial/shell/program.h"

#include <QStatusBar>

namespace territorial {

void openHub(Program& program, State& state, OrgRegister& reg)
{
    edt_co(state, reg, program.reports(), exchangeContext(program), doseForms(program));
}

HubActions doseForms(Program& program)
{
    HubActions forms;
    forms.Pers_Irr = [&program](State& state) {
        Pers_Irr(state, program.dbf(), &program.reports(), program.window().statusBar());
    };
    forms.edt_brft = [&program](State& state) {
        edt_brft(state, program.dbf(), program.reports());
    };
    forms.F3_Old = [&program](State& state) { F3_Old(state, program.dbf(), program.reports()); };
    return forms;
}

} // namespace territorial
