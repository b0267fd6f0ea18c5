// mkdata --into <dbf folder> <data folder>...
#include "mkdata/data_folder.h"

#include "dbf/error.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    QString into;
    QStringList dirs;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--into" && i + 1 < args.size())
            into = args[++i];
        else
            dirs.append(args[i]);
    }
    if (into.isEmpty() || dirs.isEmpty()) {
        std::fputs("usage: mkdata --into <dbf folder> <data folder>...\n", stderr);
        return 2;
    }
    try {
        mkdata::buildDbfFolder(dirs, into);
    } catch (const dbf::Error& e) {
        std::fprintf(stderr, "mkdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
