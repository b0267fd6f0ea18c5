#include "territorial/wiring/program_wiring.h"

#include "kit/program_folder.h"
#include "territorial/passport/edt_co.h"
#include "territorial/passport/edt_mco.h"
#include "territorial/passport/edt_p01o.h"
#include "territorial/passport/hub_actions.h"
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
    actions.edt_p01o = [&program](State& state) { edt_p01o(state, kit::ProgramFolder(program.root()).dbf()); };
    actions.edt_mco = [&program](State& state, const QString& section) {
        edt_mco(state, kit::ProgramFolder(program.root()).dbf(), section);
    };
    return actions;
}

} // namespace territorial
