#pragma once

#include <QStringList>

namespace dbf {
class Table;
}

namespace shared {

// Every year of the register once, ascending, read through its order of years
// (a unique index on year); the table's order is put back.
QStringList registerYears(dbf::Table& reg, int yearOrder);

} // namespace shared
