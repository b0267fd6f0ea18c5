#pragma once

#include <QString>

class QStatusBar;

namespace dbf {
class Table;
}

namespace territorial {

struct State;

// Step 5 of the personnel section: on request the annual doses from the period
// doses, their review, then the totals and the summary of groups A and B
// written into the passport's card; the status bar is off meanwhile.
void Cal_Dose(State& state, const QString& dbfDir, QStatusBar* statusBar = nullptr);

// Its two passes over the passport's staff (person opened through the
// catalogue): the annual doses from the period doses (a member whose group has
// no row keeps the dose he has), and the totals with the summary written into the card.
void recalculateAnnualDoses(dbf::Table& person, const State& state, const QString& dbfDir);
void summariseDoses(dbf::Table& person, const State& state, const QString& dbfDir);

} // namespace territorial
