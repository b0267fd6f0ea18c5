#pragma once

#include "territorial/shell/exchange/archive_procedures.h"

namespace territorial {

class Program;

// The archive procedures' view of the running program: its folder, its report
// library and its start loop.
ExchangeContext exchangeContext(Program& program);

} // namespace territorial
