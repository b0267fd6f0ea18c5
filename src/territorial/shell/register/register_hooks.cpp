#include "territorial/shell/register/register_hooks.h"

#include "territorial/shell/exchange/exchange_operations.h"
#include "territorial/shell/main_window.h"
#include "territorial/shell/program.h"

#include <QStatusBar>

namespace territorial {

RegisterHooks registerHooks(Program& program)
{
    RegisterHooks hooks;
    hooks.openHub = [&program](State& state, OrgRegister& reg) { program.openHub()(program, state, reg); };
    hooks.reports = &program.reports();
    hooks.statusBar = program.window().statusBar();
    hooks.exchange = exchangeContext(program);
    return hooks;
}

} // namespace territorial
