#pragma once

#include "territorial/shell/exchange/archive_procedures.h"

namespace territorial {

class OrgRegister;
class Program;
struct Operations;
struct RegisterHooks;
struct State;

// The archive procedures' view of the running program: its folder, its report
// library and its start loop.
ExchangeContext exchangeContext(Program& program);

// Puts the menu's archive commands (backup, restore, archive test, import) into
// the program's operations.
void plugExchangeOperations(Operations& operations);

// The register's year archive ("Передача", after the password) and its check of
// the year's codes ("Проверка").
void plugExchangeHooks(Program& program, RegisterHooks& hooks);

// The hub's transfer archive ("Файл передачи") and conclusion archive ("Выдача в файл").
std::function<void(State&, OrgRegister&)> hubTransferArchive(Program& program);
std::function<void(State&)> hubConclusionArchive(Program& program);

} // namespace territorial
