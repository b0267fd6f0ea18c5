#include "territorial/shell/exchange/exchange_operations.h"

#include "territorial/shell/operations.h"
#include "territorial/shell/program.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/register_hooks.h"
#include "territorial/shell/register/type_choice.h"

namespace territorial {

ExchangeContext exchangeContext(Program& program)
{
    return {program.root(), [&program](const QString& templatePath) { program.reports().RunRep(templatePath, 1); },
        [&program](int code) { program.EndPRG(code); }};
}

void plugExchangeOperations(Operations& operations)
{
    operations.Arch_DoT = [](Program& program) { Arch_DoT(exchangeContext(program)); };
    operations.Arch_ReT = [](Program& program) { Arch_ReT(exchangeContext(program)); };
    operations.Tst_Info = [](Program& program) { Tst_Info(exchangeContext(program)); };
    operations.In_PspCO = [](Program& program) {
        In_PspCO(exchangeContext(program), program.state().gcstrf, program.state().sh_name);
    };
}

void plugExchangeHooks(Program& program, RegisterHooks& hooks)
{
    hooks.exportYear = [&program](State& state, OrgRegister& reg) {
        Exp_YCO(exchangeContext(program), state.gnyearw, reg.table());
    };
    hooks.checkYear = [&program](State& state, OrgRegister& reg) {
        checkYearCodes(exchangeContext(program), state.gnyearw, [&] {
            state.g_typ = typeAll();
            reg.setView(state.gnyearw, state.g_typ);
            state.num_recf = int(reg.count());
        });
        reg.table().first();
    };
}

std::function<void(State&, OrgRegister&)> hubTransferArchive(Program& program)
{
    return [&program](State& state, OrgRegister& reg) {
        Exp_PspO(exchangeContext(program), state.gnyearw, state.gccodpr, reg.table());
    };
}

std::function<void(State&)> hubConclusionArchive(Program& program)
{
    return [&program](State& state) { Exp_CO(exchangeContext(program), state.gnyearw, state.gccodpr); };
}

} // namespace territorial
