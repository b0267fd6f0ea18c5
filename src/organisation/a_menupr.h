#pragma once

namespace organisation {

class Program;

// Builds the menu bar afresh from the program's state (gm3, gm11).
void a_MenuPr(Program& program);

} // namespace organisation
