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

} // namespace shared
