// QX-12: the organisation program. Its folder is the folder of the executable.
#include "organisation/program.h"

#include "kit/program_main.h"

int main(int argc, char** argv)
{
    return kit::programMain(argc, argv, [](const kit::ProgramFolder& folder) {
        organisation::Program program(folder.root());
        program.MainO1();
    });
}
