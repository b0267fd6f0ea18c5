#pragma once

#include <QString>
#include <QStringList>

namespace mkdata {

// Builds the shipped files of a program's dbf folder from folders of data/,
// later folders overriding earlier ones file by file: every .tbl becomes a table
// (its memo file too), every .sabset writes its report templates, every other file
// except README.md is copied as it is.
// Returns the names of the files written. Throws dbf::Error on any fault.
QStringList buildDbfFolder(const QStringList& dataDirs, const QString& into);

} // namespace mkdata
