#pragma once

#include <QString>

namespace dbf {

// The existing file whose name matches the path's whatever its case (the exact
// name first); the path itself when there is none.
QString findFile(const QString& path);

// The memo file that belongs beside a table: its name with the given extension
// (".fpt", ".dbt"), written in the case of the table's extension.
QString memoPathFor(const QString& tablePath, QStringView memoSuffix);

} // namespace dbf
