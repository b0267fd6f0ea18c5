#pragma once

#include "kit/program_folder.h"

#include <QString>
#include <QStringList>

namespace shared {

// The start's settling of appends that a killed program left between a row and
// the header's count (dbf::Table::unfinishedAppend): each such table of the
// catalogue, and the catalogue itself, is cut back to the rows its header
// counts, for the append never returned and what it belonged to never went on.
// Runs after the journal is settled and before the check, which still refuses
// any other damage. Tells the user which tables were cut and returns their
// program paths ("dbf\common.dbf"); a table that cannot be cut is left to the check.
QStringList settleUnfinishedAppends(const kit::ProgramFolder& folder, const QString& catalogue);

} // namespace shared
