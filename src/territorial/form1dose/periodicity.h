#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace territorial {

struct State;

// The texts of the periodicity codes "1" to "4", in code order.
QStringList periodicityTexts();
// Periods per year of a code: "1" 12, "2" 4, "3" 2, any other 1 (as "4").
int periodCount(QStringView code);

// The passport's four periodicity codes of per_dose.
struct Periodicity {
    QString p_idk_ext;
    QString p_idk_int;
    QString p_gr_ext;
    QString p_gr_int;
};

// The passport's row of per_dose, appended with "4" in all four codes when it
// has none (a read-only passport too, so that every step finds its codes).
Periodicity readPeriodicity(const QString& dbfDir, const State& state);

// Captions of the periods of a count (1, 2, 4, 12): short for the group grids,
// long for the individual forms; and the grids' dose heading.
QStringList periodCaptions(int periods, bool individual);
QString groupDoseHeading(int periods);

} // namespace territorial
