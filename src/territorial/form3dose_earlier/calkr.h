#pragma once

namespace territorial {

class F3OldTables;

// Rebuilds the passport's calculated all-patients row "10" as the cell-by-cell
// sum of the children's row "11" and the adults' row "12": the old row is
// marked deleted and a new one appended. With neither age row an existing row
// "10" stays as it is (it may have been typed in the grid); a missing one is
// appended with zeros.
void calkr(F3OldTables& tables);

// Writes the passport's met_dosf row from rows "10" and "20": procedures and
// collective doses by the six kinds (the prophylactic parts not added again),
// their unrounded means and totals. A missing row adds nothing.
void inzol(F3OldTables& tables);

} // namespace territorial
