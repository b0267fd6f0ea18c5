#pragma once

#include "shared/passport_code.h"

namespace territorial {

using shared::isMedicalCode;
using shared::largestPassportSerial;
using shared::maxPassportSerial;
using shared::nextPassportCode;
using shared::passportCode;
using shared::passportSerial;
using shared::passportTypeLetter;

} // namespace territorial
