#include "shared/integrity_walk.h"

#include "dbf/file_lookup.h"
#include "dbf/table.h"
#include "kit/failure.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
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

// The memory an index of the table takes while it is built: for every row its
// entry (the width of the fields the key names, a bound: a key never holds
// more, and the record number) and the twelve bytes the sort moves.
qint64 indexBytes(const dbf::Table& table, const QString& key)
{
    const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    qint64 width = 4;
    for (auto it = word.globalMatch(key); it.hasNext();) {
        const int field = table.fieldIndex(it.next().captured());
        if (field >= 0)
            width += table.fields().at(field).width;
    }
    return table.recordCount() * (std::min<qint64>(width, 244) + 12);
}

// Tables checked side by side, within a budget of memory for the indexes being
// built, so that the two largest tables of an office are not built at once.
class MemoryBudget {
public:
    explicit MemoryBudget(qint64 bytes) : free_(bytes), total_(bytes) {}
    qint64 take(qint64 bytes)
    {
        bytes = std::min(bytes, total_);
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return free_ >= bytes; });
        free_ -= bytes;
        return bytes;
    }
    void give(qint64 bytes)
    {
        {
            std::lock_guard lock(mutex_);
            free_ += bytes;
        }
        freed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    qint64 free_;
    const qint64 total_;
};

constexpr qint64 kIndexBudget = 330ll * 1024 * 1024;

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

    MemoryBudget budget(kIndexBudget);
    const auto check = [&](const Job& job) -> std::optional<QStringList> {
        const CatalogueRow& row = rows.at(job.row);
        try {
            dbf::Table table = dbf::Table::open(job.file);
            // The store repaired it in memory only; a pack or an index would write
            // the repair over the rows a restore could still bring back.
            if (!table.warnings().isEmpty())
                return damagedFile(job.programPath, table.warnings().join(QStringLiteral("; ")));
            // Packed before the index is built, so the index is built once; a
            // table without deleted rows and memo has nothing to pack.
            if ((packEveryTable || row.hasKey()) && (hasMemo(table) || table.recordCount() != table.count()))
                table.pack();
            if (row.hasKey()) {
                const qint64 taken = budget.take(indexBytes(table, row.file_i));
                try {
                    openWithFreshIndex(table, Catalogue::indexFile(dbfFolder, row.file_n), row.file_i);
                    table.close();
                } catch (...) {
                    budget.give(taken);
                    throw;
                }
                budget.give(taken);
            }
        } catch (const dbf::Error& e) {
            if (diskFull && kit::diskFull(e.message()))
                return diskFull(job.programPath, e.message());
            return damagedFile(job.programPath, e.message());
        }
        return std::nullopt;
    };

    // The largest tables first, each thread taking the next table left.
    std::vector<qint64> sizes(jobs.size());
    for (size_t j = 0; j < jobs.size(); ++j)
        sizes[j] = QFileInfo(jobs[j].file).size();
    std::vector<size_t> order(jobs.size());
    for (size_t j = 0; j < order.size(); ++j)
        order[j] = j;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
    std::atomic<size_t> next{0};
    // Anything but a table's fault (no memory...) ends the walk in the caller, as
    // it would in one thread.
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto worker = [&] {
        try {
            for (size_t k; (k = next.fetch_add(1)) < order.size();) {
                const Job& job = jobs[order[k]];
                faults[size_t(job.row)] = check(job);
            }
        } catch (...) {
            std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            next = order.size();
        }
    };
    const size_t threads = std::min<size_t>(order.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);

    for (const auto& fault : faults) {
        if (fault)
            return *fault;
    }
    return {};
}

} // namespace shared
