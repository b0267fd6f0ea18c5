#include "shared/integrity_walk.h"

#include "dbf/file_lookup.h"
#include "dbf/table.h"
#include "kit/failure.h"

#include "shared/index_builds.h"
#include "shared/table_check.h"

#include <QFileInfo>

#include <optional>
#include <vector>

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

QStringList diskFullAtStart(const QString& programPath, const QString& what)
{
    return {kit::kDiskFull, QString(), QStringLiteral("Не удалось записать файл: ") + programPath, what, QString(),
        QStringLiteral("Данные не изменены."), QStringLiteral("Освободите место на диске и запустите программу снова.")};
}

QStringList systemFaultAtStart(const QString& programPath, const QString& what)
{
    return {QStringLiteral("Ошибка доступа к файлу: ") + programPath, what, QString(), QStringLiteral("Данные не изменены."),
        QStringLiteral("Устраните причину и запустите программу снова.")};
}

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
        if (e.cause() == dbf::Error::Cause::System)
            return systemFaultAtStart(cataloguePath, e.message());
        return damagedFile(cataloguePath, e.message());
    }

    // Each row's fault, if any; the walk reports the first in the catalogue's order.
    const QList<CatalogueRow>& rows = cat->rows();
    std::vector<std::optional<QStringList>> faults(size_t(rows.size()));
    struct Job {
        qsizetype row;
        QString file;
        QString programPath;
    };
    std::vector<Job> jobs;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CatalogueRow& row = rows.at(i);
        const QString fileName = row.file_n + u'.' + row.file_e;
        const QString programPath = QStringLiteral("dbf\\") + fileName;
        const QString file = dbf::findFile(dbfFolder + u'/' + fileName);
        if (!QFileInfo(file).isFile()) {
            faults[size_t(i)] = missingFile(row, programPath);
            break; // nothing after a missing file is looked at
        }
        if (row.isTable() && !row.file_n.startsWith(ownPrefix, Qt::CaseInsensitive))
            jobs.push_back({i, file, programPath});
    }

    IndexBuilds builds;
    const auto check = [&](const Job& job) -> std::optional<QStringList> {
        const CatalogueRow& row = rows.at(job.row);
        try {
            dbf::Table table = dbf::Table::open(job.file);
            // A table the store repaired in memory only: a pack or an index would
            // write the repair over the rows a restore could still bring back.
            if (const QString fault = tableFault(table, &row); !fault.isEmpty())
                return damagedFile(job.programPath, fault);
            // Packed before the index is built, so the index is built once; a
            // table without deleted rows and memo has nothing to pack.
            if ((packEveryTable || row.hasKey()) && (hasMemo(table) || table.recordCount() != table.count()))
                table.pack();
            if (row.hasKey())
                builds.write(table, Catalogue::indexFile(dbfFolder, row.file_n), row.file_i);
        } catch (const dbf::Error& e) {
            if (kit::diskFull(e.message()))
                return diskFullAtStart(job.programPath, e.message());
            // The system failed the open or a write of the pack or the index:
            // the table is as it was, and a restore would throw good rows away.
            if (e.cause() == dbf::Error::Cause::System)
                return systemFaultAtStart(job.programPath, e.message());
            return damagedFile(job.programPath, e.message());
        }
        return std::nullopt;
    };

    QStringList files;
    for (const Job& job : jobs)
        files.append(job.file);
    const std::vector<std::exception_ptr> thrown = builds.run(files, [&](qsizetype j) {
        const Job& job = jobs[size_t(j)];
        faults[size_t(job.row)] = check(job);
    });
    // Anything but a table's fault (no memory...) ends the walk in the caller, as
    // it would in one thread.
    for (const std::exception_ptr& e : thrown) {
        if (e)
            std::rethrow_exception(e);
    }

    for (const auto& fault : faults) {
        if (fault)
            return *fault;
    }
    return {};
}

} // namespace shared
