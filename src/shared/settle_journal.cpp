#include "shared/settle_journal.h"

#include "shared/message_boxes.h"

namespace shared {

QStringList settleJournal(const kit::ProgramFolder& folder)
{
    const Journal::Settled settled = Journal::settle(folder);
    if (settled.kind == Journal::Settled::Kind::Failed)
        return settled.lines;
    if (!settled.lines.isEmpty())
        sayOkLines(settled.lines);
    return {};
}

} // namespace shared
