#include "form3_folder.h"

#include "dbf/table.h"

namespace territorial::test {

QVariantMap Form3Folder::record(const QString& table, const QString& typ) const
{
    for (const QVariantMap& row : rows(table))
        if (row.value(QStringLiteral("cod")).toString() == state.gccodpr
            && (typ.isEmpty() || row.value(QStringLiteral("typ")).toString() == typ))
            return row;
    return {};
}

void Form3Folder::add(const QString& table, const QString& typ, const QVariantMap& cells) const
{
    QVariantMap row = cells;
    row.insert(QStringLiteral("year"), state.gnyearw);
    row.insert(QStringLiteral("cod"), state.gccodpr);
    if (!typ.isEmpty())
        row.insert(QStringLiteral("typ"), typ);
    dbf::Table::open(path(table)).append(row);
}

void Form3Folder::setReference(const QVariantMap& doses) const
{
    dbf::Table t = dbf::Table::open(path(QStringLiteral("s_dos")));
    t.first();
    t.setRecord(doses);
}

} // namespace territorial::test
