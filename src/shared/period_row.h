#pragma once

#include <QString>

namespace dbf {
class Table;
}

namespace shared {

// Leaves per_dose (open on its year + cod index) on the organisation-year's row,
// appending one with "4" (one period, the year) in all four periodicity codes
// when there is none.
void ensurePeriodRow(dbf::Table& per_dose, const QString& year, const QString& cod);

// Leaves a period dose table (idk_ext, idk_int: open on year + cod + num) on the
// person's row, appending one with only the key when there is none.
void seekPersonDoses(dbf::Table& doses, const QString& year, const QString& cod, const QString& num);

} // namespace shared
