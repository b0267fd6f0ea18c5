#pragma once

namespace shared {

// Dose band 1 to 7 of an annual dose in mSv: up to 1, 2, 5, 12.5, 20, 50 and
// above 50, upper bounds included; 0 and below fall in band 1, so a caller that
// keeps the no-dose marker out of the bands tests for it first.
int doseBand(double dose);

} // namespace shared
