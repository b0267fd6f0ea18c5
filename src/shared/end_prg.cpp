#include "shared/end_prg.h"

#include "kit/start_loop.h"

namespace shared {

void EndPRG(kit::StartLoop& loop, int code)
{
    loop.endPrg(code);
}

} // namespace shared
