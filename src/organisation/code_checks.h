#pragma once

#include <QStringView>

namespace organisation {

// This program's own checks under the shared names (pure functions).

// Insurance number: as the shared check, but eleven zeros are refused.
bool T_GPS(QStringView text);
// OKPO code: as the shared check, and any ten digits are accepted as well.
bool T_OKPO(QStringView text);

} // namespace organisation
