#include "shared/integrity_walk.h"

#include "dbf/file_lookup.h"
#include "dbf/table.h"
#include "kit/failure.h"

#include <QFileInfo>

#include <optional>

namespace shared {

namespace {

bool hasMemo(const dbf::Table& table)
{
    for (const dbf::Field& f : table.fields()) {
        if (f.type == 'M')
            return true;
    }
    return false;
}

} // namespace

QStringList IntegrityWalk::run(const QString& dbfFolder) const
{
    const QString catalogueFile = Catalogue::tableFile(dbfFolder, catalogue);
    if (!QFileInfo::exists(catalogueFile))
        return missingCatalogue();

    const QString cataloguePath = QStringLiteral("dbf\\") + QFileInfo(catalogueFile).fileName();
    std::optional<Catalogue> cat;
    try {
        // A catalogue cut short reads with fewer rows: the tables it lost would go unchecked.
        if (const QStringList warnings = dbf::Table::open(catalogueFile).warnings(); !warnings.isEmpty())
            return damagedFile(cataloguePath, warnings.join(QStringLiteral("; ")));
        cat.emplace(dbfFolder, catalogue);
    } catch (const dbf::Error& e) {
        return damagedFile(cataloguePath, e.message());
    }

    for (const CatalogueRow& row : cat->rows()) {
        const QString fileName = row.file_n + u'.' + row.file_e;
        const QString programPath = QStringLiteral("dbf\\") + fileName;
        const QString file = dbf::findFile(dbfFolder + u'/' + fileName);
        if (!QFileInfo(file).isFile())
            return missingFile(row, programPath);
        if (!row.isTable() || row.file_n.startsWith(ownPrefix, Qt::CaseInsensitive))
            continue;
        try {
            dbf::Table table = dbf::Table::open(file);
            // The store repaired it in memory only; a pack or an index would write
            // the repair over the rows a restore could still bring back.
            if (!table.warnings().isEmpty())
                return damagedFile(programPath, table.warnings().join(QStringLiteral("; ")));
            // Packed before the index is built, so the index is built once; a
            // table without deleted rows and memo has nothing to pack.
            if ((packEveryTable || row.hasKey()) && (hasMemo(table) || table.recordCount() != table.count()))
                table.pack();
            if (row.hasKey())
                openWithFreshIndex(table, Catalogue::indexFile(dbfFolder, row.file_n), row.file_i);
            table.close();
        } catch (const dbf::Error& e) {
            if (diskFull && kit::diskFull(e.message()))
                return diskFull(programPath, e.message());
            return damagedFile(programPath, e.message());
        }
    }
    return {};
}

} // namespace shared
