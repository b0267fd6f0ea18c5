#include "territorial/shell/register/passport_rows.h"

#include "dbf/key_range.h"
#include "dbf/table.h"

namespace territorial {

namespace {

QList<qint64> rowsByKey(dbf::Table& table, const QStringList& parts)
{
    if (table.order() >= 0)
        return dbf::KeyRange::ofParts(table, parts).recnos();
    const QStringList fields{QStringLiteral("year"), QStringLiteral("cod")};
    QList<qint64> found;
    for (bool ok = table.first(); ok; ok = table.next()) {
        bool match = true;
        for (qsizetype i = 0; i < parts.size() && match; ++i)
            match = table.trimmedText(fields.at(i)) == parts.at(i);
        if (match)
            found.append(table.recno());
    }
    return found;
}

} // namespace

QList<qint64> passportRows(dbf::Table& table, const QString& year, const QString& cod)
{
    return rowsByKey(table, {year, cod});
}

QList<qint64> yearRows(dbf::Table& table, const QString& year)
{
    return rowsByKey(table, {year});
}

QString codeAt(const dbf::Table& table, qint64 recno)
{
    QString cod = table.valueAt(recno, table.requireField(u"cod")).toString();
    while (cod.endsWith(u' '))
        cod.chop(1);
    return cod;
}

} // namespace territorial
