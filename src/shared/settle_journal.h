#pragma once

#include "kit/program_folder.h"
#include "shared/journal.h"

namespace shared {

// The start's first step in both programs, before any table is opened: the
// journal of an interrupted import, restore or replacement is completed or
// undone, and the user is told which. A journal that could be neither is not
// said here: its lines are returned for the start check to report instead of
// checking, since a pack or a new row would be cut away by the later undo.
QStringList settleJournal(const kit::ProgramFolder& folder);

} // namespace shared
