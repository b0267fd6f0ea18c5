// widen-tables <shipped dbf folder> <office dbf folder>
//
// Widens the office's tables that are narrower than the shipped ones
// (shared::TableWidening). Every table left as it is is named on stderr. Exit
// status 1 when a table that needed widening was left narrower (a damaged one
// among them) or a folder could not be read.
#include "shared/table_widening.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: widen-tables <shipped dbf folder> <office dbf folder>\n";
        return 2;
    }
    const shared::TableWidening widening = shared::TableWidening::run(args[1], args[2]);
    for (const QString& line : widening.told)
        err << "widen-tables: " << line << '\n';
    return widening.failed ? 1 : 0;
}
