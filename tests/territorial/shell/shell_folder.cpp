/*
 * Lays out a temporary program folder and reads or appends rows in its dbf subfolder, opening the
 * table anew on each call.
 */
#include "shell_folder.h"

#include "mkdata/data_folder.h"

#include "dbf/table.h"

#include <QDir>

namespace shell_testing {

ShellFolder::ShellFolder(bool withData)
{
    QDir root(dir_.path());
    // The four folders are made even without data, so dbf exists before it is filled.
    for (const char16_t* sub : {u"dbf", u"tmp", u"archive", u"wrk"})
        root.mkpath(QString::fromUtf16(sub));
    if (withData)
        mkdata::buildDbfFolder(dataFolders(), dbf());
}

QStringList ShellFolder::dataFolders()
{
    const QString source = QStringLiteral(RADPASS_SOURCE_DIR);
    return {source + QStringLiteral("/data/common"), source + QStringLiteral("/data/territorial")};
}

QList<QVariantMap> ShellFolder::rows(const QString& table) const
{
    dbf::Table t = dbf::Table::open(file(table + QStringLiteral(".dbf")));
    QList<QVariantMap> out;
    for (bool ok = t.first(); ok; ok = t.next())
        out.append(t.record());
    return out;
}

// Const because only the file on disk changes, which lets a test add rows through a const
// ShellFolder.
void ShellFolder::append(const QString& table, const QVariantMap& row) const
{
    dbf::Table t = dbf::Table::open(file(table + QStringLiteral(".dbf")));
    t.append(row);
}

} // namespace shell_testing
