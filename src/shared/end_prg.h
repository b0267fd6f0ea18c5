#pragma once

namespace kit {
class StartLoop;
}

namespace shared {

// Ends the program's current wait with this code (gnfin): 0 ends the program,
// 1 reindexes and resets before the menu is shown again.
void EndPRG(kit::StartLoop& loop, int code);

} // namespace shared
