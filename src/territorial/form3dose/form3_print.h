#pragma once

namespace kit {
class ReportLibrary;
}

namespace territorial {

class Form3Tables;
struct State;

// The print of the whole form: the header, the print tables of the kinds the
// passport has (the others left empty) and R_31.sab. Tells first which kinds
// there are, or that there is none and nothing is printed.
void printForm3(Form3Tables& tables, const State& state, kit::ReportLibrary& reports);

} // namespace territorial
