#pragma once

#include <QString>

namespace shared {

// A figure of the generated conclusion as a text of 17 characters whose
// decimals depend on its size (9, 5, 3, 2, 1 or none below 1e-9, 1e-5, 0.01,
// 10, 100, 1000 and above). A negative number is written like its magnitude
// with a minus sign in front; anything whose magnitude is below 1e-9, and a
// value that is not finite, gives the zero text. A number too large for its
// columns is written in full, so the text is then longer than 17 characters.
// Rounded as a stored field is (dbf::roundNumber).
QString Round_1(double v);

} // namespace shared
