#pragma once

#include <QString>

namespace dbf {
class Table;
}

namespace kit {
class ReportLibrary;
}

namespace territorial {

class F3OldTables;
struct State;

// The print tables of the earlier form 3-DOZ (template f3_Dosrp).
namespace f3OldPrint {

// One row of dos3_1p or dos3_2p from the current row of `source` (empty
// values when it stands on none): its cells, the totals of paper row 8 and
// column 16, and the prophylactic sub-row as bracketed texts.
void fillRow(dbf::Table& out, const dbf::Table& source);
// The one row of dos3_plp.
void fillPeople(dbf::Table& out, double human, double patient);
// "(" + the value + ")" when it is above 0, else empty.
QString bracketed(double value, int decimals);
QString templateName();

} // namespace f3OldPrint

// "Печать" of the hub: the OKPO code is checked, the header and the print
// tables filled, and the form printed when the passport has row "10" or a
// measured row.
void printF3Old(F3OldTables& tables, const State& state, kit::ReportLibrary& reports);

} // namespace territorial
