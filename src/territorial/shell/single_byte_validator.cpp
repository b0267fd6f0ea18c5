#include "territorial/shell/single_byte_validator.h"

#include "dbf/table.h"

namespace territorial {

QValidator::State SingleByteValidator::validate(QString& input, int& /*pos*/) const
{
    return dbf::representable(input) ? Acceptable : Invalid;
}

} // namespace territorial
