#pragma once

#include "kit/program_folder.h"
#include "shared/journal.h"

namespace shared {

// The start's first step in both programs, before any table is opened: the
// journal of an interrupted import, restore or replacement is completed or
// undone, and the user is told which.
Journal::Settled settleJournal(const kit::ProgramFolder& folder);

} // namespace shared
