#include "kit/cp1251_validator.h"

#include "dbf/table.h"

namespace kit {

QValidator::State Cp1251Validator::validate(QString& input, int&) const
{
    return dbf::representable(input) ? Acceptable : Invalid;
}

} // namespace kit
