#pragma once

#include <QString>

namespace dbf {

// The existing file whose name (and folders) match the path's whatever their
// case, the exact name first; when there is none, the name in the folder found.
QString findFile(const QString& path);

// The memo file that belongs beside a table: its name with the given extension
// (".fpt", ".dbt"), written in the case of the table's extension.
QString memoPathFor(const QString& tablePath, QStringView memoSuffix);

} // namespace dbf
