#pragma once

#include <QString>

namespace territorial {

struct State;

// Shows text section "4", "6", "7" or "8" of the working passport in edt_memo.
// An empty section comes with its default text (section 8 with the conclusion
// drafted from the passport's figures, on a passport not archived); a changed
// text is stored when the user confirms.
void edt_mco(State& state, const QString& dbfFolder, const QString& section);

} // namespace territorial
