#pragma once

#include "territorial/shell/exchange/archive_procedures.h"

namespace territorial {

struct State;
class OrgRegister;

// "Передача": the transfer archive of every passport of the register's year.
void exportRegisterYear(const ExchangeContext& exchange, State& state, OrgRegister& reg);
// "Проверка": the check of the year's codes, the register showing the whole year.
void checkRegisterYear(const ExchangeContext& exchange, State& state, OrgRegister& reg);

} // namespace territorial
