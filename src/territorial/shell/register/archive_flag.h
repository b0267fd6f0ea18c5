#pragma once

namespace territorial {

struct State;
class OrgRegister;

// Sets or removes the archive flag of the register's current row after the
// questions of "В архив"; sets sh_name as opening the passport does.
void toggleArchive(State& state, OrgRegister& reg);

} // namespace territorial
