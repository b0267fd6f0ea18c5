#pragma once

#include "qt_printers.h"
#include "shipped_program_folder.h"

namespace shell_testing {

// A program folder of ZOL-C for one test, laid out as the build ships it.
class ShellFolder : public testing_support::ShippedProgramFolder {
public:
    ShellFolder() : ShippedProgramFolder(mkdata::Program::Territorial) {}
};

} // namespace shell_testing
