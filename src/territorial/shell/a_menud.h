#pragma once

namespace territorial {

class Program;

// Builds the main menu afresh into the program's main window.
void a_MenuD(Program& program);

} // namespace territorial
