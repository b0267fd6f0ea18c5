#pragma once

namespace territorial {

struct State;
class OrgRegister;

// Deletes the open passport after two questions; sets gnfin to 1 and lowers
// num_recf when it did, leaves both alone otherwise.
void Del_PspO(State& state, OrgRegister& reg);

// Deletes the passports of the register's year and type choice; asks nothing.
void Del_YCO(State& state, OrgRegister& reg);

} // namespace territorial
