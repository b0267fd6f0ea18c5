#pragma once

#include <functional>

namespace territorial {

struct State;

// The dose forms the hub opens. They live in the libraries above this one, so
// these calls run upward and the program's wiring (territorial/wiring) fills
// them in; the passport's own sections are called directly.
struct HubActions {
    std::function<void(State&)> Pers_Irr; // "Форма №1-ДОЗ"
    std::function<void(State&)> edt_brft; // "Форма №3-ДОЗ" of a passport from 2006
    std::function<void(State&)> F3_Old;   // "Форма №3-ДОЗ" of an earlier passport
};

} // namespace territorial
