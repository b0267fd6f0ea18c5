#include "territorial/form1dose/dose_summary.h"

#include "dbf/number_text.h"
#include "shared/dose_band.h"

namespace territorial {

double roundedDose(double value) { return dbf::numberText(value, 3).toDouble(); }

double totalDose(double external, double internal)
{
    if (external < 0 && internal < 0)
        return -1;
    return roundedDose((external < 0 ? 0 : external) + (internal < 0 ? 0 : internal));
}

void DoseSummary::add(bool groupA, double total)
{
    Group& g = groupA ? a_ : b_;
    ++g.persons;
    ++g.bands[shared::doseBand(total) - 1];
    if (total > 0)
        g.doseSum = roundedDose(g.doseSum + total);
}

} // namespace territorial
