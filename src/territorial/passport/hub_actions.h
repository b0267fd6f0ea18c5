#pragma once

#include "territorial/shell/exchange/archive_procedures.h"

#include <QString>

#include <functional>

namespace territorial {

struct State;
class OrgRegister;

// What the hub opens of other layers; the program's wiring (territorial/wiring)
// fills these in. An empty one is a form this build does not have yet: its button
// stays disabled. The dose forms live above this layer, and EndPRG and the
// archives' prints run in the program: those calls run upward.
struct HubActions {
    std::function<void(State&)> edt_p01o;
    // Tells the hub through page_e2 whether section 2 may be opened now.
    std::function<void(State&, bool& page_e2)> edt_p02o;
    std::function<void(State&)> edt_p1on;
    std::function<void(State&)> edt_p2on;
    std::function<void(State&)> edt_p3cn;
    std::function<void(State&)> edt_p3mn;
    std::function<void(State&, const QString& section)> edt_mco; // "4", "6", "7", "8"
    std::function<void(State&)> edt_p5o;
    std::function<void(State&)> printPassport;
    std::function<void(State&)> printConclusion;
    std::function<void(State&)> Pers_Irr;
    std::function<void(State&)> edt_brft;
    std::function<void(State&)> F3_Old;
    std::function<void(State&)> br_eqp1;
    // Ends the program's event wait with a code.
    std::function<void(int)> EndPRG;
    // The archives of the running program: the passport's transfer and
    // conclusion archives (no program folder: not available).
    ExchangeContext exchange;
};

} // namespace territorial
