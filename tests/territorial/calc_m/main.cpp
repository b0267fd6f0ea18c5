// calc-m <program folder>: the classifier of professions and posts over a program
// folder of ZOL-C, opened as the program would open it. No command of ZOL-C runs it,
// so this is how it is tried by hand.
#include "territorial/form1dose/calc_m.h"

#include "kit/folder_lock.h"
#include "kit/program_folder.h"
#include "kit/qt_prompts.h"
#include "kit/report_library.h"
#include "kit/russian.h"
#include "shared/message_boxes.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: calc-m <program folder>\n", stderr);
        return 2;
    }
    kit::installRussian(app);
    kit::QtPrompts prompts;
    const kit::Prompts::Install installed(prompts);
    const kit::ProgramFolder folder(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    kit::FolderLock lock(folder);
    if (!lock.acquire()) {
        prompts.message(kit::Prompts::attentionTitle(), {lock.message()});
        return 1;
    }
    kit::ReportLibrary reports(folder, [](const QStringList& lines) { shared::sayOkLines(lines); });
    reports.bind();
    territorial::Calc_m(folder.dbf(), reports);
    return 0;
}
