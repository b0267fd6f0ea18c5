#pragma once

#include <QString>

#include <functional>

class QStatusBar;

namespace kit {
class ReportLibrary;
}

namespace territorial {

struct State;
class OrgRegister;

// What the register calls of other layers; the program fills these in. An empty
// one is an operation this build does not have yet.
struct RegisterHooks {
    // The passport hub on the working passport; the register stays open under it.
    std::function<void(State&, OrgRegister&)> openHub;
    // The bound report library; the lists print through it.
    kit::ReportLibrary* reports = nullptr;
    // Switched off while the register is open.
    QStatusBar* statusBar = nullptr;
    // Transfer archive of the register's year.
    std::function<void(State&, OrgRegister&)> exportYear;
    // Check of the year's codes.
    std::function<void(State&, OrgRegister&)> checkYear;
};

} // namespace territorial
