#pragma once

namespace dbf {
class Table;
}

namespace territorial {

class Form3Tables;
struct State;

// The territorial total of form 3-DOZ: sums the year's rows of the sources (the
// count, dose and table 3000 rows, indexed on year first) into the receiving
// passport's records of tables 1000 to 3000, adding those it lacks. Calculated
// sums take typ "1" of age "0" (a source without age: every typ "1" row),
// measured sums typ "2". The receiving passport's own rows never enter: they
// are the totals of the last run. Sources may be the hub's tables themselves.
void calc_r3(Form3Tables& tables, const State& state, dbf::Table& www1, dbf::Table& www2, dbf::Table& www3);

} // namespace territorial
