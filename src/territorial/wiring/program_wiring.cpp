#include "territorial/wiring/program_wiring.h"

#include "kit/program_folder.h"
#include "territorial/form3dose/edt_brft.h"
#include "territorial/form3dose_earlier/f3_old.h"
#include "territorial/form1dose/pers_irr.h"
#include "territorial/passport/br_eqp1.h"
#include "territorial/passport/edt_co.h"
#include "territorial/passport/edt_mco.h"
#include "territorial/passport/edt_p01o.h"
#include "territorial/passport/edt_p02o.h"
#include "territorial/passport/edt_p1on.h"
#include "territorial/passport/edt_p2on.h"
#include "territorial/passport/edt_p3cn.h"
#include "territorial/passport/edt_p3mn.h"
#include "territorial/passport/edt_p5o.h"
#include "territorial/passport/hub_actions.h"
#include "territorial/passport/passport_print.h"
#include "territorial/shell/exchange/exchange_operations.h"
#include "territorial/shell/main_window.h"
#include "territorial/shell/operations.h"
#include "territorial/shell/program.h"
#include "territorial/shell/register/br_psp_to.h"
#include "territorial/shell/register/new_ps_co.h"
#include "territorial/shell/register/register_hooks.h"

namespace territorial {

Operations programOperations()
{
    Operations operations = defaultOperations();
    plugRegister(operations);
    plugExchangeOperations(operations);
    return operations;
}

void plugRegister(Operations& operations)
{
    operations.Br_PspTO = [](Program& program) {
        Br_PspTO(program.state(), kit::ProgramFolder(program.root()), registerHooks(program));
    };
    operations.New_PsTO = [](Program& program) {
        New_PsTO(program.state(), kit::ProgramFolder(program.root()), registerHooks(program));
    };
}

RegisterHooks registerHooks(Program& program)
{
    RegisterHooks hooks;
    hooks.openHub = [&program](State& state, OrgRegister& reg) { edt_co(state, reg, hubActions(program)); };
    hooks.reports = &program.reports();
    hooks.statusBar = program.window().statusBar();
    hooks.exchange = exchangeContext(program);
    return hooks;
}

HubActions hubActions(Program& program)
{
    HubActions actions;
    actions.EndPRG = [&program](int code) { program.EndPRG(code); };
    actions.exchange = exchangeContext(program);
    const QString dbf = kit::ProgramFolder(program.root()).dbf();
    actions.edt_p01o = [dbf](State& state) { edt_p01o(state, dbf); };
    actions.edt_p02o = [dbf](State& state, bool& page_e2) { edt_p02o(state, dbf, page_e2); };
    actions.edt_p3cn = [dbf](State& state) { edt_p3cn(state, dbf); };
    actions.edt_p3mn = [dbf](State& state) { edt_p3mn(state, dbf); };
    actions.edt_mco = [dbf](State& state, const QString& section) { edt_mco(state, dbf, section); };
    actions.edt_p5o = [dbf](State& state) { edt_p5o(state, dbf); };
    actions.edt_p2on = [dbf](State& state) { edt_p2on(state, dbf); };
    actions.edt_p1on = [dbf](State& state) { edt_p1on(state, dbf); };
    actions.br_eqp1 = [dbf, &program](State& state) { br_eqp1(state, dbf, &program.reports()); };
    actions.printPassport = [dbf, &program](State& state) { printPassport(state, dbf, program.reports()); };
    actions.printConclusion = [dbf, &program](State& state) { printConclusion(state, dbf, program.reports()); };
    actions.edt_brft = [dbf, &program](State& state) {
        edt_brft(state, dbf, program.reports(), form3Forms(program.reports()));
    };
    actions.F3_Old = [dbf, &program](State& state) { F3_Old(state, dbf, program.reports(), f3OldForms()); };
    actions.Pers_Irr = [dbf, &program](State& state) { Pers_Irr(state, dbf, &program.reports(), program.window().statusBar());
    };
    return actions;
}

} // namespace territorial
