#pragma once

namespace territorial {

struct Operations;
class Program;
struct HubActions;
struct RegisterHooks;

// The one place where ZOL-C is put together: the layers below know nothing of the
// forms above them, so what they open upward is filled in here.

// The menu's operations of this build, every form plugged in; main() runs the program on them.
Operations programOperations();

// The register and the new organisation of the menu, with the hub under the register.
void plugRegister(Operations& operations);

// What the register opens of the layers above it (the hub) and the program it runs in.
RegisterHooks registerHooks(Program& program);
// What the hub opens of the layers above it (the dose forms) and the program it runs in.
HubActions hubActions(Program& program);

} // namespace territorial
