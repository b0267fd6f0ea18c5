#pragma once

#include "dbf/table.h"
#include "shared/catalogue.h"

#include <QString>

namespace shared {

// What the start check finds wrong with a table before it writes to it, and a
// restore with a table of its backup before it puts it in place: what the
// store had to repair while opening it (its warnings), a row whose memo does
// not lie in the memo file, a key of its catalogue row (none: nullptr) over
// fields it does not have. Empty when the table is sound; a failure to read it
// goes up as the store's Error.
QString tableFault(const dbf::Table& table, const CatalogueRow* row);

} // namespace shared
