#include "territorial/shell/register/register_year_archives.h"

#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/type_choice.h"
#include "territorial/shell/state.h"

namespace territorial {

void exportRegisterYear(const ExchangeContext& exchange, State& state, OrgRegister& reg)
{
    Exp_YCO(exchange, state.gnyearw, reg.table());
}

void checkRegisterYear(const ExchangeContext& exchange, State& state, OrgRegister& reg)
{
    checkYearCodes(exchange, state.gnyearw, [&] {
        state.g_typ = typeAll();
        reg.setView(state.gnyearw, state.g_typ);
        state.num_recf = int(reg.count());
    });
    reg.table().first();
}

} // namespace territorial
