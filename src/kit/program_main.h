#pragma once

#include "kit/program_folder.h"

#include <functional>

namespace kit {

// The body of a program's main(): the application in Russian, the Qt prompts,
// the folder of the executable locked against a second program and its
// folders made; then `run`. The exit code.
int programMain(int argc, char** argv, const std::function<void(const ProgramFolder&)>& run);

} // namespace kit
