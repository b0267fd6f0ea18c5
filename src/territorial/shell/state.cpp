#include "territorial/shell/state.h"

namespace territorial {

void Pr_Publ(State& state)
{
    state = State{};
}

void Init_vD(State& state)
{
    state.gm3 = false;
    state.glyeare = false;
    state.gnyearw = QStringLiteral("2005");
    state.gcstrf = state.gnyearw + state.gccodpr;
}

} // namespace territorial
