#include "shared/register_years.h"

#include "dbf/table.h"

namespace shared {

QStringList registerYears(dbf::Table& reg, int yearOrder)
{
    const int order = reg.order();
    reg.setOrder(yearOrder);
    QStringList years;
    for (bool ok = reg.first(); ok; ok = reg.next()) {
        const QString y = reg.trimmedText(u"year");
        if (years.isEmpty() || years.last() != y)
            years.append(y);
    }
    reg.setOrder(order);
    return years;
}

} // namespace shared
