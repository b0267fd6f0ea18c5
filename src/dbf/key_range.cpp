#include "dbf/key_range.h"

#include "dbf/table.h"

namespace dbf {

KeyRange::KeyRange(Table& table, QString prefix) : table_(table), prefix_(std::move(prefix)) {}

KeyRange KeyRange::ofParts(Table& table, const QStringList& parts)
{
    // makeKey leaves its last part a prefix: an empty last part pads every value.
    return KeyRange(table, table.makeKey(QStringList(parts) << QString()));
}

bool KeyRange::inRange(bool found)
{
    if (!found)
        return false;
    if (table_.currentKey().startsWith(prefix_))
        return true;
    table_.goTo(0); // past the range: at the end, as a failed seek leaves it
    return false;
}

bool KeyRange::first()
{
    return inRange(table_.seek(prefix_));
}

bool KeyRange::next()
{
    return inRange(table_.next());
}

QList<qint64> KeyRange::recnos()
{
    QList<qint64> found;
    for (bool ok = first(); ok; ok = next())
        found.append(table_.recno());
    return found;
}

qint64 KeyRange::forEach(const std::function<void(Table&)>& visit)
{
    qint64 visited = 0;
    for (qint64 recno : recnos()) {
        // A row an earlier visit deleted is passed over.
        if (!table_.goTo(recno))
            continue;
        visit(table_);
        ++visited;
    }
    return visited;
}

} // namespace dbf
