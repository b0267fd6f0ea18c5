#pragma once

namespace territorial {

class Program;
class OrgRegister;
struct State;
struct HubActions;

// The calls of ZOL-C that run upward, filled in where every library is known:
// the register opens the hub (passport), and the hub opens the dose forms
// (form1dose, form3dose, form3dose_earlier). Everything else is called directly.

// Program::OpenHub: the passport hub on the working passport, with the dose forms.
void openHub(Program& program, State& state, OrgRegister& reg);

// The dose forms the hub opens, in the running program.
HubActions doseForms(Program& program);

} // namespace territorial
