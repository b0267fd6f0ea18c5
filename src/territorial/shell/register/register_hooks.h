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

// What the register takes from the running program; the program fills these in.
// An empty one is an operation this build does not have yet.
struct RegisterHooks {
    // The passport hub on the working passport; the register stays open under it.
    std::function<void(State&, OrgRegister&)> openHub;
    // The bound report library; the lists print through it.
    kit::ReportLibrary* reports = nullptr;
    // Switched off while the register is open.
    QStatusBar* statusBar = nullptr;
    // The archives of the running program: the year's transfer archive and the
    // check of the year's codes (no program folder: not available).
    ExchangeContext exchange;
};

} // namespace territorial
