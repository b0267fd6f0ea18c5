#pragma once

#include <QString>
#include <QStringList>

namespace mkdata {

// Which program's shipped data a folder is laid out from.
enum class Program { Territorial, Organisation };

// The folders of data/ a program's dbf folder is built from, in the order the
// build gives them: data/common, then the program's own.
QStringList shippedDataFolders(Program program);

// Lays out a program folder as the build ships it: dbf made from data/, and empty
// tmp, archive and wrk. Throws dbf::Error on any fault.
void layOutProgramFolder(const QString& root, Program program);

} // namespace mkdata
