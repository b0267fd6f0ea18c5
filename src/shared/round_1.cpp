#include "shared/round_1.h"

#include "dbf/number_text.h"

#include <cmath>

namespace shared {

QString Round_1(double v)
{
    const double a = std::fabs(v);
    if (!std::isfinite(v) || !(a >= 0.000000001)) // below the first range, or not a number
        return QStringLiteral("            0.0  ");
    if (a < 0.00001)
        return dbf::numberText(v, 9).rightJustified(17, u' ');
    if (a < 0.01)
        return dbf::numberText(v, 5).rightJustified(17, u' ');
    if (a < 10)
        return dbf::numberText(v, 3).rightJustified(17, u' ');
    if (a < 100)
        return dbf::numberText(v, 2).rightJustified(16, u' ') + u' ';
    if (a < 1000)
        return dbf::numberText(v, 1).rightJustified(15, u' ') + QStringLiteral("  ");
    return dbf::numberText(v, 0).rightJustified(13, u' ') + QStringLiteral(".0  ");
}

} // namespace shared
