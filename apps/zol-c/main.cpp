// ZOL-C: the territorial program. Its folder is the folder of the executable.
#include "territorial/shell/program.h"
#include "territorial/wiring/program_wiring.h"

#include "kit/program_main.h"

int main(int argc, char** argv)
{
    return kit::programMain(argc, argv, [](const kit::ProgramFolder& folder) {
        territorial::Program program(folder.root(), territorial::openHub);
        program.MainCo();
    });
}
