#pragma once

namespace territorial {

struct Operations;
class Program;
struct HubActions;
struct RegisterHooks;

// The register and the new organisation of the menu, with the hub under the
// register; the program's main() plugs them into its operations.
void plugRegister(Operations& operations);

RegisterHooks registerHooks(Program& program);
HubActions hubActions(Program& program);

} // namespace territorial
