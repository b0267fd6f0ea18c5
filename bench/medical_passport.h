#pragma once

// The working passport of a medical organisation as the register leaves it,
// editable, for the benchmarks of form 3-DOZ.
#include "territorial/shell/state.h"

namespace bench_support {

inline territorial::State medicalPassport(const QString& year, const QString& code)
{
    territorial::State state;
    state.gnyearw = year;
    state.gccodpr = code;
    state.gcstrf = state.gnyearw + state.gccodpr;
    state.glyeare = true;
    state.new_f = year.toInt() >= 2006;
    state.sh_name = QStringLiteral("Больница ");
    state.name_w1 = QStringLiteral("Больница     ") + state.gnyearw + QStringLiteral(" год.");
    return state;
}

} // namespace bench_support
