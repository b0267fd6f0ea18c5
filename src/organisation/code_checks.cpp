#include "organisation/code_checks.h"

#include "shared/code_checks.h"

#include <QString>

#include <algorithm>

namespace organisation {

bool T_GPS(QStringView text)
{
    QString digits = text.toString();
    digits.remove(u'-');
    digits.remove(u' ');
    if (digits.startsWith(QStringLiteral("00000000000")))
        return false;
    return shared::T_GPS(text);
}

bool T_OKPO(QStringView text)
{
    if (text.size() == 10)
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return shared::T_OKPO(text);
}

} // namespace organisation
