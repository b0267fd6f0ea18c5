#pragma once

#include "territorial/shell/exchange/archive_procedures.h"

#include <QString>

#include <functional>

class QStatusBar;

namespace kit {
class ReportLibrary;
}

namespace territorial {

struct State;
class OrgRegister;
class Program;

// What the register takes from the running program (registerHooks); tests give
// what the commands they press use.
struct RegisterHooks {
    // The passport hub on the working passport; the register stays open under it.
    // The hub lies above the register: this is the program's openHub, the one
    // call of the register that runs upward.
    std::function<void(State&, OrgRegister&)> openHub;
    // The bound report library; the lists print through it.
    kit::ReportLibrary* reports = nullptr;
    // Switched off while the register is open.
    QStatusBar* statusBar = nullptr;
    // The archives of the running program: the year's transfer archive and the
    // check of the year's codes.
    ExchangeContext exchange;
};

// The register's view of the running program.
RegisterHooks registerHooks(Program& program);

} // namespace territorial
