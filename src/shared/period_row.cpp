#include "shared/period_row.h"

#include "dbf/table.h"

namespace shared {

void ensurePeriodRow(dbf::Table& per_dose, const QString& year, const QString& cod)
{
    if (per_dose.seek(year + cod, dbf::SeekMode::WholeKey))
        return;
    const QString four = QStringLiteral("4");
    per_dose.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}, {QStringLiteral("p_idk_ext"), four},
                     {QStringLiteral("p_idk_int"), four}, {QStringLiteral("p_gr_ext"), four},
                     {QStringLiteral("p_gr_int"), four}});
}

void seekPersonDoses(dbf::Table& doses, const QString& year, const QString& cod, const QString& num)
{
    if (doses.seek(doses.makeKey({year, cod, num}), dbf::SeekMode::WholeKey))
        return;
    doses.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}, {QStringLiteral("num"), num}});
}

} // namespace shared
