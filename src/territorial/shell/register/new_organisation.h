#pragma once

#include <QString>

namespace territorial {

struct State;

// The kinds offered by the new-organisation form.
inline QString kindMedical() { return QStringLiteral("медучреждения"); }
inline QString kindOther() { return QStringLiteral("прочее"); }

// "В  в  о  д" of the new-organisation form: makes the passport's two rows with
// the installation code held in gccodpr, or says why it did not. On success
// gnfin is 2, gnyearw the year and str_newo the organisation to seek.
bool enterNewOrganisation(State& state, const QString& dbfDir, const QString& year, const QString& kind,
                          const QString& shortName);

} // namespace territorial
