#pragma once

#include "report/table_data.h"

namespace report {

// Print tables read from a data folder through the table store: `name` is found as
// name.dbf whatever the case of the file's name; rows in stored order, deleted ones left out.
TableLoader dbfTables(const QString& folder);

} // namespace report
