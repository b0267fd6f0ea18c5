#include "shared/a_index.h"

#include "shared/catalogue.h"
#include "shared/index_builds.h"

#include "kit/status_bar_off.h"

namespace shared {

void a_Index(const QString& dbfFolder, const QString& catalogue, QStatusBar* statusBar)
{
    const kit::StatusBarOff off(statusBar);
    // The catalogue is read whole and closed before any member is opened, so a
    // catalogue that lists itself with a key is not opened twice.
    const Catalogue cat(dbfFolder, catalogue);
    QList<CatalogueRow> keyed;
    QStringList files;
    for (const CatalogueRow& row : cat.rows()) {
        if (row.hasKey()) {
            keyed.append(row);
            files.append(Catalogue::tableFile(dbfFolder, row.file_n));
        }
    }
    // The tables are indexed side by side; the error told is the one of the
    // first table in the catalogue's order that failed.
    IndexBuilds builds;
    const std::vector<std::exception_ptr> thrown = builds.run(files, [&](qsizetype i) {
        const CatalogueRow& row = keyed.at(i);
        dbf::Table t = dbf::Table::open(files.at(i));
        builds.write(t, Catalogue::indexFile(dbfFolder, row.file_n), row.file_i);
    });
    for (const std::exception_ptr& e : thrown) {
        if (e)
            std::rethrow_exception(e);
    }
}

} // namespace shared
