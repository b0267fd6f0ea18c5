#include "shared/dose_band.h"

namespace shared {

int doseBand(double dose)
{
    const double bounds[] = {1, 2, 5, 12.5, 20, 50};
    int band = 1;
    for (double bound : bounds) {
        if (dose <= bound)
            return band;
        ++band;
    }
    return band;
}

} // namespace shared
