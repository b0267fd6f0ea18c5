#pragma once

#include <QString>

namespace territorial {

struct State;

// Step 5 of the personnel section: on request the annual doses from the period
// doses, their review, then the totals and the summary of groups A and B
// written into the passport's card.
void Cal_Dose(State& state, const QString& dbfDir);

} // namespace territorial
