// ZOL-C: the territorial program. Its folder is the folder of the executable.
#include "territorial/shell/program.h"
#include "territorial/wiring/program_wiring.h"

#include "kit/folder_lock.h"
#include "kit/program_folder.h"
#include "kit/qt_prompts.h"
#include "kit/russian.h"

#include "shared/message_boxes.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kit::installRussian(app);

    kit::QtPrompts prompts;
    const kit::Prompts::Install installed(prompts);

    const kit::ProgramFolder folder = kit::ProgramFolder::ofExecutable();
    kit::FolderLock lock(folder);
    if (!lock.acquire()) {
        shared::SayOk(lock.message());
        return 1;
    }
    folder.ensureFolders();

    territorial::Program program(folder.root(), territorial::programOperations());
    program.MainCo();
    return 0;
}
