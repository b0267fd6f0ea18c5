#pragma once

#include <QString>
#include <QStringView>

namespace dbf {

// The one case-insensitive lookup of file names: the programs name their files
// as "dbf\serv.dbf" while the disk may hold "DBF/Serv.DBF". In both functions a
// part of the path that exists is taken with the case it has on disk (the exact
// name first), and the parts after the first missing one are kept as given.

// The file a whole path names, its folders matched too.
QString findFile(const QString& path);
// The file a relative path ("/"-separated) names under `folder`, which is taken
// as it is; "." and empty parts are dropped, ".." is kept.
QString findFileIn(const QString& folder, QStringView relativePath);

// The memo file that belongs beside a table: its name with the given extension
// (".fpt", ".dbt"), written in the case of the table's extension.
QString memoPathFor(const QString& tablePath, QStringView memoSuffix);

} // namespace dbf
