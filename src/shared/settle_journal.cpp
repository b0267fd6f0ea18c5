#include "shared/settle_journal.h"

#include "shared/message_boxes.h"

namespace shared {

Journal::Settled settleJournal(const kit::ProgramFolder& folder)
{
    const Journal::Settled settled = Journal::settle(folder);
    if (!settled.lines.isEmpty())
        sayOkLines(settled.lines);
    return settled;
}

} // namespace shared
