#include "kit/program_main.h"

#include "kit/folder_lock.h"
#include "kit/qt_prompts.h"
#include "kit/russian.h"

#include <QApplication>

namespace kit {

int programMain(int argc, char** argv, const std::function<void(const ProgramFolder&)>& run)
{
    QApplication app(argc, argv);
    installRussian(app);

    QtPrompts prompts;
    const Prompts::Install installed(prompts);

    const ProgramFolder folder = ProgramFolder::ofExecutable();
    FolderLock lock(folder);
    if (!lock.acquire()) {
        prompts.message(Prompts::attentionTitle(), {lock.message()});
        return 1;
    }
    folder.ensureFolders();
    run(folder);
    return 0;
}

} // namespace kit
