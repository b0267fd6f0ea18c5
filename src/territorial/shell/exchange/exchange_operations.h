#pragma once

#include "territorial/shell/exchange/archive_procedures.h"

namespace territorial {

class Program;
struct Operations;

// The archive procedures' view of the running program: its folder, its report
// library and its start loop.
ExchangeContext exchangeContext(Program& program);

// Puts the menu's archive commands (backup, restore, archive test, import) into
// the program's operations.
void plugExchangeOperations(Operations& operations);


} // namespace territorial
