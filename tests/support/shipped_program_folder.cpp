#include "shipped_program_folder.h"

#include "dbf/table.h"

namespace testing_support {

ShippedProgramFolder::ShippedProgramFolder(mkdata::Program program)
{
    mkdata::layOutProgramFolder(root(), program);
}

QList<QVariantMap> ShippedProgramFolder::rows(const QString& table) const
{
    dbf::Table t = dbf::Table::open(file(table + QStringLiteral(".dbf")));
    QList<QVariantMap> out;
    for (bool ok = t.first(); ok; ok = t.next())
        out.append(t.record());
    return out;
}

void ShippedProgramFolder::append(const QString& table, const QVariantMap& row) const
{
    dbf::Table t = dbf::Table::open(file(table + QStringLiteral(".dbf")));
    t.append(row);
}

} // namespace testing_support
