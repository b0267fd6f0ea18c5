#include "territorial/form1dose/dose_summary.h"

#include "dbf/number_text.h"

namespace territorial {

double roundedDose(double value) { return dbf::numberText(value, 3).toDouble(); }

double totalDose(double external, double internal)
{
    if (external < 0 && internal < 0)
        return -1;
    return roundedDose((external < 0 ? 0 : external) + (internal < 0 ? 0 : internal));
}

int doseBand(double dose)
{
    const double bounds[] = {1, 2, 5, 12.5, 20, 50};
    int band = 1;
    for (double bound : bounds) {
        if (dose <= bound)
            return band;
        ++band;
    }
    return band;
}

void DoseSummary::add(bool groupA, double total)
{
    Group& g = groupA ? a_ : b_;
    ++g.persons;
    ++g.bands[doseBand(total) - 1];
    if (total > 0)
        g.doseSum = roundedDose(g.doseSum + total);
}

} // namespace territorial
