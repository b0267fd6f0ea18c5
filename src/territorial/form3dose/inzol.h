#pragma once

namespace territorial {

class Form3Tables;

// Rewrites the passport's met_dosf row from the stored totals of form 3-DOZ:
// procedures and collective doses of both kinds of record by six kinds of
// examination, table 3000 as kind 5, means rounded to two decimals.
void inzol(Form3Tables& tables);

} // namespace territorial
