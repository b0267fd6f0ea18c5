#include "territorial/shell/exchange/register_rows.h"

#include "dbf/table.h"

namespace territorial::exchange {

qint64 RegisterRows::copy(dbf::Table& all_org2, const std::function<bool(const dbf::Table&)>& belongs, const QString& path)
{
    const qint64 at = all_org2.recno();
    all_org2.createEmptyLike(path);
    dbf::Table out = dbf::Table::open(path);
    qint64 copied = 0;
    const qint64 rows = all_org2.recordCount();
    for (qint64 recno = 1; recno <= rows; ++recno) {
        if (all_org2.isDeleted(recno) || !all_org2.goTo(recno) || !belongs(all_org2))
            continue;
        out.append(all_org2.record());
        ++copied;
    }
    all_org2.goTo(at);
    return copied;
}

} // namespace territorial::exchange
