#include "shared/round_1.h"

#include <algorithm>
#include <cmath>

namespace shared {

namespace {

// Magnitude rounded half away from zero to `decimals`. The value is first taken
// to 15 significant digits so that 1.005 rounds as the 1.005 the user typed,
// not as the binary 1.00499999...
QString fixed(double magnitude, int decimals)
{
    const int wholeDigits = magnitude < 1 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
    const QString digits = QString::number(magnitude, 'f', std::max(0, 15 - wholeDigits));
    const qsizetype dot = digits.indexOf(u'.');
    QString whole = dot < 0 ? digits : digits.left(dot);
    QString frac = dot < 0 ? QString() : digits.mid(dot + 1);
    frac = frac.leftJustified(decimals + 1, u'0');
    const bool up = frac[decimals] >= u'5';
    frac.truncate(decimals);
    QString all = whole + frac;
    if (up) {
        qsizetype i = all.size() - 1;
        while (i >= 0 && all[i] == u'9') {
            all[i] = u'0';
            --i;
        }
        if (i < 0)
            all.prepend(u'1');
        else
            all[i] = QChar(all[i].unicode() + 1);
    }
    if (decimals == 0)
        return all;
    return all.left(all.size() - decimals) + u'.' + all.right(decimals);
}

} // namespace

QString Round_1(double v)
{
    const double a = std::fabs(v);
    if (!(a >= 0.000000001)) // below the first range, or not a number
        return QStringLiteral("            0.0  ");
    const QString sign = v < 0 ? QStringLiteral("-") : QString();
    if (a < 0.00001)
        return (sign + fixed(a, 9)).rightJustified(17, u' ');
    if (a < 0.01)
        return (sign + fixed(a, 5)).rightJustified(17, u' ');
    if (a < 10)
        return (sign + fixed(a, 3)).rightJustified(17, u' ');
    if (a < 100)
        return (sign + fixed(a, 2)).rightJustified(16, u' ') + u' ';
    if (a < 1000)
        return (sign + fixed(a, 1)).rightJustified(15, u' ') + QStringLiteral("  ");
    return (sign + fixed(a, 0)).rightJustified(13, u' ') + QStringLiteral(".0  ");
}

} // namespace shared
