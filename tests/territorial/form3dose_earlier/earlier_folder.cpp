#include "earlier_folder.h"

#include "dbf/table.h"

namespace territorial::test {

QVariantMap EarlierFolder::row(const QString& codes) const
{
    for (const QVariantMap& r : rows(QStringLiteral("dos3o")))
        if (r.value(QStringLiteral("cod")).toString() == state.gccodpr
            && (r.value(QStringLiteral("typ")).toString() + r.value(QStringLiteral("age")).toString()).startsWith(codes))
            return r;
    return {};
}

void EarlierFolder::add(const QString& table, const QVariantMap& values) const
{
    QVariantMap r = values;
    if (!r.contains(QStringLiteral("year")))
        r.insert(QStringLiteral("year"), state.gnyearw);
    if (!r.contains(QStringLiteral("cod")))
        r.insert(QStringLiteral("cod"), state.gccodpr);
    dbf::Table::open(path(table)).append(r);
}

void EarlierFolder::addRow(const QString& typ, const QString& age, const QVariantMap& cells) const
{
    QVariantMap r = cells;
    r.insert(QStringLiteral("typ"), typ);
    r.insert(QStringLiteral("age"), age);
    add(QStringLiteral("dos3o"), r);
}

} // namespace territorial::test
